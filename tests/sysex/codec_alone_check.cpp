// Links the codec and nothing else: packing, a dump builder, a record filled
// from the dump, and a record with no editor modules installed. Exits 1 with
// the failed checks named.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "records/t4_combo.h"
#include "records/t4_program.h"
#include "sysex/dump_message.h"
#include "sysex/message_splitter.h"
#include "sysex/vuv_zip.h"
#include "sysex/zzzzz.h"

namespace {

// Failures so far; main turns a non-zero count into exit code 1.
int failures = 0;

// Prints and counts rather than stopping, so every check runs and each failed one is named.
void check(bool ok, const char* what) {
    if (ok) return;
    std::printf("failed: %s\n", what);
    ++failures;
}

// n bytes of (i * 37 + 11) cut to 8 bits: byte 0 is 11, byte 1 is 48, byte 7 is 270 - 256 = 14;
// neighbours differ, so moved bytes show.
vx::Bytes block(std::size_t n) {
    vx::Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 37 + 11);
    return b;
}

}  // namespace

int main() {
    using namespace vx;
    const Bytes combo = block(1024);
    const Bytes packed = VUV_Zip::PackData(combo);
    // 1024 bytes pack into 147 more than they hold.
    check(packed.size() == 1171, "a combo block packs into 1171 bytes");
    check(VUV_Zip::UnPackData(packed) == combo, "and unpacks into the same block");

    T4_Combo record;
    record.SetData(combo);
    const Bytes dump = ZZZZZ::Format_Doviz_Combo(record, 0, 5);
    // 1177 = 4 header bytes with command 0x22 at index 3, the combo number 5 at index 4, the 1171
    // packed bytes and the closing F7.
    check(dump.size() == 1177 && dump[3] == 0x22 && dump[4] == 5 && dump.back() == 0xF7, "Combo Data is built");

    MessageSplitter splitter;
    std::vector<Bytes> messages;
    // Three bytes per feed; 1177 = 392 * 3 + 1, so min() cuts the last piece to the lone F7.
    for (std::size_t at = 0; at < dump.size(); at += 3)
        splitter.feed(Bytes(dump.begin() + static_cast<std::ptrdiff_t>(at),
                            dump.begin() + static_cast<std::ptrdiff_t>(std::min(at + 3, dump.size()))),
                      messages);
    check(messages.size() == 1 && messages[0] == dump, "the dump in 3-byte packets comes out whole");

    T4_Combo received;
    // With no message an empty dump is unpacked, so indexing messages[0] is avoided and the check
    // below fails on OK().
    received.UnPackR(messages.empty() ? Bytes{} : messages[0]);
    check(received.OK() && *received.Data == combo, "the received dump fills a record with the block");

    check(Sysex::requestMessage(0x05, 2, 7) == Bytes({0xF0, 0x01, 0x26, 0x05, 2, 7, 0xF7}), "Request Program");

    // Nothing of the editor installed: no labels, no factory sound.
    T4_Program program;
    // With no labels or factory sound loaded the initial program must still come out neutral: byte
    // 0 zero and no name or category.
    program.INITIALIZE();
    check(program.OK() && program.GetData()[0] == 0 && program.NameTrim().empty(), "a neutral initial program");
    check(program.Category().empty(), "no category label");

    if (failures == 0) std::printf("the codec stands alone\n");
    return failures == 0 ? 0 : 1;
}
