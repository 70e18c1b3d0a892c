/*
 * Records each address and reports success, so callers proceed as if it opened.
 */
#include "engine/web/NullUrlOpener.h"

#include "engine/log/Log.h"

namespace engine {

bool NullUrlOpener::OpenUrl(const std::string& url) {
    Log::Info("UrlOpener: no browser in this run; not opened: " + url);
    _opened.push_back(url);
    return true;
}

} // namespace engine
