/*
 * Reads one resource file at most once per load cycle: bytes() fills the cache on its first call,
 * reset() reopens the cycle, and inject() fills the cache without a file.
 */
#include "base/resource_file.h"

#include "base/atomic_file.h"
#include "base/paths.h"

namespace vx {

const Bytes& ResourceFile::bytes() {
    if (loaded_) return permaText_;
    loaded_ = true;  // a read that finds nothing is not tried again
    const auto folder = resourcesFolder();
    if (folder.empty()) return permaText_;
    if (auto read = readWholeFile(folder / fileName_)) permaText_ = std::move(*read);
    return permaText_;
}

void ResourceFile::reset() {
    loaded_ = false;
    permaText_.clear();
}

void ResourceFile::inject(Bytes bytes) {
    loaded_ = true;
    permaText_ = std::move(bytes);
}

}  // namespace vx
