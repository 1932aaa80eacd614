#pragma once
// Bank-and-number labels of lists and status texts.
#include <string>

namespace vx::Module_GenSupport {

// "A: 001" to "D: 128" for banks 0-3; the plain number (program + 1) for any
// other bank.
std::string FormatPrg(long long bank, long long program);
// row + 1 as a plain decimal number, for any row.
std::string RowNumber(long long row);
// "001" to "128".
std::string FormatCmb(long long combo);

}  // namespace vx::Module_GenSupport
