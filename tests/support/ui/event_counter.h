#pragma once
// Counts the events of one type that reach an object, for tests that must
// tell whether something happened: a repaint, a press or a wheel turn that
// went on to the parent. An optional call runs at each one.
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace vx::test {

class EventCounter : public QObject {
public:
    EventCounter(QObject* watched, QEvent::Type type, std::function<void()> onEvent = {})
        : watched_(watched), type_(type), onEvent_(std::move(onEvent)) {
        watched_->installEventFilter(this);
    }
    ~EventCounter() override {
        if (watched_) watched_->removeEventFilter(this);
    }

    int count() const { return count_; }
    // The count so far, starting again from 0.
    int take() {
        const int n = count_;
        count_ = 0;
        return n;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == watched_ && event->type() == type_) {
            ++count_;
            if (onEvent_) onEvent_();
        }
        return false;
    }

private:
    QPointer<QObject> watched_;  // may go first
    QEvent::Type type_;
    std::function<void()> onEvent_;
    int count_ = 0;
};

// The repaints of a shown widget: paints() first lets every pending repaint
// run, so it tells whether an action asked for one.
class RepaintCounter : public EventCounter {
public:
    explicit RepaintCounter(QWidget* widget) : EventCounter(widget, QEvent::Paint) {
        settle();  // repaints asked for before do not count
        take();
    }

    // The paints since the last call.
    int paints() {
        settle();
        return take();
    }

    static void settle() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
};

}  // namespace vx::test
