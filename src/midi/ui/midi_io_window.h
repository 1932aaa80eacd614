#pragma once
// The MIDI setup window: shows the core's instance (midi/midi_io.h) and hands
// the controls' events to it. Controls are placed to the pixel, without
// layouts, and carry their names as object names.
#include <QWidget>
#include <memory>

#include "app/ui/notice_subscription.h"

class QLabel;

namespace vx {

class MSButton;
class msCheckClass;
class MChannelClass;
class PortListView;

class MidiIoWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 611;
    static constexpr int kHeight = 326;

    explicit MidiIoWindow(QWidget* parent = nullptr);
    ~MidiIoWindow() override;

    // The open window, or null.
    static MidiIoWindow* current();
    // The window of the show command: created when needed, shown, raised, activated.
    static MidiIoWindow* showWindow();
    // Shows the window whenever the core asks; keep it for the application's life.
    static std::unique_ptr<NoticeSubscription> listenForShow();

    // Re-reads every control from the core's instance.
    void refresh();

    PortListView* list(const char* name) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void applyView(int view);
    void applyStatus();

    QLabel* StatC_ = nullptr;
    QLabel* JoinsC_ = nullptr;
    msCheckClass* ChKbd_ = nullptr;
    msCheckClass* MIDIClock1_ = nullptr;
    MChannelClass* MChannel_ = nullptr;
    PortListView* cbi_ = nullptr;
    PortListView* cbk_ = nullptr;
    PortListView* Cbo_ = nullptr;
    bool closing_ = false;
    std::unique_ptr<NoticeSubscription> subscription_;
};

}  // namespace vx
