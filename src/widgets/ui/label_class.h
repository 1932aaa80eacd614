#pragma once
// A one-line label painted on a filled rectangle: the caption at x 3 with its
// baseline at y 12 whatever the text size. Writing Caption repaints; writing
// mCaption or the style fields stores only.
#include <QColor>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>

namespace vx {

class NoticeSubscription;

class LabelClass : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTextLeft = 3;
    static constexpr int kBaseline = 12;

    explicit LabelClass(QWidget* parent = nullptr);
    ~LabelClass() override;

    QString mCaption;
    int FontSize = 0;  // pixels; 0 keeps the default size
    QColor ForeColor = QColor(0, 0, 0);
    QColor BackColor = QColor(0, 0, 0);

    const QString& Caption() const { return mCaption; }
    void Caption(const QString& text);
    void reDraw(bool eraseBackground = false);

    // Shows the text of every notice of the topic as its caption, for as long
    // as the label lives (the status lines: "status.sent", "status.received").
    void showNotices(const std::string& topic);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<NoticeSubscription> notices_;
};

}  // namespace vx
