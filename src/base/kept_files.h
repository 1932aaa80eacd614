#pragma once
// Data files that did not load and stay where they are: a link (it stays a
// link, and the file it leads to is the musician's), or a file the folder
// would not let be moved aside. No save of the run writes one; what the run
// changed in its place is named at the quit.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vx::KeptFiles {

// Keeps the file for the rest of the run (moveAsideUnreadable does, for a
// file it could not move).
void keep(const std::filesystem::path& file);
bool isKept(const std::filesystem::path& file);

// What the save of a kept file would write right after its failed load, the
// state the run starts from: a later save of the same bytes changed nothing.
// Without it, any save of the file counts as a change. Nothing for a file not kept.
void loadedAs(const std::filesystem::path& file, std::vector<std::uint8_t> bytes);

// Every save of a data file asks first: true when the file is kept, and then
// the save writes nothing and succeeds; whether `bytes` differ from what the
// load left is noted for the quit.
bool holdBack(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

// One line for each kept file whose last held-back save would have changed
// it: "<file> was left as it was, so this run's changes to it are not saved."
std::vector<std::string> unsavedChanges();

void reset();

}  // namespace vx::KeptFiles
