#pragma once
// The editor's own drags: one live drag at a time, known by an id handed out
// when it starts and cleared when it ends, and the drag item that carries the
// id between lists. A drop is taken only from the live drag, so a stale or
// foreign drop can never replay records of an earlier drag.
#include <cstdint>
#include <optional>
#include <string>

namespace vx {

enum class DragKind { Program, Combo };

struct DragItem {
    std::string text;  // names the list the drag came from
    DragKind kind = DragKind::Program;
    std::int64_t id = 0;
    bool operator==(const DragItem&) const = default;
};

// The MIME type of the editor's drags; no other type is taken.
inline constexpr const char* kDragMimeType = "application/x-vexaloom-drag";

// The payload of the MIME type: "P" or "C", the id and the text, one a line.
std::string encodeDragItem(const DragItem& item);
// Nothing for a payload that is not one of ours (wrong kind letter, an id
// that is not a positive number, a missing line).
std::optional<DragItem> decodeDragItem(const std::string& payload);

namespace DragRegistry {

// Starts a new live drag (ending any other) and answers its id.
std::int64_t start();
// Ends the drag with this id; another id changes nothing.
void end(std::int64_t id);
// The live drag's id, 0 when none.
std::int64_t live();
bool isLive(std::int64_t id);

void reset();

}  // namespace DragRegistry
}  // namespace vx
