#pragma once
// What the bank loader and SysEx saver windows share: a modeless dialog
// placed to the pixel, the column of bank toggles with their counts, the
// contents list and the summary list, the status line, the keys handed to the
// model, and the window closing with its model's instance. Each window paints
// its model (files/bank_collection.h) from its notices and hands clicks back.
#include <QColor>
#include <QDialog>
#include <QStyledItemDelegate>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/notice_subscription.h"
#include "files/bank_collection.h"

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;

namespace vx {

class List_BoxClass;

// The summary list's cells: black behind every cell, the text gold, light
// blue and blue by column, black on the current or a selected row, over the
// list's own selection highlight.
class SummaryCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The text colour of a cell; columns past 2 of unselected rows keep the colour given.
    static void textColour(QColor& colour, bool selected, int column);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class BankCollectionWindow : public QDialog {
    Q_OBJECT
public:
    ~BankCollectionWindow() override;

    // Controls by name and index; an index the window has no row for gives null.
    QToolButton* PushL(int i) const;
    QLabel* NoP(int i) const;
    List_BoxClass* LDbank() const { return LDbank_; }
    QTableView* ContList() const { return ContList_; }
    QLabel* StatC() const { return StatC_; }
    QLabel* StaticText2() const { return StaticText2_; }
    QLabel* StaticText3() const { return StaticText3_; }
    QPushButton* ButClose() const { return ButClose_; }

    // Hands a key's text to the model (Home is "\x01", Escape "\x1b") and
    // answers the model's result.
    bool keyDown(const std::string& text);
    // The model's menu-handler key.
    const void* menuKey() const { return frame_.get(); }

    // Re-reads every control from the model.
    void render();

protected:
    BankCollectionWindow(std::shared_ptr<BankCollectionFrame> frame, QWidget* parent);

    // Places the parts of the frame; the window adds its own after.
    QToolButton* makeToggle(const char* name, const QRect& place);
    QLabel* makeLabel(const char* name, const QString& text, const QRect& place, Qt::Alignment align = Qt::AlignLeft);
    QPushButton* makeButton(const char* name, const QString& text, const QRect& place);
    QTableView* makeSummaryList(const QRect& place);
    List_BoxClass* makeContentList(const QRect& place);
    // A list set to the model's rows when they differ from the shown ones.
    static void showRows(QStandardItemModel* model, const CollectionList& list, std::vector<CollectionList::Row>& shown,
                         std::vector<int>& shownWidths, QTableView* view);

    // Controls of the window's own.
    virtual void renderOwn() = 0;

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Presses on the contents list go to the model before the list selects:
    // a contextual press must not move the selection it acts on.
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::shared_ptr<BankCollectionFrame> frame_;
    std::vector<QToolButton*> PushL_;
    std::vector<QLabel*> NoP_;
    List_BoxClass* LDbank_ = nullptr;
    QTableView* ContList_ = nullptr;
    QStandardItemModel* contRows_ = nullptr;
    QLabel* StatC_ = nullptr;
    QLabel* StaticText2_ = nullptr;
    QLabel* StaticText3_ = nullptr;
    QPushButton* ButClose_ = nullptr;

private:
    void onNotice(const std::string& what);
    // The contents list's selected rows, ascending.
    std::vector<long long> selectedContentRows() const;

    std::vector<CollectionList::Row> shownContent_;
    std::vector<int> shownContentWidths_;
    std::vector<CollectionList::Row> shownSummary_;
    std::vector<int> shownSummaryWidths_;
    bool closing_ = false;
    std::unique_ptr<NoticeSubscription> subscription_;
};

// The program or combo "Bank Loader".
class BankLoaderWindow : public BankCollectionWindow {
    Q_OBJECT
public:
    static constexpr int kWidth = 710;
    static constexpr int kHeight = 348;

    explicit BankLoaderWindow(std::shared_ptr<BankLoader> model, QWidget* parent = nullptr);

    // Makes the window of each loader instance the core makes; keep it for the application's life.
    static std::unique_ptr<NoticeSubscription> listenForShow();
    // The open window of a kind, if any.
    static BankLoaderWindow* current(CollectionKind kind);

    QToolButton* PushA(int i) const;
    QLabel* StaticText1() const { return StaticText1_; }
    QToolButton* PushSend() const { return PushSend_; }
    QPushButton* PushAll() const { return PushAll_; }
    BankLoader& model() const { return *model_; }

    // Follows the window's size: "Done" with the bottom-right corner, "Send to
    // Oridinal Locations" with the bottom edge, the contents list's height.
    void ResizeMe();

protected:
    void renderOwn() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::shared_ptr<BankLoader> model_;
    std::vector<QToolButton*> PushA_;
    QLabel* StaticText1_ = nullptr;
    QToolButton* PushSend_ = nullptr;
    QPushButton* PushAll_ = nullptr;
};

// The program or combo "Save As SysEx File".
class SysexSaverWindow : public BankCollectionWindow {
    Q_OBJECT
public:
    static constexpr int kWidth = 526;
    static constexpr int kHeight = 680;
    static constexpr int kMinWidth = 500;

    explicit SysexSaverWindow(std::shared_ptr<SysexSaver> model, QWidget* parent = nullptr);

    static std::unique_ptr<NoticeSubscription> listenForShow();
    static SysexSaverWindow* current(CollectionKind kind);

    SysexSaver& model() const { return *model_; }

protected:
    void renderOwn() override {}

private:
    std::shared_ptr<SysexSaver> model_;
};

}  // namespace vx
