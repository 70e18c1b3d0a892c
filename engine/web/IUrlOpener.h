#pragma once

#include <string>

namespace engine {

// The system's way to show a web page outside the game (a browser). The window layer has the real one; headless
// runs have NullUrlOpener; tests put in a fake that records the address.
class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;

    // Hands an address that UrlOpener has already checked to the system; false when the system refused it.
    virtual bool OpenUrl(const std::string& url) = 0;
};

} // namespace engine
