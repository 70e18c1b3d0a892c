#pragma once

#include "engine/web/IUrlOpener.h"

namespace engine {

// The system's browser through SDL, which starts the desktop's opener (xdg-open) directly, without a shell.
class SdlUrlOpener final : public IUrlOpener {
public:
    bool OpenUrl(const std::string& url) override;
};

} // namespace engine
