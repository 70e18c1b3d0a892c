#pragma once

#include "engine/sprite/Color.h"

#include <cstddef>
#include <memory>
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Camera;
class Canvas;
class CanvasPainter;
class RenderView;
class SpriteRenderer;
class SpriteStateView;
class SpriteTextures;
class TextMesh;
class TextRenderer;

// Draws a frame into a picture of the screen's size: the clear colour, then the world through the main camera
// (sprites by sorting layer, then order in layer, then the order they were made in), then the screen canvases on
// top by their sorting order. Present then shows the picture in the window, scaled to fit.
//
// A sprite is drawn from its image file when the asset catalogue has a "Sprite" entry for its key whose file is
// there, or an "ArtSprite" drawn by scripts/make-art; the image is loaded in the background on first sight and the
// placeholder stands in until it is ready. A strip of frames plays by game time, and a character shows its walking
// or its animator state's picture (SpriteStateView). Any other sprite is a placeholder: a rounded square of one world
// unit in the key's colour with the key's short name.
// World canvases and text meshes sort in among the sprites by their own sorting layers and orders. A render view on
// a canvas shows the sprites and text meshes of its layers through its own camera, inside its rectangle.
class Renderer {
public:
    Renderer(SDL_Renderer* renderer, TextRenderer& text);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the frame; the picture stays in the render target until the next frame.
    void DrawFrame();
    // Shows the last frame in the window, centred and scaled to fit, with black bars where the shapes differ.
    void Present();

    // The picture of the last frame and its size.
    SDL_Texture* Target() const { return _target; }
    int TargetWidth() const { return _targetWidth; }
    int TargetHeight() const { return _targetHeight; }
    SDL_Renderer* sdlRenderer() const { return _renderer; }

    // The scaled copies of interface pictures kept now (tests).
    std::size_t ScaledCopies() const;

    Color ClearColor() const { return _clearColor; }
    void SetClearColor(Color color) { _clearColor = color; }

    // The sprites of the world in the order they are drawn (first is backmost): enabled renderers with a key on
    // active objects, by sorting layer value, then order in layer, with ties kept in creation order.
    static std::vector<SpriteRenderer*> SpritesInDrawOrder();

    // Everything drawn in the world pass, back to front: sprites, world canvases and text meshes together, by
    // sorting layer value, then order in layer; ties keep sprites first, then canvases, then text meshes, each in
    // creation order.
    struct WorldItem {
        const SpriteRenderer* sprite = nullptr;
        const Canvas* canvas = nullptr;
        const TextMesh* textMesh = nullptr;
    };
    static std::vector<WorldItem> WorldInDrawOrder();

private:
    bool EnsureTarget();
    void DrawWorld();
    void DrawRenderView(const RenderView& view, const SDL_Rect& clip);
    void DrawSprite(const SpriteRenderer& sprite, const Camera& camera);

    SDL_Renderer* _renderer;
    TextRenderer& _text;
    std::unique_ptr<SpriteTextures> _textures;
    std::unique_ptr<CanvasPainter> _painter;
    std::unique_ptr<SpriteStateView> _states;
    SDL_Texture* _target = nullptr;
    int _targetWidth = 0;
    int _targetHeight = 0;
    Color _clearColor{0.18f, 0.20f, 0.23f, 1.0f};
};

} // namespace engine
