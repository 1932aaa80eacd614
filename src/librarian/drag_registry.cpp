/*
 * Tracks the one live drag by id and turns a drag item into text and back. start hands out ids
 * from a counter that only grows, end clears the live id only for the drag that holds it, and
 * isLive lets a drop check its item against that id.
 */
#include "librarian/drag_registry.h"

#include <charconv>

namespace vx {
namespace {

// 0 means no drag is under way; g_last is the last id handed out.
std::int64_t g_live = 0;
std::int64_t g_last = 0;

}  // namespace

std::string encodeDragItem(const DragItem& item) {
    // For example, a program item with id 7 and text "x" gives "P\n7\nx".
    return std::string(item.kind == DragKind::Program ? "P" : "C") + "\n" + std::to_string(item.id) + "\n" + item.text;
}

std::optional<DragItem> decodeDragItem(const std::string& payload) {
    const auto first = payload.find('\n');
    if (first == std::string::npos) return std::nullopt;
    const auto second = payload.find('\n', first + 1);
    if (second == std::string::npos) return std::nullopt;
    DragItem item;
    const std::string kind = payload.substr(0, first);
    if (kind == "P")
        item.kind = DragKind::Program;
    else if (kind == "C")
        item.kind = DragKind::Combo;
    else
        return std::nullopt;
    const char* begin = payload.data() + first + 1;
    const char* stop = payload.data() + second;
    const auto [end, error] = std::from_chars(begin, stop, item.id);
    // A missing, non-numeric, trailing-garbage or non-positive id fails, so id 0 never decodes.
    if (error != std::errc() || end != stop || item.id <= 0) return std::nullopt;
    item.text = payload.substr(second + 1);
    return item;
}

namespace DragRegistry {

std::int64_t start() {
    g_live = ++g_last;
    return g_live;
}

void end(std::int64_t id) {
    if (id != 0 && id == g_live) g_live = 0;
}

std::int64_t live() { return g_live; }

bool isLive(std::int64_t id) { return id != 0 && id == g_live; }

// Ids keep growing across resets, so an id from before a reset stays stale.
void reset() { g_live = 0; }

}  // namespace DragRegistry
}  // namespace vx
