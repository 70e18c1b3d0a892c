/*
 * Passes the address to SDL_OpenURL, turning a nonzero result into a warning and false.
 */
#include "engine/sdl/SdlUrlOpener.h"

#include "engine/log/Log.h"

#include <SDL.h>

namespace engine {

bool SdlUrlOpener::OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning(std::string("SdlUrlOpener: ") + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace engine
