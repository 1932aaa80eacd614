/*
 * Maps each menu item name of the phantom windows to one collection routine, and decides for each
 * view whether that item may show or run. Visible and Run both look up names through find in the
 * one table that Commands builds. Visible hides a fixed list of names, plus every phantomOnly
 * command, while the factory view is shown. Run refuses any item that Visible hides in the
 * collection's current view, then checks the index and calls the matching action. RunProgram and
 * RunCombo bind Run to each window's global collection.
 */
#include "phantom/phantom_commands.h"

#include <algorithm>
#include <concepts>
#include <utility>

#include "transfer/transmit_support.h"

namespace vx::PhantomCommands {

const std::vector<Command>& Commands() {
    // Built once on first call and returned by reference, so the pointers find hands out stay
    // valid. The indexed entries are the three families UserBankBank, ExportBankSyx and
    // DumptoUserBank.
    static const std::vector<Command> commands{
        {"EditNewCollection", false, true},
        {"FileLoadBankCollectionFile", false, true},
        {"FileSaveBankCollectionFile", false, true},
        {"LoadBankFromFromFile", false, true},
        {"UserBankBank", true, true},
        {"LoadFromGeneticsTopOffSpring", false, true},
        {"ExportBankSyx", true, false},
        {"FileClose", false, false},
        {"EditCopyX", false, false},
        {"EditPaste", false, true},
        {"EditAddCurrentProgram", false, true},
        {"EditInitialize", false, false},
        {"EditWriteProgram", false, false},
        {"EditClearBank", false, true},
        {"EditAddIntializedbank", false, true},
        {"DumptoUserBank", true, false},
    };
    return commands;
}

namespace {

const Command* find(const std::string& name) {
    const auto& all = Commands();
    // A linear search by string compare, so a name listed twice would resolve to its first entry.
    const auto it = std::find_if(all.begin(), all.end(), [&](const Command& c) { return name == c.name; });
    return it == all.end() ? nullptr : &*it;
}

}  // namespace

bool Visible(const std::string& name, bool active) {
    if (active) return true;
    // The submenu title hides the three loads from the instrument, a file and
    // the offspring with it.
    static const char* const hidden[] = {"EditNewCollection",
                                         "FileLoadBankCollectionFile",
                                         "FileSaveBankCollectionFile",
                                         "sepMenu0",
                                         "FileLoadBankFrom",
                                         "EditPaste",
                                         "EditAddCurrentProgram",
                                         "sepMenu1",
                                         "EditClearBank",
                                         "EditAddIntializedbank"};
    if (std::any_of(std::begin(hidden), std::end(hidden), [&](const char* h) { return name == h; })) return false;
    const Command* c = find(name);
    // Names outside the table, such as menu titles and other separators, come back null and stay
    // visible. For example, ExportBankSyx is not phantomOnly and shows in the factory view, while
    // LoadBankFromFromFile is phantomOnly and hides.
    return !c || !c->phantomOnly;
}

template <class Collection>
bool Run(Collection& c, const std::string& name, long long index, const std::function<void()>& hide) {
    constexpr bool kPrograms = std::same_as<typename Collection::Record, T4_Program>;
    using Action = void (*)(Collection&, long long);
    // The lambdas capture nothing, so each converts to the plain function pointer Action.
    // FileClose has no entry here because it is answered before the loop.
    static const std::pair<const char*, Action> actions[] = {
        {"EditNewCollection", [](Collection& x, long long) { x.menu_EditNewCollection(); }},
        {"FileLoadBankCollectionFile", [](Collection& x, long long) { x.menu_FileLoadBankCollectionFile(); }},
        {"FileSaveBankCollectionFile", [](Collection& x, long long) { x.menu_FileSaveBankCollectionFile(); }},
        {"LoadBankFromFromFile", [](Collection& x, long long) { x.menu_LoadBankFromFromFile(); }},
        {"UserBankBank", [](Collection& x, long long i) { x.menu_LoadFromProgramBank(i); }},
        {"LoadFromGeneticsTopOffSpring", [](Collection& x, long long) { x.menu_LoadFromGeneticsTopOffSpring(); }},
        {"ExportBankSyx", [](Collection& x, long long i) { x.menu_ExportBank(i); }},
        {"EditCopyX", [](Collection& x, long long) { x.menu_EditCopyX(); }},
        {"EditPaste", [](Collection& x, long long) { x.menu_EditPaste(); }},
        {"EditAddCurrentProgram", [](Collection& x, long long) { x.menu_EditAddCurrentProgram(); }},
        {"EditInitialize", [](Collection& x, long long) { x.menu_EditInitialize(); }},
        {"EditWriteProgram",
         [](Collection&, long long) {
             // Ignores the collection and picks the write request at compile time from whether the
             // records are programs.
             if constexpr (kPrograms)
                 Transmit_Support::req_DUMP_P_toWRITE();
             else
                 Transmit_Support::req_DUMP_C_toWRITE();
         }},
        {"EditClearBank", [](Collection& x, long long) { x.menu_EditClearBank(); }},
        {"EditAddIntializedbank", [](Collection& x, long long) { x.menu_EditAddIntializedbank(); }},
        {"DumptoUserBank", [](Collection& x, long long i) { x.menu_MIDIDumpBanktoBank(i); }},
    };
    const Command* command = find(name);
    // Example of the checks: UserBankBank with index 3 passes on the program window but fails on
    // the combo window. Index -1 fails on both.
    if (!command || !Visible(name, c.ACTIVE)) return false;
    // The combo window's groups hold one item, 0.
    if (command->indexed && (index < 0 || index > (kPrograms ? 3 : 0))) return false;
    if (name == "FileClose") {
        if (hide) hide();
        return true;
    }
    // The loop scans every entry, but the names are distinct. Every table name except FileClose
    // appears here, so exactly one action runs.
    for (const auto& [n, action] : actions)
        if (name == n) action(c, index);
    return true;
}

template bool Run(Phantom_P_Class&, const std::string&, long long, const std::function<void()>&);
template bool Run(Phantom_C_Class&, const std::string&, long long, const std::function<void()>&);

bool RunProgram(const std::string& name, long long index, const std::function<void()>& hide) {
    // Short-circuits on a null global, so Run is never entered without a collection.
    return FileH::Ph_P && Run(*FileH::Ph_P, name, index, hide);
}

bool RunCombo(const std::string& name, long long index, const std::function<void()>& hide) {
    return FileH::Ph_C && Run(*FileH::Ph_C, name, index, hide);
}

}  // namespace vx::PhantomCommands
