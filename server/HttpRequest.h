#pragma once

#include <map>
#include <string>

namespace PetalServer {

// One request as the handlers see it: the method, the percent-decoded path, the decoded query parameters (the first
// of a repeated name), the bearer header, the body and the peer's address.
struct HttpRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> params;
    std::string authorization;
    std::string body;
    std::string peer;
    // Set by the application while planning: what its handlers need to find again (the route, a category).
    const void* route = nullptr;
    std::string routeArgument;
    // Set when the access token was checked before the body was read.
    std::string accountId;
    bool admitted = false;
    // Set while it is handled on a network loop, where a handler that would read at length answers
    // HttpAnswer::Deferred() instead.
    bool onLoop = false;

    bool HasParam(const std::string& key) const { return params.count(key) > 0; }
};

} // namespace PetalServer
