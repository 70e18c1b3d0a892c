#pragma once

#include "engine/sdl/Window.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Renderer;
class SdlAudioBackend;
class IUrlOpener;
class TextRenderer;

struct WindowSessionOptions {
    WindowOptions window;
    // Sound through the device; without it (or without a device) the sources stay silent.
    bool audio = true;
    // Links open in the desktop's browser; without it they only go to the log.
    bool openUrls = false;
    // A PNG of the frame numbered `screenshotFrame` (counting from 1) is written here once it is drawn.
    std::string screenshotPath;
    std::uint64_t screenshotFrame = 0;
    // Off: the frame loop only handles the window's events, and the owner draws with RenderFrame when it wants a
    // picture (a scripted run of hours of play keeps a few frames, and drawing every one would cost most of it).
    bool drawEveryFrame = true;
};

// The window put into the frame loop: at the beginning of every frame its events are handled (so input reaches the
// input system before it updates), and in the render pass the frame is drawn and shown. It also makes the device
// the audio system's backend (and, when asked, the desktop's browser the URL opener) while it runs.
class WindowSession {
public:
    WindowSession();
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // Opens the window and the text, and adds the frame loop hooks; false (logged) when the window cannot open.
    // A font or a sound device that is missing is logged and the session runs without it.
    bool Start(const WindowSessionOptions& options = {});
    // Removes the hooks, gives the audio system its silent backend back and closes the window.
    void Stop();
    bool IsRunning() const { return _running; }

    // The frame loop's two passes; the hooks call them, and tests may call them directly.
    void BeginFrame();
    void RenderFrame();

    // Writes the last drawn frame.
    bool SaveScreenshot(const std::string& path);
    bool ScreenshotWritten() const { return _screenshotWritten; }
    std::uint64_t FramesDrawn() const { return _framesDrawn; }

    Window& GetWindow() { return _window; }
    Renderer* GetRenderer() { return _renderer.get(); }
    TextRenderer& Text() { return *_text; }
    // The sound device's backend, none when the session is silent.
    SdlAudioBackend* Audio() { return _audio.get(); }

private:
    WindowSessionOptions _options;
    Window _window;
    std::unique_ptr<TextRenderer> _text;
    std::unique_ptr<Renderer> _renderer;
    std::shared_ptr<SdlAudioBackend> _audio;
    std::shared_ptr<IUrlOpener> _urlOpener;
    int _beginHook = 0;
    int _renderHook = 0;
    bool _running = false;
    bool _screenshotWritten = false;
    std::uint64_t _framesDrawn = 0;
};

} // namespace engine
