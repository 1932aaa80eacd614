/*
 * Keeps one plain window per Windows id, made on first use, in a static map of QPointers, and
 * drives them from window notices. listenForShow filters notices by topic and index, and act
 * hides, shows or relabels the matching window. A deleted window nulls its QPointer, so the next
 * show builds a new one.
 */
#include "app/ui/placeholder_windows.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <map>

#include "app/ui/notice_subscription.h"
#include "params/declaration_module.h"
#include "params/ui/center_with_size.h"

namespace vx::PlaceholderWindows {
namespace {

using Windows::Id;

std::map<Id, QPointer<QWidget>>& made() {
    static std::map<Id, QPointer<QWidget>> windows;
    return windows;
}

QWidget* window(Id id) {
    // operator[] inserts an empty pointer on the first lookup, which the check below then fills.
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

void markOpened(Id id) {
    // Only the two generator ids set a Declaration_Module flag; any other id changes nothing.
    switch (id) {
        case Id::SndGen_P:
            Declaration_Module::Win_GENE_P = true;
            break;
        case Id::SndGen_C:
            Declaration_Module::Win_GENE_C = true;
            break;
        default:
            break;
    }
}

void act(Id id, const std::string& action, int value) {
    if (action == Windows::kHide || action == Windows::kClose) {
        // Hide and close only touch a window already made; they never create one.
        if (QWidget* w = existing(id)) w->hide();
        return;
    }
    QWidget* w = window(id);
    if (action == Windows::kShowCentred) {
        // This branch calls no show of its own, unlike the two below.
        Declaration_Module::CenterWithSize(w);
    } else if (action == Windows::kShowGen) {
        if (auto* page = w->findChild<QLabel*>("page")) page->setText(value ? "Morpher" : "Genetics");
        w->show();
    } else if (action == Windows::kShow) {
        w->show();
    } else {
        // An unknown action returns before raise and markOpened, even though window(id) above has
        // already made the window.
        return;
    }
    w->raise();
    markOpened(id);
}

}  // namespace

std::unique_ptr<NoticeSubscription> listenForShow() {
    return std::make_unique<NoticeSubscription>([](const Notice& n) {
        if (n.topic != Windows::kTopic) return;
        for (Id id : Windows::kAll) {
            // Every window is real now: none of them has a stand-in.
            if (id == Id::P_BANK || id == Id::C_BANK || id == Id::Phan_PRG || id == Id::Phan_CMB || id == Id::VPiano ||
                id == Id::MousePad || id == Id::VMixer || id == Id::Glb || id == Id::SndGen_P || id == Id::SndGen_C ||
                id == Id::DozarEzado)
                continue;
            // The notice's index is matched against the id's integer value; its text is the action
            // and its value the page choice for kShowGen.
            if (static_cast<int>(id) == n.index) act(id, n.text, n.value);
        }
    });
}

QWidget* existing(Id id) {
    auto it = made().find(id);
    return it == made().end() ? nullptr : it->second.data();
}

void destroyAll() {
    // delete on a null data() does nothing; clearing the map afterwards lets a later show build
    // afresh.
    for (auto& [id, w] : made()) delete w.data();
    made().clear();
}

}  // namespace vx::PlaceholderWindows
