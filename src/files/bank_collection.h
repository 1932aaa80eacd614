#pragma once
// The bank-collection windows as the core holds them: the program and combo
// "Bank Loader" (collection banks read from a file, listed, sent) and the
// program and combo "Save As SysEx File" (the editor's banks chosen for a
// file). The four share one frame: a column of bank toggles with their counts,
// the contents list and the summary list in the same place, a status line, the
// choice, keys, menu handlers and a single instance that a close ends. The
// windows (files/ui/) render this state from the notices below and hand their
// clicks and keys back; the core never calls a window.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/midi_backend.h"

namespace vx {

class BankpClass;
class BankcClass;

enum class CollectionKind { Program, Combo };

// A bank toggle or the SEND button: shown, pressed, its caption and its top
// (its left and size are the window's layout).
struct BankButton {
    bool visible = true;
    bool pressed = false;
    std::string caption;
    int top = 0;
};

// A count label of a bank row.
struct CountLabel {
    bool visible = true;
    std::string text = "0";
};

// One of the two lists: rows of three cells holding the stored bytes (names
// as the records hold them; the window draws each byte as one character).
struct CollectionList {
    using Row = std::vector<std::string>;
    bool visible = false;
    bool enabled = true;
    std::vector<int> widths;
    std::vector<Row> rows;
    // The rows the window's list has selected, ascending (the window reports
    // them before it hands over a press); the first is the current row.
    std::vector<long long> selected;
};

// The loaders' own collection banks: read from files, listed and sent by the
// loaders only, and kept when a loader window closes. Empty until the first
// reading.
namespace LoaderBanks {
inline std::array<std::shared_ptr<BankpClass>, 4> programs{};
inline std::shared_ptr<BankcClass> combo;
void reset();
}  // namespace LoaderBanks

class BankCollectionFrame {
public:
    static constexpr const char* kEmptySlot = "          empty";

    BankCollectionFrame(CollectionKind kind, std::string topic);
    virtual ~BankCollectionFrame();
    BankCollectionFrame(const BankCollectionFrame&) = delete;
    BankCollectionFrame& operator=(const BankCollectionFrame&) = delete;

    const CollectionKind kind;
    // Notices: index 0 program, 1 combo window; text "show" (made),
    // "changed", "front" (bring to the front) or "closed".
    const std::string topic;

    long long source_Bank = -1;
    long long destin_Bank = -1;
    std::string StatC = "-";
    std::vector<BankButton> PushL;  // source toggles, one per bank row
    std::vector<CountLabel> NoP;
    CollectionList LDbank;
    CollectionList ContList;
    bool Open = true;

    // Bank rows: 4 for programs, 1 for the combo bank.
    int rows() const { return static_cast<int>(PushL.size()); }
    bool validRow(long long i) const { return i >= 0 && i < rows(); }
    int noticeIndex() const { return kind == CollectionKind::Program ? 0 : 1; }

    // Ends the instance: the handlers go, the window closes, the accessor
    // makes a fresh one next time.
    void Close();
    // The first byte of the key decides: Home (1), Escape (27, closes) or the
    // note player's answer for any other key.
    bool Event_KeyDown(const std::string& key);

    // Writing banks into the instrument's banks and the editor's copies, one
    // record per tick of a modal progress window. Program windows: the bank
    // object of source row to bank destination (both 0-3). Combo windows
    // (no arguments): the combo bank object into the combo bank. A row
    // without a bank object sends nothing and opens no window.
    void Send_Bank(long long source, long long destination);
    void Send_Bank();
    // Every shown row's bank object into the bank of the same number, in
    // row order, in one series.
    void Send_All();

    // The contents list's menu: copy the selected records into the library's
    // copy buffer, or audition one through the edit buffer.
    static constexpr const char* kAuditEntry = "Audit - send to edit buffer";
    // The list as it opens: three columns at 70, 160 and 150; the contents
    // display sets its own widths when it fills the list.
    void LDbank_OpenMe();
    // A press on the contents list at a screen position; true when the press
    // is consumed. A disabled list consumes every press. A contextual press
    // on a shown bank with rows selected pops up the menu for the selection
    // (never the row under the pointer); a single row without a whole record
    // opens nothing but is still consumed, so the selection stays.
    bool LDbank_MouseDown(bool contextual, int screenX, int screenY);
    // The selected rows in row order (column below 0), or the numbers read
    // from that column's selected cells, truncated toward zero (0 for text
    // that is no number). Empty when nothing is selected.
    static std::vector<long long> Get_ProgramRange(const CollectionList& list, long long column);
    // The selected rows' whole records of bank into the library's copy
    // buffer, in row order (the combo windows' bank is 0).
    void CopyFrom_Bank(long long bank);
    // The bank the contents list shows, -1 when it shows none.
    long long shownBank() const { return shownBank_; }

protected:
    // The records the contents list shows for bank: the loader's own
    // collection bank, or a copy of the editor's bank for the savers. Null
    // when there is no such bank.
    virtual std::shared_ptr<const BankpClass> shownPrograms(long long bank) const = 0;
    virtual std::shared_ptr<const BankcClass> shownCombos() const = 0;
    // Whether those records come from the loader's collection banks (the
    // menu names them as stored) or the editor's banks (names trimmed); the
    // library has a copy operation for each.
    virtual bool showsCollectionBanks() const = 0;

    // The bank the contents list shows, set by the contents display.
    long long shownBank_ = -1;

    // The bank objects the window sends: the loader's own collection banks,
    // or for the savers the librarians' transmission slots.
    virtual std::shared_ptr<BankpClass> programObject(long long row) const = 0;
    virtual std::shared_ptr<BankcClass> comboObject() const = 0;
    // Whether a single bank's send refreshes every program bank's views.
    virtual bool refreshesAllAfterSend() const = 0;

    // What the window answers for Home and Escape.
    virtual bool homeAnswer() const = 0;
    virtual bool escapeAnswer() const = 0;
    // Drops the single instance that this frame is.
    virtual void forgetInstance() = 0;

    void changed(const char* what = "changed");
    // Registers FileQuit (closes this window only) and the given handlers.
    void addMenuHandlers(const std::vector<std::pair<std::string, std::function<bool()>>>& handlers);
    // Empties LDbank, hides it and sets its three columns.
    void startContent();
    void hideBothLists();
};

// The program and combo bank loader windows (one class, the kind decides).
class BankLoader : public BankCollectionFrame, public std::enable_shared_from_this<BankLoader> {
public:
    static constexpr const char* kTopic = "bank.loader";
    static constexpr int kFirstRowTop = 60;

    explicit BankLoader(CollectionKind kind);

    std::vector<BankButton> PushA;  // destination toggles
    BankButton PushSend{false, false, "SEND", kFirstRowTop};
    bool PushAll = true;  // "Send to Oridinal Locations" shown

    void button_Source(long long bank);
    void button_Destination(long long bank);
    void reset_ALL();
    void display_Content(long long bank);

    // "SEND": says which choice is missing, else sends the source into the destination.
    void PushSend_Action();
    // "Send to Oridinal Locations".
    void PushAll_Action() { Send_All(); }

    // "Bank A " to "Bank D " (one trailing blank), "" for any other number.
    static std::string get_BankDest_Format(long long bank);
    // "BANK A" to "BANK D".
    static std::string BankNameShort(long long bank);

    static constexpr std::size_t kProgramBankBytes = 51200;  // 128 blocks of 400
    static constexpr std::size_t kComboBankBytes = 131072;   // 128 blocks of 1024
    static constexpr const char* kNoPrograms = "No Zezu4 Programs Data found in this file!";
    static constexpr const char* kNoCombos = "No Zezu4 Combo Data found in this file!";

    // Whether a message of the last split is a dump this loader stores: a
    // whole program dump for banks A-D, or a whole combo dump.
    static bool acceptedDump(CollectionKind kind, const Bytes& message);
    // Replaces the collection banks by new ones and stores every accepted dump
    // of the last split file at its slot, in file order.
    void LoadSysexColection();
    // The whole banks at the start of the data (at most four program banks,
    // one combo bank) replace the collection banks. False, with nothing
    // replaced, when the data hold no whole bank.
    bool LoadBankColection(const Bytes& data);
    // Read, then list what was found and come to the front, choosing the
    // first bank with data and the destination when one is given (0 or more);
    // or say that nothing was found.
    void Load_SysexToBanks(const std::string& status, long long destination);
    void Load_BanksToBanks(const Bytes& data, const std::string& status, long long destination);
    // Loads nothing; false.
    bool Load_Single_Bank_As(long long bank, const std::string& name);

    // The window's menu handlers, also reachable through the registry.
    bool _FileLoadAllCollectionData_Action();
    bool _FileLoadProgramBank_Action();
    bool _FileLoadSysexFile_Action();
    bool _FileLoadAllData_Action();

protected:
    bool homeAnswer() const override { return false; }
    bool escapeAnswer() const override { return false; }
    void forgetInstance() override;
    std::shared_ptr<BankpClass> programObject(long long row) const override;
    std::shared_ptr<BankcClass> comboObject() const override;
    bool refreshesAllAfterSend() const override { return true; }
    std::shared_ptr<const BankpClass> shownPrograms(long long bank) const override;
    std::shared_ptr<const BankcClass> shownCombos() const override;
    bool showsCollectionBanks() const override { return true; }

private:
    friend std::shared_ptr<BankLoader> loaderInstance(CollectionKind kind);
    void registerHandlers();
    // The banks holding data, in bank order.
    std::vector<int> banksWithData() const;
    long long loadedCount(int bank) const;
    // Lists what the reading found and comes to the front; false (with the
    // message) when no bank holds data.
    bool present(const char* nothingFound);
    void preselect(const std::vector<int>& banks, long long destination);
};

// Reads a file chosen in an open dialog into the loader of the kind: its dumps
// of that kind when it holds any, else its whole banks of bank data. A file
// with neither is refused with the message and opens no window. Damaged
// dumps of the kind beside whole ones are left out, and their count told.
// Answers whether the loader now lists the file.
bool openCollectionFile(CollectionKind kind);

// The single instances: made (and shown) on first use, the same one until it closes.
std::shared_ptr<BankLoader> loaderInstance(CollectionKind kind);
// The instance if one exists, without making one.
std::shared_ptr<BankLoader> existingLoader(CollectionKind kind);

namespace Pst_pLoader {
inline std::shared_ptr<BankLoader> Pst_pLoader() { return loaderInstance(CollectionKind::Program); }
}  // namespace Pst_pLoader
namespace Pst_cLoader {
inline std::shared_ptr<BankLoader> Pst_cLoader() { return loaderInstance(CollectionKind::Combo); }
}  // namespace Pst_cLoader

// The program and combo "Save As SysEx File" windows: the editor's banks
// chosen by toggles, listed and written as one file of their dumps.
class SysexSaver : public BankCollectionFrame, public std::enable_shared_from_this<SysexSaver> {
public:
    static constexpr const char* kTopic = "sysex.saver";
    static constexpr int kRowPitch = 19;
    static constexpr int kContListTop = 39;  // the rows start level with the summary list
    static constexpr const char* kNoBanks = "No Banks selected!";
    static constexpr const char* kTitle = "Save As SysEx File";

    explicit SysexSaver(CollectionKind kind);

    // Back to the start state, then to the front.
    void ShowMe();
    void reset_ALL();
    // Flips the bank's toggle and lists the bank when the click chose it.
    void button_Source(long long bank);
    void display_Content(long long bank);
    // The banks whose toggle is down, in row order.
    std::vector<int> chosenBanks() const;
    // The dumps of every record of the chosen banks, bank after bank; nothing
    // (with the "not complete" message) when a chosen bank has a record that
    // is not whole.
    std::optional<Bytes> Block() const;
    // "Save Selected Banks": the block to a file chosen in a save dialog,
    // written atomically; the window closes after a write and when no bank is
    // chosen, and stays open otherwise.
    void ButClose_Action();

    bool _FileLoadSysexFile_Action() { return true; }
    bool _FileLoadProgramBank_Action() { return true; }
    bool _FileLoadAllData_Action();
    bool Load_All_Data_As() { return false; }

protected:
    bool homeAnswer() const override { return true; }
    bool escapeAnswer() const override { return true; }
    void forgetInstance() override;
    std::shared_ptr<BankpClass> programObject(long long row) const override;
    std::shared_ptr<BankcClass> comboObject() const override;
    bool refreshesAllAfterSend() const override { return false; }
    std::shared_ptr<const BankpClass> shownPrograms(long long bank) const override;
    std::shared_ptr<const BankcClass> shownCombos() const override;
    bool showsCollectionBanks() const override { return false; }

private:
    friend std::shared_ptr<SysexSaver> saverInstance(CollectionKind kind);
};

std::shared_ptr<SysexSaver> saverInstance(CollectionKind kind);
std::shared_ptr<SysexSaver> existingSaver(CollectionKind kind);

namespace Pst_pSaver {
inline std::shared_ptr<SysexSaver> Pst_pSaver() { return saverInstance(CollectionKind::Program); }
}  // namespace Pst_pSaver
namespace Pst_cSaver {
inline std::shared_ptr<SysexSaver> Pst_cSaver() { return saverInstance(CollectionKind::Combo); }
}  // namespace Pst_cSaver

// Back to start-up: no windows, no collection banks.
void resetBankCollections();

}  // namespace vx
