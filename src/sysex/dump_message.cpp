/*
 * Builds the instrument's outgoing messages. `assemble` writes the F0 01 26 header, the command
 * byte, the fields, an optional packed block and F7. `buildMessage` and `buildDumpMessage` differ
 * only in whether a block is passed. `requestMessage` picks each request's field list by its
 * command byte.
 */
#include "sysex/dump_message.h"

#include <iterator>

#include "sysex/sysex_catalogue.h"
#include "sysex/vuv_zip.h"

namespace vx::Sysex {
namespace {

std::optional<Bytes> assemble(std::uint8_t command, std::initializer_list<long long> fields, const Bytes* block) {
    // Every field is checked before anything is built, so a rejected message leaves no half-built
    // vector; a field of 128 or -1 gives nothing.
    for (long long f : fields)
        if (!isDataByte(f)) return std::nullopt;
    Bytes m(std::begin(kHeader), std::end(kHeader));
    m.push_back(command);
    for (long long f : fields) m.push_back(static_cast<std::uint8_t>(f));
    if (block) {
        const Bytes packed = VUV_Zip::PackData(*block);
        m.insert(m.end(), packed.begin(), packed.end());
    }
    m.push_back(kEnd);
    return m;
}

}  // namespace

std::optional<Bytes> buildMessage(std::uint8_t command, std::initializer_list<long long> fields) {
    return assemble(command, fields, nullptr);
}

std::optional<Bytes> buildDumpMessage(std::uint8_t command, std::initializer_list<long long> fields,
                                      const Bytes& block) {
    return assemble(command, fields, &block);
}

std::optional<Bytes> requestMessage(long long command, long long first, long long second) {
    switch (command) {
        case kRequestProgram:
            return buildMessage(kRequestProgram, {first, second});
        case kRequestProgramEdit:
            return buildMessage(kRequestProgramEdit, {});
        case kRequestGlobals:
            return buildMessage(kRequestGlobals, {});
        case kRequestCombo:
            // Only `second` is checked. For example, `requestMessage(kRequestCombo, 500, 3)` still
            // gives F0 01 26 21 03 F7, because `first` is never passed on.
            return buildMessage(kRequestCombo, {second});
        case kProgramMode:
            return buildMessage(kProgramMode, {});
        case kComboMode:
            return buildMessage(kComboMode, {});
        case kRequestComboEdit:
            return buildMessage(kRequestComboEdit, {});
        default:
            return std::nullopt;
    }
}

}  // namespace vx::Sysex
