#pragma once
// One rule for cutting bytes into MIDI messages, for every byte that enters
// the program: what RtMidi delivers, the intake's packets and whole files.
//
// What RtMidi hands over as one received message is not always one MIDI
// message: after a SysEx that never got its F7, RtMidi's JACK and ALSA inputs
// append every following event to it until one ends in F7, real-time bytes
// included. Files hold dumps cut off by a failed transfer the same way. So a
// status byte other than real time ends an open SysEx as damaged, a real-time
// byte stands alone wherever it is (the SysEx goes on without it), and data
// bytes with no status before them are dropped. Running status is not taken
// (the instrument does not use it).
//
// Every piece is reported with its kind and the stream offset of its first
// byte. Real-time bytes taken out of a SysEx make its bytes not always one
// contiguous range of the stream, so a piece carries its own bytes. One pass,
// no global state: one instance per input (the live road calls it on RtMidi's
// input thread).
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "sysex/bytes.h"
#include "sysex/sysex_catalogue.h"

namespace vx {

namespace Sysex {

// Bytes in the MIDI message that begins with this status; 0 for none (data
// bytes, and F0, F4, F5, F7, which have no length of their own).
constexpr std::size_t messageLength(std::uint8_t status) {
    if (status < 0x80) return 0;
    if (status < 0xC0) return 3;  // note off/on, poly pressure, controller
    if (status < 0xE0) return 2;  // program change, channel pressure
    if (status < 0xF0) return 3;  // pitch bend
    switch (status) {
        case 0xF1:  // time code quarter frame
        case 0xF3:  // song select
            return 2;
        case 0xF2:  // song position
            return 3;
        case 0xF6:  // tune request
            return 1;
        default:
            return status >= 0xF8 ? 1 : 0;
    }
}

inline constexpr bool isRealTime(std::uint8_t b) { return b >= 0xF8; }

// A splitter without a size cap: files, whose reader already bounds the size.
inline constexpr std::size_t kNoCap = std::numeric_limits<std::size_t>::max();

}  // namespace Sysex

enum class PieceKind {
    Sysex,         // a whole message F0 ... F7
    DamagedSysex,  // an F0 run cut off by a status byte, the size cap or the end of the data
    Channel,       // a channel or system-common message of its own length
    RealTime,      // one byte F8-FF
};

struct Piece {
    PieceKind kind = PieceKind::Sysex;
    std::uint64_t offset = 0;  // in the stream, of the piece's first byte
    Bytes bytes;
    bool operator==(const Piece&) const = default;
};

class MessageSplitter {
public:
    // `cap`: the longest SysEx kept, F0 and F7 included; a longer one is cut
    // off as damaged at the cap and its remaining data bytes are dropped. The
    // live input keeps the codec's message cap.
    MessageSplitter() = default;
    explicit MessageSplitter(std::size_t cap) : cap_(cap < 2 ? 2 : cap) {}

    // Calls onPiece(Piece&&) with each piece `data` ends; an unfinished one is
    // kept for the next call. The splitter is left between messages before
    // each call, so a handler that throws leaves nothing half-open (the rest
    // of the data is then not read).
    template <class OnPiece>
    void split(const std::uint8_t* data, std::size_t size, OnPiece&& onPiece);
    void split(const Bytes& bytes, std::vector<Piece>& out);

    // The end of the data: a SysEx still open becomes a damaged piece, an
    // unfinished channel message is dropped.
    template <class OnPiece>
    void finish(OnPiece&& onPiece);
    void finish(std::vector<Piece>& out);

    // The live filter: appends each whole message found in `bytes` to `out`
    // (SysEx, channel, real time); damaged pieces are dropped.
    void feed(const Bytes& bytes, std::vector<Bytes>& out);

    // Forgets an unfinished message.
    void clear();
    bool inSysex() const { return sysex_; }
    // Bytes fed so far: the offset the next byte gets.
    std::uint64_t offset() const { return offset_; }

private:
    template <class OnPiece>
    void handOver(PieceKind kind, OnPiece& onPiece);

    Bytes pending_;
    std::uint64_t start_ = 0;  // offset of pending_'s first byte
    std::uint64_t offset_ = 0;
    std::size_t need_ = 0;  // length of the channel message in pending_
    bool sysex_ = false;
    std::size_t cap_ = Sysex::kMaxMessageBytes;
};

template <class OnPiece>
void MessageSplitter::handOver(PieceKind kind, OnPiece& onPiece) {
    Piece piece{kind, start_, std::move(pending_)};
    clear();
    onPiece(std::move(piece));
}

template <class OnPiece>
void MessageSplitter::split(const std::uint8_t* data, std::size_t size, OnPiece&& onPiece) {
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t b = data[i];
        const std::uint64_t at = offset_++;
        if (Sysex::isRealTime(b)) {
            onPiece(Piece{PieceKind::RealTime, at, Bytes{b}});
            continue;
        }
        if (b < 0x80) {
            if (sysex_) {
                pending_.push_back(b);
                if (pending_.size() >= cap_) handOver(PieceKind::DamagedSysex, onPiece);  // no room for the F7
            } else if (need_ != 0) {
                pending_.push_back(b);
                if (pending_.size() == need_) handOver(PieceKind::Channel, onPiece);
            }
            continue;
        }
        if (b == Sysex::kEnd) {
            if (sysex_) {
                pending_.push_back(b);
                handOver(PieceKind::Sysex, onPiece);
            } else {
                clear();  // an F7 with no SysEx open ends nothing
            }
            continue;
        }
        if (sysex_) handOver(PieceKind::DamagedSysex, onPiece);
        clear();  // an unfinished channel message is dropped
        start_ = at;
        if (b == Sysex::kStart) {
            pending_.push_back(b);
            sysex_ = true;
            continue;
        }
        need_ = Sysex::messageLength(b);
        if (need_ == 1) {
            pending_.push_back(b);
            handOver(PieceKind::Channel, onPiece);
        } else if (need_ > 1) {
            pending_.push_back(b);
        }
    }
}

template <class OnPiece>
void MessageSplitter::finish(OnPiece&& onPiece) {
    if (sysex_)
        handOver(PieceKind::DamagedSysex, onPiece);
    else
        clear();
}

namespace Sysex {

// The SysEx pieces of a whole file, whole and damaged, in data order, each
// with the offset of its F0. Channel messages, real-time bytes and stray bytes
// between messages are left out.
std::vector<Piece> splitFile(const Bytes& data);

}  // namespace Sysex

}  // namespace vx
