#pragma once

#include "engine/sdl/InputBridge.h"
#include "engine/sdl/ScreenMapping.h"

#include <string>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

struct WindowOptions {
    std::string title = "Petal Town";
    // In window points: a phone held upright.
    int width = 540;
    int height = 1080;
    bool resizable = true;
};

// The game's one window and its drawing context. Its events drive the application: losing focus pauses the game
// (focus false, then pause true), regaining it resumes (pause false, then focus true), closing it quits. Mouse,
// touch and the back key go through the input bridge. The screen follows the window's drawable size until the game
// asks for a render size of its own (Screen::SetResolution); from then the picture is scaled into the window.
class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Whether a display can be reached: a video driver named in SDL_VIDEODRIVER (the offscreen one included), or an
    // X11 or Wayland display in the environment.
    static bool DisplayAvailable();
    // From now on windows open on the offscreen driver, which draws into memory (screenshots without a display).
    static void UseOffscreenDriver();

    // Starts the video system and opens the window with its drawing context; false (logged) when either fails.
    bool Open(const WindowOptions& options = {});
    void Close();
    bool IsOpen() const { return _window != nullptr; }

    // The video driver in use ("x11", "wayland", "offscreen", ...), empty when closed.
    std::string VideoDriver() const;
    // Drawing into memory only: nothing is shown.
    bool IsOffscreen() const;

    // Handles every event that is waiting. The frame loop runs this at the beginning of each frame.
    void PumpEvents();
    void HandleEvent(const SDL_Event& event);

    SDL_Window* sdlWindow() const { return _window; }
    SDL_Renderer* sdlRenderer() const { return _renderer; }
    InputBridge& Input() { return _input; }

    // The window's size in points and its drawing size in pixels (larger on high-density screens).
    int Width() const;
    int Height() const;
    int DrawableWidth() const;
    int DrawableHeight() const;
    // Where the screen's picture sits in the window, in window points.
    ScreenMapping PointMapping() const;

private:
    void FollowWindowSize();
    void SetFocused(bool focused);

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _videoStarted = false;
    InputBridge _input;
    // The screen size the window set last: while the screen still has it, nobody asked for another.
    int _followedWidth = 0;
    int _followedHeight = 0;
};

} // namespace engine
