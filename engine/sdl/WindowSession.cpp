/*
 * Ties an SDL window, its renderer, sound and link opening to the runtime's frame loop while a
 * session runs. Start opens the window first, because the renderer is built on it, and adds the
 * hooks last; Stop works from the hooks back to the window. In between, the hooks pump events and
 * draw, and both passes do nothing while the session is not running.
 */
#include "engine/sdl/WindowSession.h"

#include "engine/audio/AudioSystem.h"
#include "engine/sdl/Renderer.h"
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlUrlOpener.h"
#include "engine/sdl/TextRenderer.h"
#include "engine/sprite/SpriteAssetLoaders.h"
#include "engine/time/Runtime.h"
#include "engine/web/UrlOpener.h"

#include <SDL.h>

namespace engine {

WindowSession::WindowSession() : _text(std::make_unique<TextRenderer>()) {}

WindowSession::~WindowSession() {
    // Does nothing after an explicit Stop; otherwise it removes the hooks, whose lambdas hold this
    // object's address.
    Stop();
}

bool WindowSession::Start(const WindowSessionOptions& options) {
    if (_running)
        return true;
    _options = options;
    _screenshotWritten = false;
    _framesDrawn = 0;
    if (!_window.Open(options.window))
        return false;
    _text->Open();
    _renderer = std::make_unique<Renderer>(_window.sdlRenderer(), *_text);
    // Sprites with image files come through the catalogue's "Sprite" loader.
    RegisterSpriteAssetLoaders();
    if (options.audio) {
        auto audio = std::make_shared<SdlAudioBackend>();
        // _audio is set only once the device has opened, so Stop leaves the audio system alone
        // when this session gave it no backend.
        if (audio->Open()) {
            _audio = audio;
            AudioSystem::SetBackend(_audio);
        }
    }
    if (options.openUrls) {
        _urlOpener = std::make_shared<SdlUrlOpener>();
        UrlOpener::SetOpener(_urlOpener);
    }
    _beginHook = Runtime::AddHook(Runtime::Hook::BeginFrame, [this] { BeginFrame(); });
    if (options.drawEveryFrame)
        _renderHook = Runtime::AddHook(Runtime::Hook::Render, [this] { RenderFrame(); });
    _running = true;
    return true;
}

void WindowSession::Stop() {
    if (!_running)
        return;
    Runtime::RemoveHook(_beginHook);
    Runtime::RemoveHook(_renderHook);
    _beginHook = _renderHook = 0;
    if (_audio) {
        // Another backend may have been set since Start; it stays, and only this session's own is
        // taken out.
        if (&AudioSystem::Backend() == _audio.get())
            AudioSystem::SetBackend(nullptr);
        _audio->Close();
        _audio.reset();
    }
    if (_urlOpener) {
        if (&UrlOpener::Current() == _urlOpener.get())
            UrlOpener::SetOpener(nullptr);
        _urlOpener.reset();
    }
    // The renderer was built from the window's SDL renderer and a reference to the text, so it
    // goes before either is closed.
    _renderer.reset();
    _text->Close();
    _window.Close();
    _running = false;
}

void WindowSession::BeginFrame() {
    if (_running)
        _window.PumpEvents();
}

void WindowSession::RenderFrame() {
    if (!_running || !_renderer)
        return;
    _renderer->DrawFrame();
    ++_framesDrawn;
    // The count has just been raised, so screenshotFrame 1 means the first frame and the default 0
    // matches none.
    if (!_options.screenshotPath.empty() && _framesDrawn == _options.screenshotFrame)
        _screenshotWritten = SaveScreenshot(_options.screenshotPath);
    // In memory nothing is shown, so the copy into the window is skipped; the drawing queued for the frame is still
    // carried out, or it would pile up for the whole run and be replayed when the window closes.
    if (!_window.IsOffscreen())
        _renderer->Present();
    else
        SDL_RenderFlush(_window.sdlRenderer());
}

bool WindowSession::SaveScreenshot(const std::string& path) {
    return _renderer && Screenshot::Save(*_renderer, path);
}

} // namespace engine
