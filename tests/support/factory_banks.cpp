/*
 * Builds factory-bank texts as bytes: makeFactoryText puts four program-bank sections and one
 * combo section between the "Doviz  Data" markers. appendSection fills each section with
 * distinctBlock blocks tagged by bank and block index, then cuts the section to the asked length.
 * A length of 0 leaves only the section's markers.
 */
#include "support/factory_banks.h"

#include <string>

namespace vx::test {
namespace {
void append(Bytes& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

// Blocks are appended until the length is reached and the excess is cut off; for example, 51200
// with 400-byte blocks is exactly 128 blocks.
void appendSection(Bytes& out, const std::string& tag, int bank, std::size_t blockSize, std::size_t length) {
    append(out, "T4 " + tag + " " + std::to_string(bank) + ">");
    Bytes data;
    for (int i = 0; data.size() < length; ++i) {
        auto block = distinctBlock(blockSize, bank, i);
        data.insert(data.end(), block.begin(), block.end());
    }
    data.resize(length);
    out.insert(out.end(), data.begin(), data.end());
    append(out, "<T4 " + tag + " " + std::to_string(bank));
}
}  // namespace

Bytes distinctBlock(std::size_t size, int bank, int index) {
    Bytes b(size);
    for (std::size_t i = 0; i < size; ++i)
        b[i] = static_cast<std::uint8_t>((i * 7 + static_cast<std::size_t>(index) * 3) % 59);
    if (size > 0) b[0] = static_cast<std::uint8_t>(bank);
    if (size > 1) b[1] = static_cast<std::uint8_t>(index);
    return b;
}

Bytes makeFactoryText(std::size_t programSectionLength, std::size_t comboSectionLength) {
    Bytes out;
    append(out, "Doviz  Data >");
    for (int bank = 0; bank < 4; ++bank) appendSection(out, "PrgBnk", bank, 400, programSectionLength);
    appendSection(out, "CmbBnk", 0, 1024, comboSectionLength);
    append(out, "< Doviz  Data");
    return out;
}

}  // namespace vx::test
