// The librarian windows' menu bar offscreen, on the program and the combo
// window alike: every handler name reached through the registry with the
// window in front, the captions the window writes into its shared bar, the
// rendered menus and their keys, New Bank and Initialize end to end.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <map>
#include <optional>

#include "app/app_menu_handlers.h"
#include "base/menu_handlers.h"
#include "files/os_update.h"
#include "librarian/menu_bank.h"
#include "librarian/new_library_module.h"
#include "librarian/ui/librarian_window.h"
#include "librarian/window_menus.h"
#include "midi/midi_intake.h"
#include "support/editor_fixture.h"
#include "support/recording_renames.h"
#include "support/temp_folder.h"
#include "support/ui/qt_application.h"
#include "support/wire_messages.h"
#include "transfer/list_module.h"
#include "transfer/m_rec.h"
#include "transfer/transmit_progress.h"
#include "transfer/write_spooler.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace PM = Program_Module;
using Lines = std::vector<std::string>;

// These are the button indices the scripted dialogs answer with for a three-button question.
constexpr int kCancel = 0, kOK = 1, kNO = 2;  // the three-answer box

// These traits bind a typed test to one librarian: its window, library, menu bar, bank, current
// slot, row height and edit buffer. kBlock is a record's size and kDump a dump's length on the
// wire. The program bank follows the current bank number.
struct ProgramSide {
    using Window = ProgramLibrarianWindow;
    using Kind = ProgramLibrarian;
    using Record = T4_Program;
    static constexpr bool kProgram = true;
    static constexpr std::size_t kBlock = 400;
    static constexpr std::size_t kDump = 446;
    static constexpr const char* kNewBankQuestion = "Would you like to save changes to the  Zezu4  Bank?";
    static Window* window() { return P_BANK::window(); }
    static Window* existing() { return P_BANK::existing(); }
    static Library_pClass& library() { return Module_List::P_LIB; }
    static MenuBar::Bar& bar() { return Menu_Bank_P::Menu_Bank_P(); }
    static auto& bank() { return DM::T4_PROG[static_cast<std::size_t>(PM::Cur_SBn)]; }
    static int& slot() { return PM::Cur_SPr; }
    static long long rows() { return NewLibrary_Module::RowsHeight_P; }
    static Bytes editBuffer() { return DM::T4_PRGE[0].GetData(); }
};

// The combo side has a single bank, so bank() is always T4_COMB[0], whatever the current program
// bank is.
struct ComboSide {
    using Window = ComboLibrarianWindow;
    using Kind = ComboLibrarian;
    using Record = T4_Combo;
    static constexpr bool kProgram = false;
    static constexpr std::size_t kBlock = 1024;
    static constexpr std::size_t kDump = 1177;
    static constexpr const char* kNewBankQuestion = "Would you like to save changes to the combo Bank?";
    static Window* window() { return C_BANK::window(); }
    static Window* existing() { return C_BANK::existing(); }
    static Library_cClass& library() { return Module_List::C_LIB; }
    static MenuBar::Bar& bar() { return Menu_Bank_C::Menu_Bank_C(); }
    static auto& bank() { return DM::T4_COMB[0]; }
    static int& slot() { return PM::Cur_CPr; }
    static long long rows() { return NewLibrary_Module::RowsHeight_C; }
    static Bytes editBuffer() { return DM::T4_CMBE.GetData(); }
};

template <class Side>
class LibrarianMenu : public test::EditorTest {
protected:
    using Window = typename Side::Window;

    // Program bank C is made current, both kinds' banks are filled with named counting data, and
    // the current slot is set to 4. Handler effects are checked against slot 4.
    void SetUp() override {
        test::ensureQtApplication();
        test::EditorTest::SetUp();
        MIDI_Module::installIntake();
        PM::Cur_SBn = 2;
        for (auto* row : {&DM::T4_PROG[0], &DM::T4_PROG[1], &DM::T4_PROG[2], &DM::T4_PROG[3]}) fill(*row, "P");
        fill(DM::T4_COMB[0], "C");
        Side::slot() = 4;
    }
    void TearDown() override {
        delete Side::existing();
        WriteSpool::window.reset();
        test::EditorTest::TearDown();
    }

    template <class Row>
    static void fill(Row& row, const std::string& prefix) {
        // Each slot's seed is its index truncated to a byte, and its name is the prefix plus the
        // index.
        for (std::size_t s = 0; s < row.size(); ++s) {
            row[s].SetData(test::counting(row[s].kBlockSize, static_cast<std::uint8_t>(s)));
            row[s].SetName(prefix + std::to_string(s));
        }
    }

    // The window in front, three records in the shown category 0 with the
    // first selected, and bank row 4 selected.
    Window* ready() {
        Window* w = Side::window();
        auto& lib = Side::library();
        lib.ClearAll();
        for (int i = 0; i < 3; ++i) {
            Bytes b = test::counting(Side::kBlock, static_cast<std::uint8_t>(40 + i));
            lib.AddItem(b, 0);
        }
        lib.Current_Cat = 0;
        lib.COPY_COUNT = 0;
        w->logic().DISPLAY_CATS();
        w->LibGrid()->grid().list().selectRows({0});
        w->PrgGrid()->grid().list().selectRows({4});
        return w;
    }
};

struct Sides {
    // Typed tests are named Program or Combo after the side.
    template <class T>
    static std::string GetName(int) {
        return T::kProgram ? "Program" : "Combo";
    }
};
using BothSides = ::testing::Types<ProgramSide, ComboSide>;
TYPED_TEST_SUITE(LibrarianMenu, BothSides, Sides);

// What one handler did, seen from outside: the dispatcher codes, dialogs,
// notices of the windows it reached, and what changed in the window, the
// library, its copy buffer, the bank slot, the edit buffer and the wire.
template <class Side>
class Observer {
public:
    // The app and MIDI hooks are replaced, and notices are subscribed to, so every window a
    // handler reaches shows up as a log line.
    Observer(std::function<std::size_t()> wire, test::ScriptedDialogs& dialogs, typename Side::Window* w)
        : wire_(std::move(wire)), dialogs_(dialogs), w_(w) {
        MIDI_Module::hooks.Access = [this](long long code, long long param, long long) {
            log_.push_back("Access " + std::to_string(code) + " " + std::to_string(param));
        };
        App::menuCallees.About = [this] { log_.push_back("About"); };
        EditX::hooks.Show = [this] { log_.push_back("editor"); };
        token_ = notifier().subscribe([this](const Notice& n) {
            if (n.topic == Window_Menus::kShowBankTopic) log_.push_back("overview programs");
            if (n.topic == ADOSUP::kTopic) log_.push_back("os updater " + n.text);
            if (n.topic == M_REC::kShowTopic)
                log_.push_back("receive window " + std::to_string(MIDI_Module::Receive_TYPE));
            if (n.topic == TransmitProgress::kTopic && n.text == "show") log_.push_back("send window");
        });
    }
    ~Observer() { notifier().unsubscribe(token_); }
    std::function<void()> settle;  // lets paced sends go out

    // This snapshots the dialogs, copy count, category size, slot 4, edit buffer, wire size and
    // row height, dispatches the handler, then logs what changed. The order is fixed: dialogs,
    // renames, copy, category, slot, edit buffer, sent, rows, hidden. Librarian_Cut therefore
    // reads "copy 1", "category 2".
    Lines run(const std::string& name) {
        log_.clear();
        const std::size_t asked = dialogs_.asked().size();
        const long long copies = Side::library().COPY_COUNT;
        const long long shown = Side::library().getCatSize(0);
        const Bytes slot = Side::bank()[4].GetData();
        const Bytes edit = Side::editBuffer();
        const std::size_t sent = wire_();
        const long long rows = Side::rows();
        test::RecordingRenames renames;

        EXPECT_TRUE(MenuHandlers::Dispatch(name, w_)) << name << " answers true";
        // The optional settle runs after dispatch, so paced sends are on the wire before the
        // comparison.
        if (settle) settle();

        for (std::size_t i = asked; i < dialogs_.asked().size(); ++i) {
            const auto& a = dialogs_.asked()[i];
            log_.push_back(a.kind + " " + a.text);
        }
        for (const auto& r : renames.opened) log_.push_back("rename " + std::to_string(r.slot));
        if (Side::library().COPY_COUNT != copies) log_.push_back("copy " + std::to_string(Side::library().COPY_COUNT));
        if (Side::library().getCatSize(0) != shown)
            log_.push_back("category " + std::to_string(Side::library().getCatSize(0)));
        if (Side::bank()[4].GetData() != slot) log_.push_back("slot");
        if (Side::editBuffer() != edit) log_.push_back("edit buffer");
        if (wire_() != sent) log_.push_back("sent");
        if (Side::rows() != rows) log_.push_back("rows " + std::to_string(Side::rows()));
        if (!w_->isVisible()) log_.push_back("hidden");
        return log_;
    }

private:
    std::function<std::size_t()> wire_;
    test::ScriptedDialogs& dialogs_;
    typename Side::Window* w_;
    Lines log_;
    int token_ = 0;
};

// An unset combo entry means the combo window is expected to do the same as the program window.
struct Row {
    const char* name;
    Lines program;                 // what the program window does
    std::optional<Lines> combo{};  // the combo window, where it differs
    std::vector<int> answers{};    // the questions' buttons
    int files = 0;                 // file dialogs, each cancelled
};

TYPED_TEST(LibrarianMenu, EveryHandlerNameReachesItsCommandWithTheWindowInFront) {
    using Side = TypeParam;
    const std::string newBank = std::string("ask ") + Side::kNewBankQuestion;
    const std::vector<Row> rows{
        // File
        {"File_LoadAll", {"open Load Doviz Data"}, {}, {}, 1},
        {"File_SaveAll", {"save Save Doviz Data As"}, {}, {}, 1},
        {"File_LoadSysexFile", {"open Load Sysex File"}, {}, {}, 1},  // the bank loader's file
        {"File_SaveAllBanksasSysexFile", {}},
        {"File_LoadFactoryPresets", {}},
        {"File_ProgramBanks", {"overview programs"}},
        {"File_PhantomProgramBanks", {"Access 508 0"}},
        {"File_Quit", {"hidden"}},
        // Bank
        {"Bank_Copy", {"copy 1"}},
        {"Bank_Paste", {}},  // the copy buffer is empty
        {"Bank_Rename", {"rename 4"}},
        {"Bank_Initialize", {"slot", "edit buffer", "sent"}},
        {"Bank_EditProgramFromBank", {"sent"}, Lines{}},  // slot 4 is in the buffer already,
        {"Bank_NewBank", {newBank}, {}, {kCancel}},
        {"Bank_LoadUserBank", {"open Load Doviz Program Bank"}, Lines{"open Load Doviz Combo Bank"}, {}, 1},
        {"Bank_SaveUserBank", {"save Save Doviz Program Bank As"}, Lines{"save Save Doviz Combo Bank As"}, {}, 1},
        {"Bank_Search", {}},
        // Librarian
        {"Librarian_Copy", {"copy 1"}},
        {"Librarian_Paste", {}},  // the copy buffer is empty
        {"Librarian_Cut", {"copy 1", "category 2"}},
        {"Librarian_Delete", {"category 2"}},
        {"Librarian_EditProgramFromLib", {"editor", "edit buffer", "sent", "hidden"}},
        {"Librarian_Rename", {"rename 0"}},
        {"Librarian_New", {"ask Would you like to save changes to the library?"}, {}, {kCancel}},
        {"Librarian_ClearCategory", {"category 0"}},
        {"Librarian_LoadFile", {"open Load Zezu4 Programs"}, Lines{"open Load Zezu4 Combos"}, {}, 1},
        {"Librarian_Save", {"save Save Zezu4 Program Library"}, Lines{"save Save Zezu4 Combo Library"}, {}, 1},
        {"Librarian_LoadSingleProgram", {"open Load Doviz Program"}, {}, {}, 1},
        {"Librarian_LoadFromUserBank",
         {"ask Sort bank programs into corresponding library categories?"},
         {},
         {kCancel}},
        {"Librarian_AddTopOffspring", {"message Nothing to paste!"}},
        // MIDI
        {"MIDI_MidiSetup", {"Access 502 0"}},
        {"MIDI_GlobalSettings", {"Access 507 0"}},
        // Program bank C is current; the combo window receives its one bank.
        // Nothing goes out before Start.
        {"MIDI_ReceiveUserBank", {"receive window 3"}, Lines{"receive window 9"}},
        {"MIDI_TransmitUserBank", {"send window"}},
        // Sound Generators
        {"Generator_Genetics", {"Access 503 0"}},
        {"Generator_Morpher", {}},
        // Options
        {"Options_Piano", {"Access 504 0"}},
        {"Options_XYPad", {"Access 1507 0"}},
        // View
        {"ViewNameOnly", {"rows 20"}},
        {"ViewExpanded", {"rows 48"}},
        {"ViewNamesandCategory", {"rows 32"}},
        // Help
        {"Help_About", {"About"}},
        {"Help_HelpOnLine", {"url https://vexaloom.org/zovav/manual"}},
        {"HelpEditorHomePage", {"url https://vexaloom.org/zovav/"}},
        {"Help_OSUpdate", {"os updater show"}},
        {"LibrarianLoadSysexFile", {}},
    };
    // The table's 46 rows match the 46 handler names the window registers, checked in the next
    // test, so no handler goes untested.
    ASSERT_EQ(rows.size(), 46u);

    typename Side::Window* w = this->ready();
    Observer<Side> observe([this] { return this->wire().size(); }, this->dialogs, w);
    // Settling advances the virtual clock after each dispatch, so paced sends count as sent.
    observe.settle = [this] { this->clock.advance(3000); };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // ready runs again for each row, so a handler that cut, deleted or hid something does not
        // leak into the next one.
        w = this->ready();
        w->show();
        // The bank row selected by ready sends its own traffic first. The clock is advanced so
        // that traffic is not charged to the handler.
        this->clock.advance(3000);  // the bank row's own selection goes out first
        ADOSUP::reset();
        // Answers and cancelled file choices are queued before dispatch, in the order the handler
        // will ask for them.
        for (int a : r.answers) this->dialogs.answer(a);
        for (int f = 0; f < r.files; ++f) this->dialogs.answerFile(std::nullopt);
        const Lines got = observe.run(r.name);
        EXPECT_EQ(got, Side::kProgram || !r.combo ? r.program : *r.combo);
        this->clock.advance(3000);
    }
}

TYPED_TEST(LibrarianMenu, EveryItemIsEnabledInFrontAndNoNameReachesAnotherWindow) {
    using Side = TypeParam;
    typename Side::Window* w = this->ready();
    const auto names = Menu_Bank::handlers(w->logic());
    // Every item that is not a separator or a submenu must have a window handler, must not reach
    // the application, must render as an action with the same object name, and must be enabled.
    for (const MenuBar::Item* i : Side::bar().all()) {
        if (i->kind == MenuBar::Kind::Separator || i->kind == MenuBar::Kind::Menu) continue;
        EXPECT_TRUE(MenuHandlers::HasWindowHandler(w, i->name)) << i->name;
        EXPECT_FALSE(MenuHandlers::HasApplicationHandler(i->name)) << i->name << " would reach the application";
        QAction* a = w->menuBar()->template findChild<QAction*>(QString::fromStdString(i->name));
        ASSERT_NE(a, nullptr) << i->name;
        EXPECT_TRUE(a->isEnabled()) << i->name;
    }
    EXPECT_TRUE(MenuHandlers::HasWindowHandler(w, "LibrarianLoadSysexFile"));
    EXPECT_EQ(names.size(), 46u);
}

TYPED_TEST(LibrarianMenu, TheWindowWritesItsCaptionsIntoItsBarWhichKeepsThemAcrossHideAndShow) {
    using Side = TypeParam;
    // With program bank C current from SetUp ('A' + 2), program captions end in "C ". The combo
    // window names no bank.
    const std::string bankName = Side::kProgram ? "C " : "";
    // Before the window opens, the shared bar holds its stored captions.
    EXPECT_EQ(Side::bar().find("File_LoadAll")->caption, "Load All Data") << "the stored caption until open";
    EXPECT_EQ(Side::bar().find("Bank_LoadUserBank")->caption, "Load User Bank Data");

    typename Side::Window* w = Side::window();
    const std::map<std::string, std::string> expected{
        {"File_LoadAll", "Load All Zezu4 Data"},
        {"File_SaveAll", "Save All Zezu4 Data"},
        {"Librarian_LoadFile", "Load Zezu4 File"},
        {"Bank_LoadUserBank", "Load to Bank " + bankName},
        {"Bank_SaveUserBank", "Save Bank " + bankName},
        {"MIDI_TransmitUserBank", "Transmit Bank " + bankName},
        {"MIDI_ReceiveUserBank", "Receive Bank " + bankName},
        {"Librarian_LoadFromUserBank", "Load from Bank " + bankName},
    };
    auto check = [&] {
        for (const auto& [name, caption] : expected) {
            EXPECT_EQ(Side::bar().find(name)->caption, caption) << name;
            QAction* a = w->menuBar()->template findChild<QAction*>(QString::fromStdString(name));
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->text().toStdString(), caption) << name << " on the rendered bar";
        }
    };
    check();
    // Hiding the window keeps the same object and its bar captions, so reopening needs no rewrite.
    w->hide();
    EXPECT_EQ(Side::window(), w) << "the same window comes back";
    check();
}

TYPED_TEST(LibrarianMenu, TheRenderedBarShowsTheMenusAndOnlyAboutTakesARole) {
    using Side = TypeParam;
    typename Side::Window* w = Side::window();
    QStringList tops;
    for (QAction* a : w->menuBar()->actions()) tops << a->text();
    EXPECT_EQ(tops, (QStringList{"&File", "&Bank", "&Librarian", "&MIDI", "Sound &Generators", "&Options", "&View",
                                 "&Help"}));
    // The items listed here are the ones found under that object name, each with its shortcut. An
    // item with no shortcut leaves a trailing space, as in "New Bank ".
    auto* bank = w->menuBar()->template findChild<QMenu*>("FileMenu");
    ASSERT_NE(bank, nullptr);
    QStringList items;
    for (QAction* a : bank->actions())
        items << (a->isSeparator() ? QString("-") : a->text() + " " + a->shortcut().toString());
    EXPECT_EQ(items,
              (QStringList{
                  "Copy Ctrl+C", "Paste Ctrl+V", "Rename Ctrl+N", "Initialize Ctrl+I", "Edit Program From Bank Ctrl+E",
                  "-", "New Bank ", "-", "Load to Bank " + QString(Side::kProgram ? "C " : "") + " Ctrl+Shift+O",
                  "Save Bank " + QString(Side::kProgram ? "C " : "") + " Ctrl+Shift+S", "-", "Search Ctrl+F"}));
    // Only Help_About may carry a menu role. Qt can move items with a role into the application
    // menu on some platforms.
    for (QAction* a : w->menuBar()->template findChildren<QAction*>()) {
        if (a->objectName().isEmpty() || a->isSeparator()) continue;
        const bool about = a->objectName() == "Help_About";
        EXPECT_EQ(a->menuRole(), about ? QAction::AboutRole : QAction::NoRole) << a->objectName().toStdString();
    }
    // The library's copy needs Ctrl+Shift+Alt+C, so it does not clash with the bank's Ctrl+C.
    QAction* libCopy = w->menuBar()->template findChild<QAction*>("Librarian_Copy");
    EXPECT_EQ(libCopy->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_C));
}

TYPED_TEST(LibrarianMenu, KeysReachTheBankAndTheLibraryCopies) {
    using Side = TypeParam;
    typename Side::Window* w = this->ready();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w)) << "the offscreen platform activates a shown window";
    w->LibGrid()->grid().list().selectRows({0, 2});
    w->PrgGrid()->grid().list().selectRows({4});
    // Both key presses go to the active window and reach the bar's shortcuts. The copy count reads
    // 1 after the bank copy, and 2 after the two library rows.
    QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Side::library().COPY_COUNT, 1) << "Ctrl+C copies the bank row";
    QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(Side::library().COPY_COUNT, 2) << "Ctrl+Shift+Alt+C copies the two library rows";
}

// A save answered by the dialog: a file that can be written, none, or one
// that cannot.
enum class Save { Written, Cancelled, Failed };

// A cancelled save gives no path. A written one points into the temp folder, and a failed one
// points into a folder that does not exist, so the write cannot succeed.
std::optional<std::string> saveAnswer(Save save, const test::TempFolder& folder) {
    if (save == Save::Cancelled) return std::nullopt;
    return save == Save::Written ? (folder.path() / "saved").string() : "/nonexistent/folder/saved";
}

TYPED_TEST(LibrarianMenu, NewBankFillsTheBankOnlyAfterNoOrAWrittenSaveAndSendsNothing) {
    using Side = TypeParam;
    struct Case {
        const char* name;
        int answer;
        Save save;
        bool initialised;
    };
    // Only a No answer, or an OK whose save was written, may initialise the bank.
    const std::vector<Case> cases{
        {"Cancel", kCancel, Save::Written, false},     {"NO", kNO, Save::Written, true},
        {"OK, saved", kOK, Save::Written, true},       {"OK, save cancelled", kOK, Save::Cancelled, false},
        {"OK, save failed", kOK, Save::Failed, false},
    };
    test::TempFolder folder;
    typename Side::Window* w = this->ready();
    typename Side::Record init;
    init.INITIALIZE();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bank is refilled with X records each case, so none of its records equal the
        // initialised record before the handler runs.
        this->fill(Side::bank(), "X");
        this->dialogs.clear();
        this->dialogs.answer(c.answer);
        // A file answer is queued only for OK, the only answer that leads to a save dialog.
        if (c.answer == kOK) this->dialogs.answerFile(saveAnswer(c.save, folder));
        const std::size_t sent = this->wire().size();
        MenuHandlers::Dispatch("Bank_NewBank", w);
        ASSERT_GE(this->dialogs.asked().size(), 1u);
        EXPECT_EQ(this->dialogs.asked()[0].text, Side::kNewBankQuestion);
        EXPECT_EQ(DM::BULL, c.initialised);
        int fresh = 0;
        // Counting slots equal to a fresh init record must give all 128 or none, so no case
        // initialises a bank in part.
        for (const auto& r : Side::bank()) fresh += r.GetData() == init.GetData();
        EXPECT_EQ(fresh, c.initialised ? 128 : 0);
        // Distinct data pointers show each slot received its own block rather than sharing one.
        if (c.initialised) EXPECT_NE(Side::bank()[0].Data.get(), Side::bank()[1].Data.get()) << "a block each";
        this->clock.advance(3000);
        EXPECT_EQ(this->wire().size(), sent) << "nothing goes to the instrument";
    }
}

TYPED_TEST(LibrarianMenu, NewLibraryEmptiesTheLibraryOnlyAfterNoOrAWrittenSave) {
    using Side = TypeParam;
    struct Case {
        const char* name;
        int answer;
        Save save;
        bool emptied;
    };
    const std::vector<Case> cases{
        {"Cancel", kCancel, Save::Written, false},     {"NO", kNO, Save::Written, true},
        {"OK, saved", kOK, Save::Written, true},       {"OK, save cancelled", kOK, Save::Cancelled, false},
        {"OK, save failed", kOK, Save::Failed, false},
    };
    test::TempFolder folder;
    // ready runs for each case, so the library holds its three records again before the question.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        typename Side::Window* w = this->ready();
        this->dialogs.clear();
        this->dialogs.answer(c.answer);
        if (c.answer == kOK) this->dialogs.answerFile(saveAnswer(c.save, folder));
        MenuHandlers::Dispatch("Librarian_New", w);
        ASSERT_GE(this->dialogs.asked().size(), 1u);
        EXPECT_EQ(this->dialogs.asked()[0].text, "Would you like to save changes to the library?");
        EXPECT_EQ(Side::library().getCatSize(0), c.emptied ? 0 : 3);
    }
}

// Quit must only hide the window. It stays registered, is returned again by window(), keeps its
// library selection, and never asks the application to quit.
TYPED_TEST(LibrarianMenu, QuitHidesTheWindowWhichKeepsItsStateAndTheApplicationRunsOn) {
    using Side = TypeParam;
    typename Side::Window* w = this->ready();
    w->LibGrid()->grid().list().selectRows({2});
    int quits = 0;
    App::menuCallees.requestQuit = [&quits] { ++quits; };
    MenuHandlers::Dispatch("File_Quit", w);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(Side::Kind::open()) << "the window is still open, only hidden";
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(Side::window(), w);
    EXPECT_EQ(w->LibGrid()->grid().list().listIndex(), 2);
}

TYPED_TEST(LibrarianMenu, TheRenameFieldKeepsItsOwnCopyKeyWhileTheLibrarysStillReachesTheBar) {
    using Side = TypeParam;
    typename Side::Window* w = this->ready();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w)) << "the offscreen platform activates a shown window";
    // The rename field is placed and focused, so key events go to it first.
    QLineEdit* field = w->CatText();
    field->move(10, 10);
    field->show();
    field->setText("Pads");
    field->selectAll();
    field->setFocus();
    QApplication::processEvents();
    // Ctrl+C in a focused line edit is taken by the field, so the library's count stays 0. The
    // library's own key still passes through.
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Side::library().COPY_COUNT, 0) << "the field took its own copy key";
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(Side::library().COPY_COUNT, 1) << "the library's copy still reaches its item";
}

TYPED_TEST(LibrarianMenu, InitializeWritesAFreshInitRecordToTheCurrentSlotAndSelectsIt) {
    using Side = TypeParam;
    typename Side::Window* w = this->ready();
    // Slot 9 is made current, and the clock drains any traffic before the count, so only the
    // handler's output is compared.
    Side::slot() = 9;
    this->clock.advance(3000);
    const std::size_t before = test::sentMessages(this->midi).size();
    typename Side::Record init;
    init.INITIALIZE();
    MenuHandlers::Dispatch("Bank_Initialize", w);
    this->clock.advance(3000);
    EXPECT_EQ(Side::bank()[9].GetData(), init.GetData());
    EXPECT_TRUE(this->dialogs.asked().empty()) << "no question";
    auto sent = test::sentMessages(this->midi);
    sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(before));
    ASSERT_FALSE(sent.empty());
    // The dump, then the selection joined to it: controller 32 with the bank
    // and the program change.
    const Bytes& m = sent.front().bytes;
    ASSERT_EQ(sent.size(), 1u) << "nothing else goes out";
    // One message carries the dump followed by five channel bytes: controller 32 with the bank,
    // then a program change to slot 9.
    ASSERT_EQ(m.size(), Side::kDump + 5);
    EXPECT_EQ(m.front(), 0xF0);
    EXPECT_EQ(m[Side::kDump - 1], 0xF7);
    const Bytes after(m.end() - 5, m.end());
    // The bank value is the current program bank (2) for programs, and 0 for the single combo
    // bank.
    const int bank = Side::kProgram ? PM::Cur_SBn : 0;
    EXPECT_EQ(after[0] & 0xF0, 0xB0);
    EXPECT_EQ(after[1], 0x20);
    EXPECT_EQ(after[2], bank);
    EXPECT_EQ(after[3] & 0xF0, 0xC0);
    EXPECT_EQ(after[4], 9);
}

using ProgramAndComboMenus = LibrarianMenu<ProgramSide>;

// A program copied in the program window must not paste into the combo library. Pasting it back
// into the program window adds a fourth record to category 0.
TEST_F(ProgramAndComboMenus, EachWindowPastesOnlyWhatItsOwnKindCopied) {
    ProgramLibrarianWindow* p = ready();
    ComboLibrarianWindow* c = C_BANK::window();
    Module_List::C_LIB.ClearAll();
    c->logic().DISPLAY_CATS();
    MenuHandlers::Dispatch("Librarian_Copy", p);
    ASSERT_EQ(Module_List::P_LIB.COPY_COUNT, 1);
    MenuHandlers::Dispatch("Librarian_Paste", c);
    EXPECT_EQ(Module_List::C_LIB.getCatSize(0), 0) << "no program lands in the combo library";
    MenuHandlers::Dispatch("Librarian_Paste", p);
    EXPECT_EQ(Module_List::P_LIB.getCatSize(0), 4);
    // The combo window is deleted here because TearDown only deletes the program side's window.
    delete c;
}

}  // namespace
}  // namespace vx
