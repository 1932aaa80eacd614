// One file reader's fuzz target: VX_READER names it (fuzz/file_reader_fuzz.h).
#include "file_reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return vx::fuzz::readFile(vx::fuzz::VX_READER, data, size);
}
