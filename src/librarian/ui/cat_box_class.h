#pragma once
// A category tile: one library category of a librarian window, painted with
// its label, its size and the current-category highlight. It holds no library
// data: it asks its window for what it shows and tells it what the user does.
// A handler the window leaves empty is not handled: queries then answer "",
// 0 or black.
#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "librarian/drag_registry.h"

namespace vx {

class CatBox_Class : public QWidget {
public:
    static constexpr int kWidth = 210;
    static constexpr int kNameWidth = 170;  // x below this is the name area
    static constexpr int kNumberWidth = 40;
    static constexpr int kTextPixels = 12;
    static constexpr int kLabelX = 6;
    static constexpr int kBaseline = 14;
    static constexpr QRgb kWhite = 0xFFFFFF;
    static constexpr QRgb kPeach = 0xFFE9D2;  // the label while the pointer is over the tile
    static constexpr QRgb kCurrentFill = 0x0078D7;
    static constexpr QRgb kOutline = 0x2C2C2C;
    static constexpr const char* kDragTo = "Drag to ";

    struct Handlers {
        std::function<std::string(CatBox_Class&)> GetCaption;
        std::function<std::string(CatBox_Class&)> getNumOfItems;
        std::function<QRgb(CatBox_Class&)> getBackColor;
        std::function<long long(CatBox_Class&)> getCurCat;
        std::function<void(CatBox_Class&)> MouseEnterCnt;
        std::function<void(CatBox_Class&)> MouseDown_Name;
        std::function<void(CatBox_Class&)> MouseDown_NUM;
        std::function<void(CatBox_Class&, int x, int y)> PopUp_Name;
        std::function<void(CatBox_Class&, int x, int y)> PopUp_Num;
        std::function<void(CatBox_Class&, const std::string& message)> Notify;
        // The drop of a live drag of the window's kind, carried out by the window.
        std::function<void(CatBox_Class&, const DragItem& item)> Drop;
    };

    // index: the category 0-23; kind: the records the window's drags carry.
    CatBox_Class(int index, DragKind kind, QWidget* parent = nullptr);

    Handlers handlers;
    int index() const { return index_; }
    QRgb textcolor() const { return textcolor_; }
    const QImage& BackG() const { return BackG_; }

    // Repaints the whole tile from fresh answers.
    void refreshMe() { update(); }
    // Draws the tile into BackG from fresh answers.
    void DrawLab();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Event_Open();
    void notify(const std::string& message);
    // The live drag of the window's kind the event carries, if it is one.
    std::optional<DragItem> ownDrag(const QDropEvent& event) const;

    int index_;
    DragKind kind_;
    QRgb textcolor_ = kWhite;
    QImage BackG_;
    bool opened_ = false;
};

}  // namespace vx
