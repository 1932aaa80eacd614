// Sending the bank-collection windows' banks into the instrument's banks.
#include "base/dialog_service.h"
#include "base/services.h"
#include "files/bank_collection.h"
#include "librarian/module_list.h"
#include "transfer/bank_objects.h"
#include "transfer/list_module.h"

namespace vx {

// Sends the banks of a bank-collection window to the instrument. A program collection sends one
// chosen row to a destination bank 0-3, and a combo collection sends its single combo bank.
// Send_All collects every visible row and hands the whole list to one bank object. BankLoader and
// SysexSaver share this flow and differ only in where their bank objects come from: LoaderBanks
// for the first, Module_List for the second. PushSend_Action checks that a source and a
// destination are selected before it sends.
void BankCollectionFrame::Send_Bank(long long source, long long destination) {
    // Only program collections take this path; an invalid row or a destination outside 0-3 returns
    // without any message.
    if (kind != CollectionKind::Program || !validRow(source) || destination < 0 || destination > 3) return;
    auto object = programObject(source);
    if (!object) return;
    std::function<void()> after;
    // When the collection asks for it, the send is given a callback that redisplays every program
    // list; otherwise it gets an empty function.
    if (refreshesAllAfterSend()) after = [] { List_Module::DisplayPRG_All(); };
    object->Send_Bank(destination, true, std::move(after));
}

void BankCollectionFrame::Send_Bank() {
    if (kind != CollectionKind::Combo) return;
    if (auto object = comboObject()) object->Send_Bank(true);
}

void BankCollectionFrame::Send_All() {
    if (kind == CollectionKind::Combo) {
        // A combo collection has one bank, so only the visibility of the first push row decides
        // whether the selected combos go out.
        if (PushL[0].visible)
            if (auto object = comboObject()) object->Send_Selected(true);
        return;
    }
    std::vector<TransmitProgress::Entry> pairs;
    // Each visible row that has a program object is paired with its row index; rows without an
    // object are skipped.
    for (int k = 0; k < rows(); ++k)
        if (PushL[static_cast<std::size_t>(k)].visible)
            if (auto object = programObject(k)) pairs.push_back({object, k});
    if (pairs.empty()) return;  // nothing to send: no window
    // The first entry's object sends the whole list; the cast holds because every entry came from
    // programObject.
    auto first = std::static_pointer_cast<BankpClass>(pairs.front().object);
    first->Send_Selected(std::move(pairs), true);
}

void BankLoader::PushSend_Action() {
    // A negative index means nothing is selected; the source is checked before the destination, so
    // only one message shows.
    if (source_Bank < 0) {
        dialogs().message("Select source.");
        return;
    }
    if (destin_Bank < 0) {
        dialogs().message("Select destination.");
        return;
    }
    // A combo send ignores both selected rows.
    if (kind == CollectionKind::Program)
        Send_Bank(source_Bank, destin_Bank);
    else
        Send_Bank();
}

std::shared_ptr<BankpClass> BankLoader::programObject(long long row) const {
    // Rows 0-3 index LoaderBanks::programs; any other row gives null, which the callers treat as
    // nothing to send.
    return row >= 0 && row < 4 ? LoaderBanks::programs[static_cast<std::size_t>(row)] : nullptr;
}

std::shared_ptr<BankcClass> BankLoader::comboObject() const { return LoaderBanks::combo; }

std::shared_ptr<BankpClass> SysexSaver::programObject(long long row) const {
    // The same range check, but over Module_List::P5P_Bank.
    return row >= 0 && row < 4 ? Module_List::P5P_Bank[static_cast<std::size_t>(row)] : nullptr;
}

std::shared_ptr<BankcClass> SysexSaver::comboObject() const { return Module_List::P5C_Bank; }

}  // namespace vx
