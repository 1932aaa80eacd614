#pragma once
// The instrument's SysEx messages: F0 01 26, a command byte, the command's
// fields, F7. Positions are 0-based from the F0.
#include <cstddef>
#include <cstdint>

namespace vx::Sysex {

inline constexpr std::uint8_t kStart = 0xF0;
inline constexpr std::uint8_t kEnd = 0xF7;
inline constexpr std::uint8_t kManufacturer = 0x01;  // position 1
inline constexpr std::uint8_t kDevice = 0x26;        // position 2
inline constexpr std::size_t kCommandPos = 3;
// F0 01 26: the start of every message built here.
inline constexpr std::uint8_t kHeader[] = {kStart, kManufacturer, kDevice};

inline constexpr std::uint8_t kProgramData = 0x02;      // 4 bank, 5 program, 6-444 packed, 445 F7
inline constexpr std::uint8_t kProgramEditData = 0x03;  // 4-442 packed, 443 F7
inline constexpr std::uint8_t kRequestProgram = 0x05;   // 4 bank, 5 program, 6 F7
inline constexpr std::uint8_t kRequestProgramEdit = 0x06;
inline constexpr std::uint8_t kRequestGlobals = 0x0E;
inline constexpr std::uint8_t kGlobalDump = 0x0F;    // 4-53: 25 values as nibble pairs, low first
inline constexpr std::uint8_t kRequestCombo = 0x21;  // 4 combo, 5 F7
inline constexpr std::uint8_t kComboData = 0x22;     // 4 combo, 5-1175 packed, 1176 F7
inline constexpr std::uint8_t kProgramMode = 0x30;
inline constexpr std::uint8_t kComboMode = 0x31;
inline constexpr std::uint8_t kComboEditData = 0x37;  // 4-1174 packed, 1175 F7
inline constexpr std::uint8_t kRequestComboEdit = 0x38;

inline constexpr std::size_t kProgramDataLength = 446;
inline constexpr std::size_t kProgramEditDataLength = 444;
inline constexpr std::size_t kComboDataLength = 1177;
inline constexpr std::size_t kComboEditDataLength = 1176;

inline constexpr int kGlobalValues = 25;

// The longest message the intake collects: far above the longest message the
// instrument sends, so a stream that never ends cannot grow without bound.
inline constexpr std::size_t kMaxMessageBytes = 64 * 1024;

// The highest number a data byte can carry.
inline constexpr long long kMaxDataByte = 0x7F;
inline constexpr bool isDataByte(long long n) { return n >= 0 && n <= kMaxDataByte; }

}  // namespace vx::Sysex
