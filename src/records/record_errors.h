#pragma once
// Errors of the records. Both end at the application's top level, which
// reports them and runs on.
#include <stdexcept>
#include <string>

namespace vx {

// An operation needed a record or block that is not there.
class MissingObjectError : public std::logic_error {
public:
    explicit MissingObjectError(const std::string& what = "missing object") : std::logic_error(what) {}
};

// A position beyond the end of a block that is shorter than its kind's size.
class OutOfBlockError : public std::out_of_range {
public:
    explicit OutOfBlockError(const std::string& what) : std::out_of_range(what) {}
};

}  // namespace vx
