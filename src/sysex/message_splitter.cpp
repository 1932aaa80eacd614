/*
 * Wraps the templated splitter for callers that collect pieces in vectors, and for the live filter
 * and the file reader.
 */
#include "sysex/message_splitter.h"

namespace vx {

void MessageSplitter::clear() {
    pending_.clear();
    need_ = 0;
    sysex_ = false;
}

void MessageSplitter::split(const Bytes& bytes, std::vector<Piece>& out) {
    split(bytes.data(), bytes.size(), [&](Piece&& piece) { out.push_back(std::move(piece)); });
}

void MessageSplitter::finish(std::vector<Piece>& out) {
    finish([&](Piece&& piece) { out.push_back(std::move(piece)); });
}

void MessageSplitter::feed(const Bytes& bytes, std::vector<Bytes>& out) {
    split(bytes.data(), bytes.size(), [&](Piece&& piece) {
        if (piece.kind != PieceKind::DamagedSysex) out.push_back(std::move(piece.bytes));
    });
}

namespace Sysex {

std::vector<Piece> splitFile(const Bytes& data) {
    std::vector<Piece> pieces;
    // With no cap, a large dump in a file is kept whole rather than cut off at `kMaxMessageBytes`.
    MessageSplitter splitter(kNoCap);
    auto keep = [&](Piece&& piece) {
        if (piece.kind == PieceKind::Sysex || piece.kind == PieceKind::DamagedSysex) pieces.push_back(std::move(piece));
    };
    splitter.split(data.data(), data.size(), keep);
    // `finish` turns a SysEx still open at the end of the file into a damaged piece, which `keep`
    // then retains.
    splitter.finish(keep);
    return pieces;
}

}  // namespace Sysex

}  // namespace vx
