#pragma once

#include "engine/web/IUrlOpener.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The process-wide door to the system's URL opener. Only whole http and https addresses pass: another scheme (a
// file, a custom handler), an address without a host, or one with spaces or control characters is refused and
// logged, as is an open the system refused.
class UrlOpener {
public:
    // True when the address was handed on and the opener took it.
    static bool Open(std::string_view url);
    static bool IsAllowed(std::string_view url);

    static IUrlOpener& Current();
    // None puts a fresh NullUrlOpener back.
    static void SetOpener(std::shared_ptr<IUrlOpener> opener);
};

} // namespace engine
