/*
 * Owns the SDL video system, one window and its renderer, and turns SDL events into application
 * focus, pause and quit calls or hands them to the input bridge. Open starts the video system,
 * then the window, then the renderer, and Close undoes them in reverse, also after an Open that
 * failed halfway. PumpEvents refreshes the input mapping before it drains the queue through
 * HandleEvent. Size changes reach the screen through FollowWindowSize, which gives way once the
 * game has picked its own resolution.
 */
#include "engine/sdl/Window.h"

#include "engine/camera/Screen.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/time/Application.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace engine {
namespace {

// A variable set to an empty string counts as unset, so DISPLAY="" does not pass for a display.
bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

bool IsMemoryDriver(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

} // namespace

Window::~Window() {
    Close();
}

bool Window::DisplayAvailable() {
    return EnvSet("SDL_VIDEODRIVER") || EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY");
}

// Has to run before Open, since SDL picks its driver when the video system starts.
void Window::UseOffscreenDriver() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}

bool Window::Open(const WindowOptions& options) {
    if (IsOpen())
        return true;
    // In memory the software renderer does all the drawing, so the offscreen driver is kept from loading the
    // system's EGL library: it is never used there, and loading it for nothing costs time and leaks in the driver.
    const char* hinted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const char* named = std::getenv("SDL_VIDEODRIVER");
    // A non-empty hint wins over the environment variable. Null becomes "" because a string_view
    // cannot be built from a null pointer.
    const std::string_view requested = hinted && *hinted ? hinted : (named ? named : "");
    if (requested == "offscreen" && !EnvSet("SDL_VIDEO_EGL_DRIVER"))
        setenv("SDL_VIDEO_EGL_DRIVER", "none", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(Format("Window::Open: the video system did not start: {0}", std::string(SDL_GetError())));
        return false;
    }
    // Set before anything else can fail, so that the Close calls below also shut the video system
    // down.
    _videoStarted = true;
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    // Each side falls back on its own: 800 by 0 opens as 800 by 1080.
    _window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width > 0 ? options.width : 540, options.height > 0 ? options.height : 1080, flags);
    if (!_window) {
        Log::Error(Format("Window::Open: the window could not be made: {0}", std::string(SDL_GetError())));
        Close();
        return false;
    }
    // In memory the software renderer draws exactly what a screenshot should hold, with no graphics driver between.
    const bool memory = IsMemoryDriver(VideoDriver());
    if (!memory)
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    // Reached with no renderer either for a memory driver or when the accelerated one could not be
    // made.
    if (!_renderer)
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!_renderer) {
        Log::Error(Format("Window::Open: no drawing context for the window: {0}", std::string(SDL_GetError())));
        Close();
        return false;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    // Zero means no size was followed yet, so a reopened window sets the screen size afresh.
    _followedWidth = 0;
    _followedHeight = 0;
    FollowWindowSize();
    return true;
}

// The renderer goes before its window and both before the video system. Cleared pointers and the
// flag make a repeated call release nothing twice and keep each quit paired with one successful
// start.
void Window::Close() {
    _input.CancelAllFingers();
    if (_renderer) {
        SDL_DestroyRenderer(_renderer);
        _renderer = nullptr;
    }
    if (_window) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    if (_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        _videoStarted = false;
    }
}

std::string Window::VideoDriver() const {
    if (!_videoStarted)
        return {};
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "";
}

bool Window::IsOffscreen() const {
    return IsMemoryDriver(VideoDriver());
}

int Window::Width() const {
    int w = 0, h = 0;
    if (_window)
        SDL_GetWindowSize(_window, &w, &h);
    return w;
}

int Window::Height() const {
    int w = 0, h = 0;
    if (_window)
        SDL_GetWindowSize(_window, &w, &h);
    return h;
}

int Window::DrawableWidth() const {
    int w = 0, h = 0;
    if (_renderer)
        SDL_GetRendererOutputSize(_renderer, &w, &h);
    return w;
}

int Window::DrawableHeight() const {
    int w = 0, h = 0;
    if (_renderer)
        SDL_GetRendererOutputSize(_renderer, &w, &h);
    return h;
}

// Uses points rather than drawable pixels because SDL reports mouse positions in points.
ScreenMapping Window::PointMapping() const {
    return ScreenMapping::Fit(Width(), Height(), Screen::width(), Screen::height());
}

void Window::FollowWindowSize() {
    const int w = DrawableWidth(), h = DrawableHeight();
    if (w < 1 || h < 1)
        return;
    // A screen size differing from the last one set here means the game chose its own. With 1080
    // by 2160 followed and the screen now at 720 by 1440, a resize leaves the screen alone and
    // renews only the mapping.
    const bool following =
        _followedWidth == 0 || (Screen::width() == _followedWidth && Screen::height() == _followedHeight);
    if (following) {
        Screen::SetSize(w, h);
        _followedWidth = w;
        _followedHeight = h;
    }
    _input.SetMapping(PointMapping());
}

// Leaving the app can bring both a focus-lost and a background event; the early return lets only
// the first one notify. Fingers are cancelled before the pause so that no touch stays held through
// it.
void Window::SetFocused(bool focused) {
    if (Application::IsFocused() == focused)
        return;
    if (!focused) {
        _input.CancelAllFingers();
        Application::NotifyFocus(false);
        Application::NotifyPause(true);
    } else {
        Application::NotifyPause(false);
        Application::NotifyFocus(true);
    }
}

void Window::PumpEvents() {
    if (!IsOpen())
        return;
    // The game may have changed its render size since the last frame.
    _input.SetMapping(PointMapping());
    _input.SyncTextInput();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event);
}

void Window::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        Application::Quit();
        return;
    case SDL_APP_WILLENTERBACKGROUND:
        SetFocused(false);
        return;
    case SDL_APP_DIDENTERFOREGROUND:
        SetFocused(true);
        return;
    case SDL_WINDOWEVENT:
        // Events of another window must not pause, resize or quit the game.
        if (_window && event.window.windowID != SDL_GetWindowID(_window))
            return;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SetFocused(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetFocused(true);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            Application::Quit();
            break;
        // SDL can send both events for one resize; the second run just sets the same size again.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            FollowWindowSize();
            break;
        default:
            break;
        }
        return;
    default:
        _input.HandleEvent(event);
        return;
    }
}

} // namespace engine
