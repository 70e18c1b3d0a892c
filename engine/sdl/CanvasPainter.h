#pragma once

#include "engine/core/Vector2.h"
#include "engine/sdl/HiddenArea.h"
#include "engine/sdl/ScaledPictures.h"
#include "engine/sprite/Color.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;

namespace engine {

class Camera;
class Canvas;
class Graphic;
class Image;
class RenderView;
class Text;
class TextMesh;
class TextRenderer;
class SpriteTextures;

// Draws the widgets of a canvas and the world's text meshes. Every graphic is drawn where its rectangle is shown:
// through the canvas's camera for a world canvas, as it stands for a screen canvas, so rotation and scale come out
// as they are. Images are their sprite's picture, a plain rectangle of their colour without a sprite, or a
// placeholder (the key's colour in a rounded shape, named when nothing else is drawn on it); filled images show
// their part, radial sweeps included. Labels are drawn with their alignment, wrap, line spacing, best fit and
// truncation to their rectangle; outlines under their graphic. A render view's rectangle is filled with its colour
// and handed, with the clip that keeps its picture inside it, to the view drawer, which draws the world in it.
class CanvasPainter {
public:
    using ViewDrawer = std::function<void(const RenderView& view, const SDL_Rect& clip)>;

    CanvasPainter(SDL_Renderer* renderer, TextRenderer& text, SpriteTextures& textures);

    void SetViewDrawer(ViewDrawer drawer) { _drawView = std::move(drawer); }

    void SetTargetHeight(int height) { _targetHeight = height; }
    // The area everything is kept inside (the camera's part of the screen for the world), in target pixels.
    void SetClip(int x, int y, int width, int height);
    void ClearClip() { _hasClip = false; }

    // Finds the largest rectangle that an upright opaque image of these screen canvases covers, and the largest of an
    // image drawn after that one; until such an image is reached, everything is drawn only outside its rectangle.
    // Cleared by ClearHiddenArea (at the end of every frame).
    // `graphics` holds each canvas's graphics in draw order, gathered once for the frame.
    void FindHiddenArea(const std::vector<Canvas*>& screenCanvases, const std::vector<std::vector<Graphic*>>& graphics);
    void ClearHiddenArea();
    HiddenArea& Hidden() { return _hidden; }

    void DrawCanvas(const Canvas& canvas);
    // Draws the canvas's graphics, already gathered in draw order.
    void DrawCanvas(const Canvas& canvas, const std::vector<Graphic*>& graphics);
    // Lets go of the scaled copies of pictures that were not drawn this frame.
    void EndFrame() { _scaled.EndFrame(); }
    ScaledPictures& Scaled() { return _scaled; }
    const ScaledPictures& Scaled() const { return _scaled; }
    void DrawTextMesh(const TextMesh& mesh, const Camera& camera);

    // The font size best fit gives a label for a box, in the label's units: the largest size from its minimum to
    // its maximum at which the text fits, else the minimum.
    int BestFitSize(const Text& text, float widthUnits, float heightUnits, float pixelsPerUnit);

private:
    void DrawGraphic(const Graphic& graphic, const Canvas& root, Vector2 offset, const Color* effectColor);
    void DrawImage(const Image& image, const Canvas& root, Vector2 offset, const Color* effectColor);
    void DrawText(const Text& text, const Canvas& root, Vector2 offset, const Color* effectColor);
    void DrawView(const RenderView& view);
    void ApplyClip();
    // Puts back a clip saved before a narrower one (whether there was one, and its rectangle).
    void RestoreClip(bool hadClip, const SDL_Rect& kept);
    // Narrows `rect` to the clip in force, if any; false when nothing of it is left.
    bool WithinClip(SDL_Rect& rect) const;
    // Narrows the clip to the rectangles of the masks (RectMask2D) above the graphic; false when nothing of it can
    // show.
    bool ClipToMasks(const Graphic& graphic, const Canvas& root);
    // The target rectangle inside which the image draws only opaque pixels, if it has one.
    bool OpaqueRect(const Image& image, const Canvas& root, HiddenArea::Box& out);

    SDL_Renderer* _renderer;
    TextRenderer& _text;
    SpriteTextures& _textures;
    int _targetHeight = 0;
    bool _hasClip = false;
    int _clipX = 0, _clipY = 0, _clipWidth = 0, _clipHeight = 0;
    std::unordered_map<std::string, int> _bestFit;
    ViewDrawer _drawView;
    HiddenArea _hidden;
    const Graphic* _hiddenBy[HiddenArea::MaxAreas] = {};
    ScaledPictures _scaled;
};

} // namespace engine
