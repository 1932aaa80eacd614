#pragma once
// The "Patch Maker" window: the assembly panel and the exclusion filter
// panel, one of them filling the window at a time. One at a time, made by
// the first showing and ended by its close; while it exists the generators'
// open flag is set, so the routing refreshes its switch strips. Every
// activation fits it to the editor's mode: two layer columns or four voices.
#include <QPointer>
#include <QWidget>
#include <memory>

#include "app/ui/notice_subscription.h"

namespace vx {

class DozarEzado_Cont;
class PM_Filters_cont;

class DozarEzadoWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 1140;
    static constexpr int kHeight = 678;

    // The window, made when there is none.
    static DozarEzadoWindow* DozarEzado();
    static DozarEzadoWindow* current();
    // Answers the "windows" notices of its id.
    static std::unique_ptr<NoticeSubscription> listenForShow();

    ~DozarEzadoWindow() override;

    DozarEzado_Cont* PMC() const { return PMC_; }
    PM_Filters_cont* PMF() const { return PMF_; }
    bool filtersShown() const { return pmfVisible_; }

    // Shows the window and brings it to the front.
    void ShowMe();
    // The width and switch strips for Layer_ID.
    void SetMe();
    void ShowPMC();
    void HidePMC();
    void ShowPMF();
    void HidePMF();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    DozarEzadoWindow();
    void Event_Activate();
    void forget();

    DozarEzado_Cont* PMC_ = nullptr;
    PM_Filters_cont* PMF_ = nullptr;
    bool pmcVisible_ = false;
    bool pmfVisible_ = false;
    static QPointer<DozarEzadoWindow> instance_;
};

}  // namespace vx
