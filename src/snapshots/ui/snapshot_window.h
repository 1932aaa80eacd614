#pragma once
// The two snapshot windows: the program snapshots (SNAP_P) and the combo
// snapshots (SNAP_C), one window each for the whole run. Each shows its store
// in a skinned list and hands every event to its SnapWindow in the core.
// Closing hides it; only the editor's quit closes it.
#include <QWidget>
#include <memory>

#include "app/ui/notice_subscription.h"

class QLabel;
class QPushButton;

namespace vx {

class List_BoxClass;
class ListBoxRows;

class SnapshotWindow : public QWidget {
public:
    enum class Kind { Program, Combo };

    static constexpr int kWidth = 387;
    static constexpr int kHeight = 389;
    static constexpr int kMinHeight = 312;
    static constexpr int kMaxHeight = 32000;
    static constexpr int kGridLeft = 8;
    static constexpr int kGridTop = 33;
    static constexpr int kGridBottomMargin = 14;

    // The window of the kind, made and opened on the first call.
    static SnapshotWindow* SNAP_P();
    static SnapshotWindow* SNAP_C();
    // The window of the kind when it has been made, else null.
    static SnapshotWindow* existing(Kind kind);
    // Shows the window of a kind whenever the core asks; keep it for the application's life.
    static std::unique_ptr<NoticeSubscription> listenForShow();

    ~SnapshotWindow() override;

    // What the window hands to its core, for either kind.
    struct Events;

    Kind kind() const { return kind_; }
    List_BoxClass* SnGrid() const { return SnGrid_; }
    ListBoxRows* rows() const { return rows_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    SnapshotWindow(Kind kind, std::unique_ptr<Events> events);
    static SnapshotWindow* accessor(Kind kind);
    void ResizeMe();
    void showStat();
    // Shows the window and brings it to the front.
    void bringBack();

    Kind kind_;
    std::unique_ptr<Events> events_;
    List_BoxClass* SnGrid_ = nullptr;
    ListBoxRows* rows_ = nullptr;
    QLabel* Stat_ = nullptr;
    QPushButton* PushSend_ = nullptr;
};

}  // namespace vx
