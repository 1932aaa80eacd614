// The factory view of both phantom collections, and the shown bank exported
// as a SysEx bank file or dumped through the bank send window.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/factory_bank.h"
#include "files/atomic_file.h"
#include "params/declarations.h"
#include "support/factory_banks.h"
#include "support/file_size_limit.h"
#include "support/phantom_fixture.h"
#include "support/simulated_instrument.h"
#include "support/wire_messages.h"
#include "sysex/vuv_format.h"
#include "transfer/m_tran.h"

namespace vx {
namespace {

// Slot k's data message for instrument bank B (a combo message carries no bank).
Bytes toBankB(const T4_Program& r, long long k) { return VUV_Format::Format_Program_Set(r, 1, k); }
Bytes toBankB(const T4_Combo& r, long long k) { return VUV_Format::Format_Combo_Set(r, 1, k); }

template <class Collection>
class FactoryView : public test::PhantomFixture<Collection> {
protected:
    using Record = typename Collection::Record;
    using Fixture = test::PhantomFixture<Collection>;
    static constexpr bool kPrograms = std::is_same_v<Record, T4_Program>;

    void SetUp() override {
        Fixture::SetUp();
        _x_zevevurazu::inject(test::makeFactoryText());
        host.emplace(this->c);
        this->addBanks(2);
        host->open(this->c);
    }
    void TearDown() override {
        host.reset();
        _x_zevevurazu::reset();
        Fixture::TearDown();
    }
    // The fixture's record i of factory section n.
    static Bytes factory(int n, int i) { return test::distinctBlock(Fixture::kRecord, n, i); }
    std::vector<Bytes> shown() const {
        std::vector<Bytes> out;
        for (const auto& r : this->c.PHAN_P) out.push_back(r.GetData());
        return out;
    }
    std::optional<test::FakePhantomHost<Collection>> host;
};

TYPED_TEST_SUITE(FactoryView, test::PhantomKinds);

TYPED_TEST(FactoryView, EachFactoryBankIsCutIntoTheShownEntriesWithEntryZeroSelected) {
    auto& c = this->c;
    c.ACTIVE = false;
    const struct {
        long long n;
        int section;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.n);
        c.Change_FactoryList(k.n);
        const int section = TestFixture::kPrograms ? k.section : 0;
        for (int i = 0; i < 128; ++i) {
            ASSERT_EQ(c.PHAN_P[static_cast<std::size_t>(i)].GetData(), TestFixture::factory(section, i)) << i;
            char label[8];
            std::snprintf(label, sizeof label, "%03d", i);
            ASSERT_EQ(this->host->entries.shown(i, 0), label);
            ASSERT_EQ(this->host->entries.shown(i, 1), c.PHAN_P[static_cast<std::size_t>(i)].Name());
        }
        EXPECT_EQ(this->host->entries.selectedRows(), std::vector<long long>{0});
        EXPECT_EQ(c.phan_PROG, 0);
        EXPECT_EQ(c.phan_BANK, this->host->banks.selectedIndex());
    }
    // -1, and the busy flag: nothing changes.
    const auto before = this->shown();
    c.Change_FactoryList(-1);
    Declarations::GONOT = true;
    c.Change_FactoryList(1);
    Declarations::GONOT = false;
    EXPECT_EQ(this->shown(), before);
}

TYPED_TEST(FactoryView, AShortSectionGivesShortRecordsThatAreNeitherExportedNorDumped) {
    auto& c = this->c;
    const std::size_t bank = TestFixture::kPrograms ? 51200 : 131072;
    _x_zevevurazu::inject(TestFixture::kPrograms ? test::makeFactoryText(bank - 1000)
                                                 : test::makeFactoryText(51200, bank - 1000));
    c.ACTIVE = false;
    c.Change_FactoryList(0);
    const std::size_t record = TestFixture::Fixture::kRecord;
    const std::size_t whole = (bank - 1000) / record;
    for (std::size_t i = whole; i < 128; ++i) EXPECT_LT(c.PHAN_P[i].GetData().size(), record) << i;
    EXPECT_EQ(this->host->entries.shown(127, 1), "");
    c.menu_ExportBank(0);
    c.menu_MIDIDumpBanktoBank(0);
    EXPECT_EQ(this->dialogs.messages(),
              (std::vector<std::string>{"Program Bank not complete!", "Program Bank not complete!"}));
    EXPECT_FALSE(M_TRAN::window);
}

TYPED_TEST(FactoryView, TheExportWritesTheShownBankUnderTheSuggestedName) {
    auto& c = this->c;
    const bool programs = TestFixture::kPrograms;
    c.BANK_NAME[1] = "Pads 1.2";
    this->host->banks.selectRow(1);
    const long long item = programs ? 2 : 0;
    const auto target = this->folder.path() / "out.syx";
    this->dialogs.answerFile(target.string());
    c.menu_ExportBank(item);
    ASSERT_FALSE(this->dialogs.asked().empty());
    const auto& asked = this->dialogs.asked().back();
    EXPECT_EQ(asked.text, programs ? "Save Zezu4 Program Bank" : "Save Zezu4 Combo Bank");
    EXPECT_EQ(asked.suggested, programs ? "Pads 1 2 (C)" : "Pads 1 2 (A)");
    const auto file = readWholeFile(target);
    ASSERT_TRUE(file);
    const std::size_t length = programs ? 446 : 1177;
    ASSERT_EQ(file->size(), 128 * length);
    for (std::size_t k = 0; k < 128; ++k) {
        const auto* m = file->data() + k * length;
        EXPECT_EQ(m[0], 0xF0);
        EXPECT_EQ(m[3], programs ? 0x02 : 0x22);
        if (programs) {
            EXPECT_EQ(m[4], 2);
            EXPECT_EQ(m[5], k);
        } else {
            EXPECT_EQ(m[4], k);
        }
        EXPECT_EQ(m[length - 1], 0xF7);
    }
    // A failed write keeps the old file and says so once.
    {
        test::FileSizeLimit limit(1000);
        this->dialogs.answerFile(target.string());
        this->dialogs.clear();
        c.menu_ExportBank(item);
    }
    EXPECT_EQ(this->dialogs.messages().size(), 1u);
    EXPECT_EQ(readWholeFile(target), file);
}

TYPED_TEST(FactoryView, TheDumpSendsTheSnapshotTakenWhenItRan) {
    auto& c = this->c;
    test::SimulatedInstrument instrument(this->midi, this->clock);
    instrument.connectEditor();
    this->host->banks.selectRow(0);
    const auto snapshot = this->shown();
    this->dialogs.answer(0);
    c.menu_MIDIDumpBanktoBank(1);
    ASSERT_TRUE(M_TRAN::window);
    auto w = M_TRAN::window;
    w->StartCom_Click();
    // Changes after the start never reach the wire.
    this->host->banks.selectRow(1);
    c.ACTIVE = false;
    c.Change_FactoryList(2);
    for (int t = 0; t < 200000 && M_TRAN::window; ++t) this->clock.advance(1);
    EXPECT_FALSE(M_TRAN::window);
    const auto sent = test::sentMessages(this->midi);
    ASSERT_EQ(sent.size(), 128u);
    for (std::size_t k = 0; k < 128; ++k) {
        typename TestFixture::Record r;
        r.SetData(snapshot[k]);
        const Bytes expected = toBankB(r, static_cast<long long>(k));
        ASSERT_EQ(sent[k].bytes, expected) << k;
    }
    std::printf("dump wire time: %lld ms\n", static_cast<long long>(sent.back().end - sent.front().start));
}

}  // namespace
}  // namespace vx
