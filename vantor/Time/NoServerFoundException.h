#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace Vantor::TimeUtility {

// The network-time client's error for a server name without addresses. It stays inside the client, which reports
// every failure to its caller as a result instead.
class NoServerFoundException : public std::runtime_error {
public:
    NoServerFoundException() : std::runtime_error("no server found") {}
    explicit NoServerFoundException(const std::string& message) : std::runtime_error(message) {}
    NoServerFoundException(const std::string& message, std::exception_ptr inner)
        : std::runtime_error(message), _inner(std::move(inner)) {}

    const std::exception_ptr& InnerException() const { return _inner; }

private:
    std::exception_ptr _inner;
};

} // namespace Vantor::TimeUtility
