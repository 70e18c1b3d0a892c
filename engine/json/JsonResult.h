#pragma once

#include <string>
#include <vector>

namespace engine {

// The outcome of reading JSON into a T.
template <typename T> struct JsonResult {
    // The value as read: fields whose keys were missing, null or wrong keep their defaults. Still filled in as far as
    // it went when the read failed, but only meant to be used when ok().
    T value{};
    // One line per problem, "path: what", e.g. "items[2].amount: expected integer, got string".
    std::vector<std::string> errors;
    // Set when the text is malformed, its top level has the wrong shape, or (strict mode) anything went wrong.
    bool failed = false;

    bool ok() const { return !failed; }
};

} // namespace engine
