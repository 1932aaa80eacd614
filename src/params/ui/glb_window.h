#pragma once
// The "Global Settings" window: the instrument's global parameters, each
// control placed to the pixel and named by its slot. One at a time, built by
// its first show and destroyed by its close; application-modal while open.
// While it exists it is the store's view (params/pglobals_module.h) and hands
// every event to the core's handlers (params/glb.h).
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>

#include "app/ui/notice_subscription.h"
#include "params/pglobals_module.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;

namespace vx {

class GlbWindow : public QWidget, public PGlobals_Module::GlobalSettingsView {
    Q_OBJECT
public:
    // The open window, or null.
    static GlbWindow* current();
    // The window of command 507: built and opened when there is none, then
    // brought to the front.
    static GlbWindow* Glb();
    // Answers the "windows" notices of its id.
    static std::unique_ptr<NoticeSubscription> listenForShow();

    ~GlbWindow() override;

    // The controls by slot; null for a slot that has none of that kind.
    QSlider* VS(int slot) const;
    QLabel* Qsp(int slot) const;
    QComboBox* qSc(int slot) const;
    QCheckBox* qSk(int slot) const;

    void setSlider(int slot, int value) override;
    void setLabel(int slot, const std::string& text) override;
    void setPopUpRow(int slot, int row) override;
    void setCheckBox(int slot, bool ticked) override;
    bool checkBox(int slot) const override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    GlbWindow();
    void CreateControls();
    void forget();

    std::map<int, QSlider*> VS_;
    std::map<int, QLabel*> Qsp_;
    std::map<int, QComboBox*> qSc_;
    std::map<int, QCheckBox*> qSk_;
    bool closed_ = false;
    static QPointer<GlbWindow> instance_;
};

}  // namespace vx
