#pragma once
#include <memory>
#include <string>
#include <vector>

class QMenuBar;

namespace vx {

class KeyTracker;
class MainWindow;
class NoticeSubscription;
class OnScreenWatch;

// Builds the services, opens the main editor and runs the event loop.
int runApplication(int argc, char** argv, const char* resourcesDir);

// The editor from its open event to the end of the event loop: the
// application's bar, the open event, then the main editor (shown) and the bank
// overview window (hidden). Made once the QApplication and the services exist,
// so tests make one on their own. Ending it saves nothing: only a confirmed
// quit does.
class EditorSession {
public:
    EditorSession();
    ~EditorSession();
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    MainWindow& window() { return *window_; }
    QMenuBar& menuBarApp() { return *bar_; }
    // The open event's steps that failed, "name: reason".
    const std::vector<std::string>& openFailures() const { return openFailures_; }

private:
    // First made, last gone: every window the session shows opens on the screen.
    std::unique_ptr<OnScreenWatch> onScreen_;
    std::unique_ptr<QMenuBar> bar_;
    std::vector<std::string> openFailures_;
    std::unique_ptr<KeyTracker> keys_;
    std::unique_ptr<NoticeSubscription> showMidiSetup_;
    std::unique_ptr<NoticeSubscription> showReceive_;
    std::unique_ptr<NoticeSubscription> showPlayerStatus_;
    std::unique_ptr<NoticeSubscription> beep_;
    std::unique_ptr<NoticeSubscription> showTransmitProgress_;
    std::unique_ptr<NoticeSubscription> showWriteSpooler_;
    std::unique_ptr<NoticeSubscription> showBankSend_;
    std::unique_ptr<NoticeSubscription> showBankLoader_;
    std::unique_ptr<NoticeSubscription> showSnapshots_;
    std::unique_ptr<NoticeSubscription> showSysexSaver_;
    std::unique_ptr<NoticeSubscription> showOsUpdate_;
    std::unique_ptr<NoticeSubscription> showWriteDialogs_;
    std::unique_ptr<NoticeSubscription> showLibrarians_;
    std::unique_ptr<NoticeSubscription> showPhantom_;
    std::unique_ptr<NoticeSubscription> showVPiano_;
    std::unique_ptr<NoticeSubscription> showMousePad_;
    std::unique_ptr<NoticeSubscription> showMixer_;
    std::unique_ptr<NoticeSubscription> showGlobals_;
    std::unique_ptr<NoticeSubscription> showPatchMaker_;
    std::unique_ptr<NoticeSubscription> showGenerators_;
    std::unique_ptr<NoticeSubscription> showImport_;
    std::unique_ptr<MainWindow> window_;
};

}  // namespace vx
