/*
 * Draws each frame into an off-screen picture of the screen's size, which Present later copies to
 * the window. DrawFrame collects the overlay canvases, finds what they cover, draws the world seen
 * by the main camera and then the canvases on top. The world is one sorted list of sprites, world
 * canvases and text meshes, and render views inside canvases draw from that same list through
 * their own cameras. Sprites are drawn here, while canvases and text meshes go to the painter. The
 * painter's hidden area is shared by these steps and is valid only within one DrawFrame.
 */
#include "engine/sdl/Renderer.h"

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/sdl/CanvasPainter.h"
#include "engine/sdl/DrawQuad.h"
#include "engine/sdl/PlaceholderStyle.h"
#include "engine/sdl/ScaledPictures.h"
#include "engine/sdl/ScreenMapping.h"
#include "engine/sdl/SpriteStateView.h"
#include "engine/sdl/SpriteTextures.h"
#include "engine/sdl/TextRenderer.h"
#include "engine/sprite/SortingLayers.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RenderView.h"
#include "engine/ui/TextMesh.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

namespace engine {
namespace {

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

} // namespace

// The text renderer is held by reference and must outlive this object. The painter receives the
// texture store by reference, so `_textures` has to be built before it.
Renderer::Renderer(SDL_Renderer* renderer, TextRenderer& text)
    : _renderer(renderer), _text(text), _textures(std::make_unique<SpriteTextures>(renderer)),
      _painter(std::make_unique<CanvasPainter>(renderer, text, *_textures)),
      _states(std::make_unique<SpriteStateView>()) {
    // The callback captures `this`, so it stays usable only while this object exists at the same
    // address.
    _painter->SetViewDrawer([this](const RenderView& view, const SDL_Rect& clip) { DrawRenderView(view, clip); });
}

Renderer::~Renderer() {
    // The painter goes before the textures it refers to. The SDL renderer is not owned here, and
    // it must still exist at this point because destroying it also frees its textures.
    _painter.reset();
    _states.reset();
    _textures.reset();
    if (_target)
        SDL_DestroyTexture(_target);
}

// The picture is kept until the screen size changes. After a failure `_target` is null, so the
// next frame tries again and Present shows nothing in the meantime.
bool Renderer::EnsureTarget() {
    const int w = Screen::width(), h = Screen::height();
    if (_target && w == _targetWidth && h == _targetHeight)
        return true;
    if (_target)
        SDL_DestroyTexture(_target);
    _target = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!_target) {
        Log::Error(
            Format("Renderer::DrawFrame: no {0} x {1} picture to draw into: {2}", w, h, std::string(SDL_GetError())));
        _targetWidth = _targetHeight = 0;
        return false;
    }
    _targetWidth = w;
    _targetHeight = h;
    return true;
}

void Renderer::DrawFrame() {
    if (!_renderer || !EnsureTarget())
        return;
    // Present leaves the window as the render target, so each frame has to select the picture
    // again.
    SDL_SetRenderTarget(_renderer, _target);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, Channel(_clearColor.r), Channel(_clearColor.g), Channel(_clearColor.b), 255);
    SDL_RenderClear(_renderer);
    _painter->SetTargetHeight(_targetHeight);

    std::vector<Canvas*> screenCanvases;
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder())
        if (canvas->renderMode() == Canvas::RenderMode::ScreenSpaceOverlay) {
            // Screen canvases follow the screen's size and safe area before they are drawn.
            canvas->Refresh();
            screenCanvases.push_back(canvas);
        }
    // Each canvas's graphics are gathered once: the search for hidden areas and the drawing both go through them.
    std::vector<std::vector<Graphic*>> screenGraphics;
    // Both lists share their index: entry i holds the graphics of canvas i. They are raw pointers
    // used until the last canvas is drawn, so those graphics must stay alive through the frame.
    screenGraphics.reserve(screenCanvases.size());
    for (Canvas* canvas : screenCanvases)
        screenGraphics.push_back(canvas->GraphicsInDrawOrder());

    // What the interface covers with opaque pixels is not drawn beneath it.
    _painter->Hidden().SetTargetSize(_targetWidth, _targetHeight);
    // The search has to precede DrawWorld, because sprites consult the hidden area at the moment
    // they are drawn.
    _painter->FindHiddenArea(screenCanvases, screenGraphics);
    DrawWorld();
    // DrawWorld may have left the painter clipped to the camera's rectangle; overlay canvases
    // cover the whole screen.
    _painter->ClearClip();
    for (size_t i = 0; i < screenCanvases.size(); ++i)
        _painter->DrawCanvas(*screenCanvases[i], screenGraphics[i]);
    // This frame's covered rectangles must not hide anything in the next one, where the interface
    // may have moved.
    _painter->ClearHiddenArea();
    SDL_RenderSetClipRect(_renderer, nullptr);
    _states->EndFrame();
    _painter->EndFrame();
    _text.EndFrame();
}

std::size_t Renderer::ScaledCopies() const {
    return _painter->Scaled().Count();
}

// The picture survives this call, so it can be presented again without drawing a new frame.
void Renderer::Present() {
    if (!_renderer || !_target)
        return;
    // The target must be reset before the output size is asked for, since SDL reports the size of
    // the current target when one is set.
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    // Clearing to black fills the part of the window that the fitted picture leaves free.
    SDL_RenderClear(_renderer);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(_renderer, &outW, &outH);
    const ScreenMapping box = ScreenMapping::Fit(outW, outH, _targetWidth, _targetHeight);
    const SDL_FRect dest{box.boxX, box.boxY, box.boxWidth, box.boxHeight};
    SDL_RenderCopyF(_renderer, _target, nullptr, &dest);
    SDL_RenderPresent(_renderer);
}

std::vector<SpriteRenderer*> Renderer::SpritesInDrawOrder() {
    std::vector<SpriteRenderer*> sprites;
    for (SpriteRenderer* s : FindObjectsOfType<SpriteRenderer>())
        if (s->enabled() && s->HasSprite())
            sprites.push_back(s);
    // A stable sort keeps sprites that tie in the order they were found, so they do not swap
    // places within one list.
    std::stable_sort(sprites.begin(), sprites.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        return SpriteRenderer::DrawsBefore(*a, *b);
    });
    return sprites;
}

// Each item has exactly one of its three pointers set, and the drawing code tests them to tell the
// kinds apart.
std::vector<Renderer::WorldItem> Renderer::WorldInDrawOrder() {
    struct Keyed {
        int layer;
        int order;
        WorldItem item;
    };
    std::vector<Keyed> keyed;
    for (SpriteRenderer* s : SpritesInDrawOrder())
        keyed.push_back({s->sortingLayerValue(), s->sortingOrder(), WorldItem{s, nullptr, nullptr}});
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder())
        if (c->renderMode() == Canvas::RenderMode::WorldSpace)
            keyed.push_back({SortingLayers::GetLayerValueFromID(c->sortingLayerID()), c->sortingOrder(),
                             WorldItem{nullptr, c, nullptr}});
    for (TextMesh* t : FindObjectsOfType<TextMesh>())
        if (t->enabled() && !t->text().empty())
            keyed.push_back({SortingLayers::GetLayerValueFromID(t->sortingLayerID()), t->sortingOrder(),
                             WorldItem{nullptr, nullptr, t}});
    // Equal keys keep the order of insertion: sprites, then canvases, then text meshes, with
    // sprites still in their own finer order. A canvas at layer 0, order 2 comes before a sprite
    // and a text at layer 0, order 5, and those two stay sprite first.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    std::vector<WorldItem> out;
    out.reserve(keyed.size());
    for (const Keyed& k : keyed)
        out.push_back(k.item);
    return out;
}

void Renderer::DrawWorld() {
    Camera* camera = Camera::Main();
    if (!camera)
        return;
    // The camera's rectangle counts y upward and SDL's clip downward, so its top edge is measured
    // from the target's height. On a target 1080 high, a rectangle at y 100 and 500 high ends at
    // 600, and the clip starts at 480.
    const Rect pixels = camera->pixelRect();
    const SDL_Rect clip{static_cast<int>(std::lround(pixels.x)),
                        static_cast<int>(std::lround(static_cast<float>(_targetHeight) - pixels.yMax())),
                        static_cast<int>(std::lround(pixels.width)), static_cast<int>(std::lround(pixels.height))};
    if (clip.w <= 0 || clip.h <= 0)
        return;
    // The painter is told the clip as well as SDL, which gets it again before every item because
    // drawing the previous one may have changed it.
    _painter->SetClip(clip.x, clip.y, clip.w, clip.h);
    for (const WorldItem& item : WorldInDrawOrder()) {
        SDL_RenderSetClipRect(_renderer, &clip);
        if (item.sprite)
            DrawSprite(*item.sprite, *camera);
        else if (item.canvas)
            _painter->DrawCanvas(*item.canvas);
        else if (item.textMesh)
            _painter->DrawTextMesh(*item.textMesh, *camera);
    }
}

// World canvases are left out: they are drawn through their own camera.
void Renderer::DrawRenderView(const RenderView& view, const SDL_Rect& clip) {
    const Camera* camera = view.camera();
    if (!camera || !camera->isActiveAndEnabled())
        return;
    // The camera must be fitted to the view before any point is projected through it.
    view.FitCamera();
    // The list is gathered and sorted anew for each view, so every extra view costs another pass
    // over the world.
    for (const WorldItem& item : WorldInDrawOrder()) {
        SDL_RenderSetClipRect(_renderer, &clip);
        if (item.sprite && view.Shows(item.sprite->gameObject().layer()))
            DrawSprite(*item.sprite, *camera);
        else if (item.textMesh && view.Shows(item.textMesh->gameObject().layer()))
            _painter->DrawTextMesh(*item.textMesh, *camera);
    }
}

// Projects the sprite's rectangle to target pixels, picks its texture range and draws it outside
// the hidden area. A sprite without a picture becomes a tinted rounded shape with its name on top.
void Renderer::DrawSprite(const SpriteRenderer& sprite, const Camera& camera) {
    const Color tint = sprite.color();
    if (tint.a <= 0.0f)
        return;
    const std::string key = _states->KeyFor(sprite);
    const SpriteTextures::Picture* picture = _textures->Find(key);
    // A key chosen by the sprite's state may have no picture, so the sprite's own key is tried
    // before falling back to a placeholder.
    if (!picture && key != sprite.sprite())
        picture = _textures->Find(sprite.sprite());

    float width = PlaceholderStyle::WorldSize, height = PlaceholderStyle::WorldSize;
    Vector2 pivot{0.5f, 0.5f};
    if (picture) {
        width = picture->worldSize.x;
        height = picture->worldSize.y;
        pivot = picture->pivot;
    }
    // The pivot is the local origin. A width of 2 with a pivot of 0.25 runs from -0.5 to 1.5.
    const float left = -pivot.x * width, right = (1.0f - pivot.x) * width;
    const float bottom = -pivot.y * height, top = (1.0f - pivot.y) * height;
    const Transform& transform = sprite.gameObject().transform();
    // Upper-left, upper-right, lower-right, lower-left: the order of the texture's corners.
    const std::array<Vector3, 4> corners{
        transform.TransformPoint({left, top, 0.0f}), transform.TransformPoint({right, top, 0.0f}),
        transform.TransformPoint({right, bottom, 0.0f}), transform.TransformPoint({left, bottom, 0.0f})};
    TargetQuad points{};
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vector3 screen = camera.WorldToScreenPoint(corners[i]);
        // Behind a perspective camera nothing is drawn.
        if (!camera.orthographic() && screen.z <= camera.nearClipPlane())
            return;
        points[i] = ScreenToTarget(screen.XY(), _targetHeight);
        minX = std::min(minX, points[i].x);
        maxX = std::max(maxX, points[i].x);
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    // The box around all four corners is tested, so a rotated sprite is skipped only when that
    // whole box is off the target.
    if (maxX < 0.0f || minX > static_cast<float>(_targetWidth) || maxY < 0.0f ||
        minY > static_cast<float>(_targetHeight))
        return;
    float u0 = 0.0f, u1 = 1.0f, v0 = 0.0f, v1 = 1.0f;
    if (picture && picture->frames > 1) {
        // Each object starts its loop at its own point, so a crowd does not step in lockstep.
        const double phase = static_cast<double>(sprite.gameObject().GetInstanceID() % 7u) * 0.37;
        std::tie(u0, u1) = picture->FrameRange(Time::TimeSeconds() + phase);
    }
    // Flipping swaps texture coordinates, not corners, so the picture mirrors inside its rectangle
    // even when the pivot is off centre. It comes after the frame is chosen, so an animated sprite
    // mirrors just that frame.
    if (sprite.flipX())
        std::swap(u0, u1);
    if (sprite.flipY())
        std::swap(v0, v1);
    const TargetQuad uvs{Vector2{u0, v0}, Vector2{u1, v0}, Vector2{u1, v1}, Vector2{u0, v1}};
    // The colour is taken from the sprite's own key, not the state's, so a placeholder keeps its
    // hue when its state changes.
    const Color color = picture ? tint : Color::Multiply(PlaceholderStyle::ColorForKey(sprite.sprite()), tint);
    SDL_Texture* texture = picture ? picture->texture : _textures->Rounded();
    // The box is widened to cover rounding, by at least one pixel past each edge. An extent of
    // 10.4 to 20.6 starts at 9 and is 11 + 3 = 14 wide, ending at 23.
    const HiddenArea::Box bounds{static_cast<int>(std::floor(minX)) - 1, static_cast<int>(std::floor(minY)) - 1,
                                 static_cast<int>(std::ceil(maxX - minX)) + 3,
                                 static_cast<int>(std::ceil(maxY - minY)) + 3};
    // An upright sprite showing its whole picture the right way round is copied from a picture scaled beforehand.
    SDL_Surface* pixels = picture ? picture->pixels : _textures->RoundedPixels();
    // Flipped sprites fail this test because their coordinates are swapped, and so does a frame
    // that covers only part of its texture.
    const bool whole = pixels && ScaledPictures::IsUpright(points[0], points[1], points[2], points[3]) && u0 == 0.0f &&
                       u1 == 1.0f && v0 == 0.0f && v1 == 1.0f;
    // This may run several times with different clips, so it must draw the same thing each time.
    // When the scaled copy cannot be drawn, the quad takes its place.
    _painter->Hidden().DrawOutside(_renderer, &bounds, [&] {
        if (!whole || !_painter->Scaled().Draw(pixels, points[0], points[2], color))
            DrawQuad(_renderer, texture, points, uvs, color);
    });

    if (!picture) {
        // The name sits on the square as it is shown: turned with it and no wider than it.
        const float side = Vector2::Distance(points[0], points[1]);
        const float tall = Vector2::Distance(points[1], points[2]);
        // Lengths are measured along the projected edges, so a rotated placeholder is judged by
        // its real size rather than its bounding box.
        const float across = std::min(side, tall);
        if (across < 24.0f)
            return; // too small to read: the colour alone tells the sprites apart
        TextBlock label;
        TextRun name;
        name.text = PlaceholderStyle::ShortName(sprite.sprite());
        name.color = PlaceholderStyle::LabelColor;
        label.runs.push_back(std::move(name));
        // A height of 100 gives a size of 16, while 40 would give 6.4 and is raised to 10.
        label.fontSize = std::clamp(tall * 0.16f, 10.0f, 40.0f);
        label.horizontal = TextHorizontal::Center;
        label.vertical = TextVertical::Middle;
        label.wrap = false;
        const float room = side * 0.9f;
        const float wide = _text.Measure(label, 0).x;
        // The size shrinks in proportion: 16 with a width of 120 and room for 90 becomes 12. It
        // stops at 8, so a very long name can still stick out.
        if (wide > room)
            label.fontSize = std::max(8.0f, label.fontSize * room / wide);
        const Vector2 centre = (points[0] + points[2]) * 0.5f;
        // The upper edge gives the angle, converted from radians to degrees. Since y points down
        // here, an edge from (0, 0) to (10, 10) gives 45, a clockwise turn on screen.
        const float angle = std::atan2(points[1].y - points[0].y, points[1].x - points[0].x) * 57.2957795f;
        // No bounds are passed because the name may reach past the shape. The sprite's alpha goes
        // along so the name fades with it.
        _painter->Hidden().DrawOutside(_renderer, nullptr, [&] {
            _text.Draw(_renderer, label, centre.x - side * 0.5f, centre.y - tall * 0.5f, side, tall, tint.a, angle);
        });
    }
}

} // namespace engine
