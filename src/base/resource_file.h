#pragma once
// A file of the resources folder shipped with the editor, read whole at the
// first call and kept for the run.
#include "base/midi_backend.h"

namespace vx {

class ResourceFile {
public:
    explicit constexpr ResourceFile(const char* fileName) : fileName_(fileName) {}

    // The file's bytes, untouched. The first call reads the file; every later
    // call answers what it read, even when the file has changed or gone since,
    // and even when the first read found nothing.
    const Bytes& bytes();

    // Tests: forget the cached bytes, or supply them without a file.
    void reset();
    void inject(Bytes bytes);

private:
    const char* fileName_;
    bool loaded_ = false;
    Bytes permaText_;
};

}  // namespace vx
