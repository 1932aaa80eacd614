#pragma once
// Module state the records read, restored around each test.
#include <gtest/gtest.h>

#include "app/factory_bank.h"
#include "library/module_list.h"
#include "midi/midi_backend.h"
#include "params/parameter_module.h"
#include "sysex/vuv_zip.h"

namespace vx::test {

class RecordTest : public ::testing::Test {
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }
    static void resetAll() {
        Module_List::reset();
        Parameter_Module::reset();
        _x_zevevurazu::reset();
    }

    // A record holding its own copy of the bytes.
    template <class Record>
    static Record withBlock(const Bytes& b) {
        Record r;
        r.SetData(b);
        return r;
    }

    // A block of n bytes holding 0, 1, 2, ... modulo 251, so every moved byte shows.
    static Bytes counting(std::size_t n, std::uint8_t offset = 0) {
        Bytes b(n);
        for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>((i + offset) % 251);
        return b;
    }

    // A whole dump message: header, `fields` after the command, packed block, F7.
    static Bytes dumpMessage(std::uint8_t command, const Bytes& fields, const Bytes& block) {
        Bytes m{0xF0, 0x01, 0x26, command};
        m.insert(m.end(), fields.begin(), fields.end());
        const Bytes packed = VUV_Zip::PackData(block);
        m.insert(m.end(), packed.begin(), packed.end());
        m.push_back(0xF7);
        return m;
    }
};

}  // namespace vx::test
