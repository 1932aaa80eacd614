#include "app/ui/placeholder_windows.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <map>

#include "app/ui/notice_subscription.h"
#include "params/ui/center_with_size.h"

namespace vx::PlaceholderWindows {
namespace {

using Windows::Id;

std::map<Id, QPointer<QWidget>>& made() {
    static std::map<Id, QPointer<QWidget>> windows;
    return windows;
}

QWidget* window(Id id) {
    QPointer<QWidget>& w = made()[id];
    if (!w) {
        w = new QWidget(nullptr, Qt::Window);
        w->setAttribute(Qt::WA_DeleteOnClose, false);  // closing hides it
        w->setWindowTitle(QString::fromStdString(Windows::title(id)));
        w->setObjectName(QString::fromStdString(Windows::title(id)));
        w->resize(320, 160);
        auto* layout = new QVBoxLayout(w);
        auto* page = new QLabel(w);
        page->setObjectName("page");
        page->setAlignment(Qt::AlignCenter);
        layout->addWidget(page);
    }
    return w;
}

void act(Id id, const std::string& action) {
    if (action == Windows::kHide || action == Windows::kClose) {
        if (QWidget* w = existing(id)) w->hide();
        return;
    }
    QWidget* w = window(id);
    if (action == Windows::kShowCentred) {
        Declaration_Module::CenterWithSize(w);
    } else if (action == Windows::kShow) {
        w->show();
    } else {
        return;
    }
    w->raise();
}

}  // namespace

std::unique_ptr<NoticeSubscription> listenForShow() {
    return std::make_unique<NoticeSubscription>([](const Notice& n) {
        if (n.topic != Windows::kTopic) return;
        for (Id id : Windows::kAll) {
            // The librarian, phantom bank, keyboard, X-Y pad, mixer, global settings and sound-generator
            // windows are real.
            if (id == Id::P_BANK || id == Id::C_BANK || id == Id::Phan_PRG || id == Id::Phan_CMB || id == Id::VPiano ||
                id == Id::MousePad || id == Id::VMixer || id == Id::Glb || id == Id::SndGen_P || id == Id::SndGen_C)
                continue;
            if (static_cast<int>(id) == n.index) act(id, n.text);
        }
    });
}

QWidget* existing(Id id) {
    auto it = made().find(id);
    return it == made().end() ? nullptr : it->second.data();
}

void destroyAll() {
    for (auto& [id, w] : made()) delete w.data();
    made().clear();
}

}  // namespace vx::PlaceholderWindows
