// The librarian windows' bar as data: its menus and items against the
// written table, its shortcuts, the one instance each window kind shares,
// and a build that fails part way.
#include "librarian/menu_bank.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/services_fixture.h"

namespace vx {
namespace {

using MenuBar::Kind;

// One expected item. An empty shortcut means the item has none, and separators carry the caption
// "-".
struct Row {
    const char* name;
    const char* caption;
    const char* shortcut;
    Kind kind;
};
// One expected top-level menu, with its items in the order they must appear.
struct Menu {
    const char* name;
    const char* caption;
    std::vector<Row> items;
};

// Short aliases keep each table row on one line.
constexpr Kind O = Kind::Ordinary;
constexpr Kind S = Kind::Separator;

// Built on the first call and kept, so every loop below reads the same vector. Its order is the
// order both bars must show.
const std::vector<Menu>& expectedBar() {
    static const std::vector<Menu> bar{
        {"UntitledMenu8",
         "&File",
         {{"File_LoadAll", "Load All Data", "Cmd+O", O},
          {"File_SaveAll", "Save All Data", "Cmd+S", O},
          {"UntitledSeparator", "-", "", S},
          {"File_LoadSysexFile", "Load Sysex File", "", O},
          {"File_SaveAllBanksasSysexFile", "Save All Banks as Sysex File", "", O},
          {"UntitledSeparator3", "-", "", S},
          {"File_LoadFactoryPresets", "Load Factory Presets (1st Release)", "", O},
          {"UntitledSeparator0", "-", "", S},
          {"File_ProgramBanks", "Program Banks", "Cmd+B", O},
          {"File_PhantomProgramBanks", "Phantom Program Banks", "Cmd+Shift+L", O},
          {"UntitledSeparator1", "-", "", S},
          {"File_Quit", "Quit", "", O}}},
        {"FileMenu",
         "&Bank",
         {{"Bank_Copy", "Copy", "Cmd+C", O},
          {"Bank_Paste", "Paste", "Cmd+V", O},
          {"Bank_Rename", "Rename", "Cmd+N", O},
          {"Bank_Initialize", "Initialize", "Cmd+I", O},
          {"Bank_EditProgramFromBank", "Edit Program From Bank", "Cmd+E", O},
          {"UntitledMenu6", "-", "", S},
          {"Bank_NewBank", "New Bank", "", O},
          {"UntitledMenu5", "-", "", S},
          {"Bank_LoadUserBank", "Load User Bank Data", "Cmd+Shift+O", O},
          {"Bank_SaveUserBank", "Save User Bank Data As", "Cmd+Shift+S", O},
          {"UntitledSeparator4", "-", "", S},
          {"Bank_Search", "Search", "Cmd+F", O}}},
        {"LibrarianMenu",
         "&Librarian",
         {{"Librarian_Copy", "Copy", "Cmd+Shift+Option+C", O},
          {"Librarian_Paste", "Paste", "Cmd+Shift+Option+V", O},
          {"Librarian_Cut", "Cut", "Cmd+Shift+Option+X", O},
          {"Librarian_Delete", "Delete", "Cmd+Shift+Option+D", O},
          {"Librarian_EditProgramFromLib", "Edit Program From Lib", "Cmd+Shift+Option+E", O},
          {"Librarian_Rename", "Rename Program", "Cmd+Shift+Option+N", O},
          {"UntitledMenu3", "-", "", S},
          {"Librarian_New", "New Library", "", O},
          {"UntitledMenu2", "-", "", S},
          {"Librarian_ClearCategory", "Clear Category", "", O},
          {"UntitledMenu1", "-", "", S},
          {"Librarian_LoadFile", "Load File", "", O},
          {"Librarian_Save", "Save Library As", "", O},
          {"Librarian_LoadSingleProgram", "Load Single Program", "", O},
          {"UntitledMenu0", "-", "", S},
          {"Librarian_LoadFromUserBank", "Load From User Bank Data", "", O},
          {"Librarian_AddTopOffspring", "Add From Top Offspring", "", O}}},
        {"MIDIMenu",
         "&MIDI",
         {{"MIDI_MidiSetup", "MIDI Setup", "Cmd+M", O},
          {"MIDI_GlobalSettings", "Global Settings", "Cmd+G", O},
          {"UntitledSeparator2", "-", "", S},
          {"MIDI_ReceiveUserBank", "Receive User Bank", "Cmd+R", O},
          {"MIDI_TransmitUserBank", "Transmit User Bank", "Cmd+T", O}}},
        {"SoundGeneratorsMenu",
         "Sound &Generators",
         {{"Generator_Genetics", "Program Genetics", "Cmd+Shift+G", O},
          {"Generator_Morpher", "Morpher", "Cmd+Shift+M", O}}},
        {"Options",
         "&Options",
         {{"Options_Piano", "D-Oduza", "Cmd+P", O}, {"Options_XYPad", "X-Y Pad", "Cmd+Shift+P", O}}},
        {"ViewMenu",
         "&View",
         {{"ViewExpanded", "Expanded", "", O},
          {"ViewNameOnly", "Names Only", "", O},
          {"ViewNamesandCategory", "Names and Category", "", O}}},
        {"HelpMenu",
         "&Help",
         {{"Help_About", "About", "", Kind::AppMenu},
          {"Help_HelpOnLine", "User Guide", "", O},
          {"HelpEditorHomePage", "Editor Home Page", "", O},
          {"UntitledSeparator5", "-", "", S},
          {"Help_OSUpdate", "OS Updater", "", O}}},
    };
    return bar;
}

// Both accessors return the bar that their window kind shares, so these tests read the same
// objects the windows use.
std::vector<MenuBar::Bar*> bothBars() { return {&Menu_Bank_P::Menu_Bank_P(), &Menu_Bank_C::Menu_Bank_C()}; }

// Every top-level entry must be of kind Menu with no shortcut, and every item must be a leaf with
// no submenu of its own.
TEST(LibrarianMenuBar, BothBarsHoldTheWrittenMenusAndItemsInOrder) {
    for (MenuBar::Bar* bar : bothBars()) {
        SCOPED_TRACE(bar->name());
        const auto& menus = bar->menus();
        // ASSERT stops this bar's check here, because indexing past a shorter list would go out of
        // range.
        ASSERT_EQ(menus.size(), expectedBar().size());
        for (std::size_t m = 0; m < menus.size(); ++m) {
            const Menu& want = expectedBar()[m];
            SCOPED_TRACE(want.name);
            EXPECT_EQ(menus[m].name, want.name);
            EXPECT_EQ(menus[m].caption, want.caption);
            EXPECT_EQ(menus[m].kind, Kind::Menu);
            EXPECT_EQ(menus[m].shortcut, "");
            ASSERT_EQ(menus[m].items.size(), want.items.size());
            for (std::size_t i = 0; i < want.items.size(); ++i) {
                const MenuBar::Item& got = menus[m].items[i];
                EXPECT_EQ(got.name, want.items[i].name);
                EXPECT_EQ(got.caption, want.items[i].caption) << got.name;
                EXPECT_EQ(got.shortcut, want.items[i].shortcut) << got.name;
                EXPECT_EQ(got.kind, want.items[i].kind) << got.name;
                EXPECT_TRUE(got.items.empty()) << got.name << " has no submenu";
            }
        }
    }
}

// The counts check each other: 12+12+17+5+2+2+3+5 gives 58 items, and adding the 8 menus gives the
// 66 names expected below.
TEST(LibrarianMenuBar, CountsShortcutsAndNamesAreAsWrittenAndTheTwoBarsAreEqual) {
    std::vector<std::size_t> counts;
    for (const auto& m : Menu_Bank_P::Menu_Bank_P().menus()) counts.push_back(m.items.size());
    EXPECT_EQ(counts, (std::vector<std::size_t>{12, 12, 17, 5, 2, 2, 3, 5}));

    for (MenuBar::Bar* bar : bothBars()) {
        SCOPED_TRACE(bar->name());
        std::set<std::string> names;
        std::vector<MenuBar::Shortcut> keys;
        int commands = 0;
        // all() walks menus and items alike. Menus are of kind Menu and have no shortcut, so they
        // add to the names but not to the commands or keys.
        for (const MenuBar::Item* i : bar->all()) {
            EXPECT_TRUE(names.insert(i->name).second) << i->name << " twice";
            // The 13 separators drop out here: 58 items less 13 leaves the 45 commands, and the
            // About entry is one of them.
            if (i->kind == Kind::Ordinary || i->kind == Kind::AppMenu) ++commands;
            if (i->shortcut.empty()) continue;
            // Shortcuts are compared as parsed keys, so two spellings of the same chord would
            // still count as a duplicate.
            const auto key = MenuBar::parseShortcut(i->shortcut);
            ASSERT_TRUE(key) << i->name << ": " << i->shortcut;
            for (const auto& k : keys) EXPECT_FALSE(k == *key) << i->shortcut << " twice";
            keys.push_back(*key);
        }
        EXPECT_EQ(names.size(), 66u);
        EXPECT_EQ(commands, 45);
        // Only the File, Bank, Librarian, MIDI, Sound Generators and Options menus carry
        // shortcuts: 4+8+6+4+2+2 gives 26.
        EXPECT_EQ(keys.size(), 26u);
    }

    // Beyond matching the table, the two bars must agree entry by entry in walk order.
    const auto p = Menu_Bank_P::Menu_Bank_P().all();
    const auto c = Menu_Bank_C::Menu_Bank_C().all();
    ASSERT_EQ(p.size(), c.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
        EXPECT_EQ(p[i]->name, c[i]->name);
        EXPECT_EQ(p[i]->caption, c[i]->caption);
        EXPECT_EQ(p[i]->shortcut, c[i]->shortcut);
        EXPECT_EQ(p[i]->kind, c[i]->kind);
    }
}

// Caption changes are announced: the services are in place.
class LibrarianMenuBarCaptions : public test::ServicesFixture {};

// Each accessor returns the same object on every call, and barOf maps each window type to that
// same object.
TEST_F(LibrarianMenuBarCaptions, EachWindowKindKeepsOneBarOfItsOwn) {
    MenuBar::Bar& p = Menu_Bank_P::Menu_Bank_P();
    MenuBar::Bar& c = Menu_Bank_C::Menu_Bank_C();
    EXPECT_EQ(&p, &Menu_Bank_P::Menu_Bank_P());
    EXPECT_EQ(&c, &Menu_Bank_C::Menu_Bank_C());
    EXPECT_EQ(&p, &Menu_Bank::barOf<ProgramLibrarian>());
    EXPECT_EQ(&c, &Menu_Bank::barOf<ComboLibrarian>());
    EXPECT_NE(&p, &c);
    // A caption set on one bar stays there, and only there.
    p.setCaption("Bank_LoadUserBank", "Load to Bank B ");
    EXPECT_EQ(Menu_Bank_P::Menu_Bank_P().find("Bank_LoadUserBank")->caption, "Load to Bank B ");
    EXPECT_EQ(c.find("Bank_LoadUserBank")->caption, "Load User Bank Data");
    // An unknown name is ignored and does not create an item.
    p.setCaption("NoSuchItem", "x");
    EXPECT_EQ(p.find("NoSuchItem"), nullptr);
    // The bars live for the whole run, so the changed caption is reset for the tests that follow.
    p.resetCaptions();
}

// The slot is local, so this build leaves the shared bars alone.
TEST(LibrarianMenuBar, ABuildThatFailsPartWayKeepsNothingAndTheNextCallBuildsTheWholeBar) {
    std::unique_ptr<MenuBar::Bar> slot;
    // builders() gives one function per top-level menu. The sixth is made to throw, so the build
    // fails part way.
    auto failing = Menu_Bank::builders();
    ASSERT_EQ(failing.size(), 8u);
    failing[5] = []() -> MenuBar::Item { throw std::runtime_error("no memory"); };
    const std::size_t registered = MenuBar::registry().size();
    // The throw must leave the slot empty and the registry at its earlier size, so a later call
    // starts from nothing.
    EXPECT_THROW(Menu_Bank::shared(slot, "trial", failing), std::runtime_error);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(MenuBar::registry().size(), registered) << "no half bar is registered";

    // With working builders, the bar is built, owned by the slot and returned by reference.
    MenuBar::Bar& built = Menu_Bank::shared(slot, "trial", Menu_Bank::builders());
    EXPECT_EQ(slot.get(), &built);
    EXPECT_EQ(built.menus().size(), 8u);
    // Passing the failing builders again proves there is no rebuild: had they run, the sixth would
    // have thrown.
    EXPECT_EQ(&Menu_Bank::shared(slot, "trial", failing), &built) << "a kept bar is never built again";
}

// Both help pages are fixed strings, each compared whole.
TEST(LibrarianMenuBar, HelpPagesLieOnTheProjectsHostOverHttps) {
    EXPECT_EQ(Menu_Bank::userGuidePage(), "https://vexaloom.org/zovav/manual");
    EXPECT_EQ(Menu_Bank::homePage(), "https://vexaloom.org/zovav/");
}

}  // namespace
}  // namespace vx
