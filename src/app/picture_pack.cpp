/*
 * Keeps the picture pack through a ResourceFile and cuts pieces from it at the fixed spans.
 */
#include "app/picture_pack.h"

#include "base/resource_file.h"

namespace vx {

namespace _x_tnapslpak {
namespace {
constinit ResourceFile file{kFileName};
}  // namespace

const Bytes& tnapslpak() { return file.bytes(); }
void reset() { file.reset(); }
void inject(Bytes bytes) { file.inject(std::move(bytes)); }

}  // namespace _x_tnapslpak

namespace PicturePack {

Bytes cut(Piece piece) {
    const Bytes& pack = _x_tnapslpak::tnapslpak();
    const Span s = span(piece);
    // The splash, for example, needs 1,042,668 + 461,526 = 1,504,194 bytes; a shorter pack gives
    // an empty piece.
    if (pack.size() < s.offset + s.length) return {};
    const auto first = pack.begin() + static_cast<std::ptrdiff_t>(s.offset);
    return Bytes(first, first + static_cast<std::ptrdiff_t>(s.length));
}

}  // namespace PicturePack
}  // namespace vx
