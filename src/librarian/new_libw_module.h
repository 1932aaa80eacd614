#pragma once
// What the librarian windows and the bank overview share: the bank commands
// behind their bank buttons and items, the names of the banks, and the
// category menu and context menu of one bank entry. (The drag coordinators
// are in librarian/drag_coordinators.h, the bank transmits in
// transfer/bank_objects.h.)
#include <string>

namespace vx::New_LIBW_Module {

// "Bank A " ... "Bank D " and "A " ... "D " (one trailing blank); "" for
// any other number.
std::string Bank_Name_Long(long long bank);
std::string Bank_Name_Short(long long bank);

// Load, save and receive act on the current bank whatever bank is passed.
// A save answers whether the bank file was written.
void Prog_Lib_Load_Bank(long long bank);
bool Prog_Lib_Save_Bank(long long bank);
void Prog_Lib_Receive_Bank(long long bank);
void Comb_Lib_Load_Bank();
bool Comb_Lib_Save_Bank();
void Comb_Lib_Receive_Bank();
void ProgLib_Load_ALL_Data();
void ProgLib_Save_All_Data();
// Factory presets are not loaded from here: both do nothing.
void Prog_Lib_Load_Factory_Presets();
void Comb_Lib_Load_Factory_Presets();

// The library's 24 category labels at the mouse; the chosen category goes
// into the bank entry (kind "BN"), which is written to the instrument and
// selected. A dismissed menu changes nothing.
void PopCatMenu_P(const std::string& kind, long long bank, long long slot);
void PopCatMenu_C(const std::string& kind, long long bank, long long slot);

// The context menu of a bank entry (name: its trimmed name); the chosen item
// runs as a numbered action of ModPop.
void ProgBankMenu_P(const std::string& name, long long bank, long long slot);
void ProgBankMenu_C(const std::string& name, long long bank, long long slot);

}  // namespace vx::New_LIBW_Module
