// A file chosen through the librarians' "Load Sysex File", offscreen: the
// loader window that comes up with what the file held, or the message and no
// window.
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <fstream>

#include "files/ui/bank_collection_window.h"
#include "librarian/librarian_file_items.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "support/temp_folder.h"
#include "support/ui/qt_application.h"

namespace vx {
namespace {

class LoaderOpening : public test::IntakeFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        IntakeFixture::SetUp();
        listener = BankLoaderWindow::listenForShow();
    }
    void TearDown() override {
        for (auto kind : {CollectionKind::Program, CollectionKind::Combo})
            if (auto* w = BankLoaderWindow::current(kind)) delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        listener.reset();
        IntakeFixture::TearDown();
    }
    std::string write(const std::string& name, const Bytes& bytes) {
        const auto path = folder / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    static QString cell(QTableView* list, int row, int column) {
        return list->model()->index(row, column).data().toString();
    }
    test::TempFolder folder;
    std::unique_ptr<NoticeSubscription> listener;
};

TEST_F(LoaderOpening, FourBanksOfDumpsComeUpInTheProgramLoader) {
    Bytes file;
    for (std::uint8_t b = 0; b < 4; ++b)
        for (std::uint8_t i = 0; i < 128; ++i) {
            Bytes block = test::counting(400, i);
            for (std::size_t k = 384; k < 400; ++k) block[k] = 0;
            const Bytes m = test::dumpMessage(0x02, {b, i}, block);
            file.insert(file.end(), m.begin(), m.end());
        }
    dialogs.answerFile(write("four.syx", file));
    LibrarianFileItems::_File_LoadSysexFile_Action(CollectionKind::Program);
    auto* w = BankLoaderWindow::current(CollectionKind::Program);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->StatC()->text(), "four.syx");
    ASSERT_EQ(w->ContList()->model()->rowCount(), 6);
    for (int b = 0; b < 4; ++b) {
        EXPECT_EQ(cell(w->ContList(), b + 2, 1), QString("Bank: BANK %1").arg(QChar('A' + b)));
        EXPECT_EQ(cell(w->ContList(), b + 2, 2), "128  programs.");
        EXPECT_TRUE(w->PushL(b)->isVisible());
        EXPECT_EQ(w->NoP(b)->text(), "128");
    }
    EXPECT_TRUE(w->PushAll()->isVisible());
    EXPECT_EQ(w->ContList()->columnWidth(0), 10);
}

TEST_F(LoaderOpening, ARawComboBankComesUpInTheComboLoader) {
    dialogs.answerFile(write("combos.t4cb", test::counting(131072)));
    LibrarianFileItems::_File_LoadSysexFile_Action(CollectionKind::Combo);
    auto* w = BankLoaderWindow::current(CollectionKind::Combo);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(cell(w->ContList(), 2, 1), "COMBO BANK");
    EXPECT_EQ(cell(w->ContList(), 2, 2), "128  combos.");
    EXPECT_FALSE(w->PushAll()->isVisible());
    EXPECT_EQ(BankLoaderWindow::current(CollectionKind::Program), nullptr);
}

// The file itself is empty, and loop.syx is a symbolic link that points to itself, so opening it
// fails with ELOOP. The expected reason is the standard system text for that error. Both files are
// tried for both kinds, so four messages are checked in all.
TEST_F(LoaderOpening, AFileThatCannotBeReadIsToldWithTheReasonAndNoWindow) {
    const std::string empty = write("empty.syx", Bytes{});
    const std::filesystem::path loop = std::filesystem::path(empty).parent_path() / "loop.syx";
    std::filesystem::create_symlink("loop.syx", loop);
    for (CollectionKind kind : {CollectionKind::Program, CollectionKind::Combo})
        for (const auto& [path, reason] : {std::pair<std::string, std::string>{empty, "The file is empty"},
                                           {loop.string(), "Too many levels of symbolic links"}}) {
            dialogs.clear();
            dialogs.answerFile(path);
            LibrarianFileItems::_File_LoadSysexFile_Action(kind);
            EXPECT_EQ(dialogs.messages(),
                      std::vector<std::string>{"Could not read " + path + ": " + reason + ". Nothing was loaded."});
            EXPECT_EQ(BankLoaderWindow::current(kind), nullptr);
        }
}

TEST_F(LoaderOpening, AForeignFileGivesTheMessageAndNoWindow) {
    dialogs.answerFile(write("foreign.syx", Bytes{0xF0, 0x43, 0x10, 0x4C, 0x00, 0xF7}));
    LibrarianFileItems::_File_LoadSysexFile_Action(CollectionKind::Program);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"No Zezu4 Programs Data found in this file!"});
    EXPECT_EQ(BankLoaderWindow::current(CollectionKind::Program), nullptr);
}

}  // namespace
}  // namespace vx
