#pragma once

#include "engine/web/IUrlOpener.h"

#include <string>
#include <vector>

namespace engine {

// Opens nothing: it logs the address and keeps it, so headless runs and tests can see what would have opened.
class NullUrlOpener final : public IUrlOpener {
public:
    bool OpenUrl(const std::string& url) override;

    const std::vector<std::string>& Opened() const { return _opened; }

private:
    std::vector<std::string> _opened;
};

} // namespace engine
