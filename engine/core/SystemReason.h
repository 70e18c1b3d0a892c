#pragma once

#include <string>
#include <system_error>

namespace engine {

// The system's own words for why a file operation failed, as they read inside a message: "permission denied",
// "not a directory" (an abbreviation such as "I/O error" keeps its capitals).
class SystemReason {
public:
    static std::string Of(int err);
    static std::string Of(const std::error_code& error);
};

} // namespace engine
