/*
 * Turns the graphics of a canvas and the world's text meshes into SDL drawing calls. A frame may
 * begin with FindHiddenArea, which picks up to two rectangles that opaque images will cover;
 * DrawCanvas lifts each one when it reaches the covering image. For each graphic, DrawCanvas
 * resets the clip, narrows it by the masks above, draws any outline copies and then the graphic
 * itself. Corners go from local space through the canvas or camera to target pixels, whose y grows
 * downwards. The clip members are shared scratch state: methods change them freely, and the
 * renderer follows only when ApplyClip runs.
 */
#include "engine/sdl/CanvasPainter.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/sdl/DrawQuad.h"
#include "engine/sdl/PlaceholderStyle.h"
#include "engine/sdl/RadialFill.h"
#include "engine/sdl/SpriteTextures.h"
#include "engine/sdl/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RenderView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

constexpr float kRadToDeg = 57.2957795f;
// The size a text mesh of font size 0 takes: the font's own.
constexpr int kTextMeshDefaultSize = 16;

// The anchor's number is read as a cell in rows of three: the remainder gives the column here and
// the quotient gives the row in VerticalOf. The value 5, for example, is column 2 and row 1, so
// Right and Middle.
TextHorizontal HorizontalOf(TextAnchor anchor) {
    switch (static_cast<int>(anchor) % 3) {
    case 1:
        return TextHorizontal::Center;
    case 2:
        return TextHorizontal::Right;
    default:
        return TextHorizontal::Left;
    }
}

TextVertical VerticalOf(TextAnchor anchor) {
    switch (static_cast<int>(anchor) / 3) {
    case 1:
        return TextVertical::Middle;
    case 2:
        return TextVertical::Bottom;
    default:
        return TextVertical::Top;
    }
}

// Inactive children do not count, so a placeholder whose children are all switched off still gets
// its name drawn by DrawImage.
bool HasChildGraphic(const GameObject& object) {
    for (const GameObject* child : object.Children())
        if (child->activeInHierarchy() && child->GetComponentInChildren<Graphic>())
            return true;
    return false;
}

// A box by its four target corners (lower-left, upper-left, upper-right, lower-right as shown): its centre, the
// lengths of its sides and its turn (clockwise degrees on screen).
struct Box {
    Vector2 centre;
    float width = 0.0f;
    float height = 0.0f;
    float angle = 0.0f;
};

// The midpoint of a diagonal is the centre however the quad is turned. The angle follows the lower
// edge from left to right: a lower-left at (0, 0) and a lower-right at (100, 100) give 45 degrees,
// which is clockwise because y grows downwards.
Box BoxOf(const TargetQuad& q) {
    Box b;
    b.centre = (q[0] + q[2]) * 0.5f;
    b.width = Vector2::Distance(q[0], q[3]);
    b.height = Vector2::Distance(q[0], q[1]);
    b.angle = std::atan2(q[3].y - q[0].y, q[3].x - q[0].x) * kRadToDeg;
    return b;
}

// Takes the extremes of all four corners, so a turned quad is covered as well.
HiddenArea::Box BoundsOf(const TargetQuad& q) {
    float left = q[0].x, right = q[0].x, top = q[0].y, bottom = q[0].y;
    for (const Vector2& p : q) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // One pixel more on every side: the renderer may round an edge outwards.
    const int x = static_cast<int>(std::floor(left)) - 1, y = static_cast<int>(std::floor(top)) - 1;
    // The size is counted from the already widened x and y. A quad from 10.2 to 20.6 gets x = 9
    // and width 21 + 1 - 9 = 13, so it reaches to 22.
    return HiddenArea::Box{x, y, static_cast<int>(std::ceil(right)) + 1 - x,
                           static_cast<int>(std::ceil(bottom)) + 1 - y};
}

// Whether the quad (lower-left, upper-left, upper-right, lower-right as shown) stands upright on the target and shows
// its texture whole, the right way round.
bool IsUprightWhole(const TargetQuad& q, const TargetQuad& uv) {
    // The texture coordinates come out of divisions in DrawImage, so they are compared with a
    // small tolerance rather than exactly.
    constexpr float kEdge = 1e-4f;
    // The corners are handed over starting from the upper-left and going clockwise, while the quad
    // itself starts at the lower-left.
    const bool upright = ScaledPictures::IsUpright(q[1], q[2], q[3], q[0]);
    auto near = [&](Vector2 p, float x, float y) { return std::fabs(p.x - x) < kEdge && std::fabs(p.y - y) < kEdge; };
    // v is 0 at the top of the picture, so the lower-left corner must carry (0, 1). A mirrored
    // picture, a partly filled one or the first frame of a strip fails here.
    return upright && near(uv[0], 0.0f, 1.0f) && near(uv[1], 0.0f, 0.0f) && near(uv[2], 1.0f, 0.0f) &&
           near(uv[3], 1.0f, 1.0f);
}

} // namespace

// The renderer, the text renderer and the textures are held without being owned, so they must
// outlive the painter.
CanvasPainter::CanvasPainter(SDL_Renderer* renderer, TextRenderer& text, SpriteTextures& textures)
    : _renderer(renderer), _text(text), _textures(textures), _scaled(renderer) {}

// Only records the rectangle. The renderer keeps its former clip until the next ApplyClip, which
// each public drawing method calls before it draws.
void CanvasPainter::SetClip(int x, int y, int width, int height) {
    _hasClip = true;
    _clipX = x;
    _clipY = y;
    _clipWidth = width;
    _clipHeight = height;
}

// Also passes the clip on to the renderer, unlike the places that put the members back by hand.
void CanvasPainter::RestoreClip(bool hadClip, const SDL_Rect& kept) {
    _hasClip = hadClip;
    _clipX = kept.x;
    _clipY = kept.y;
    _clipWidth = kept.w;
    _clipHeight = kept.h;
    ApplyClip();
}

// Without a clip the rectangle passes through unchanged, even an empty one, so a caller that needs
// a real area has to test its size as well.
bool CanvasPainter::WithinClip(SDL_Rect& rect) const {
    if (!_hasClip)
        return true;
    const SDL_Rect outer{_clipX, _clipY, _clipWidth, _clipHeight};
    SDL_Rect both{};
    if (!SDL_IntersectRect(&outer, &rect, &both))
        return false;
    // Written only on success; when nothing is left, the caller's rectangle keeps its old value.
    rect = both;
    return true;
}

void CanvasPainter::ApplyClip() {
    if (!_hasClip) {
        // A null rectangle switches clipping off in SDL.
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const SDL_Rect clip{_clipX, _clipY, _clipWidth, _clipHeight};
    SDL_RenderSetClipRect(_renderer, &clip);
}

// Starts at the parent, so a mask on the graphic's own object does not cut that graphic. Only the
// clip members change here, and on false they may already be narrowed by some of the masks.
// Callers therefore save the clip beforehand, put it back afterwards and call ApplyClip
// themselves.
bool CanvasPainter::ClipToMasks(const Graphic& graphic, const Canvas& root) {
    for (const GameObject* o = graphic.gameObject().Parent(); o != nullptr; o = o->Parent()) {
        const RectMask2D* mask = o->GetComponent<RectMask2D>();
        const RectTransform* rt = o->GetComponent<RectTransform>();
        if (mask == nullptr || !mask->isActiveAndEnabled() || rt == nullptr)
            continue;
        const Rect r = rt->rect();
        float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
        // Two opposite corners are enough for the extent of an upright mask; min and max sort
        // them, since up in local space is down on the target.
        for (const Vector2 corner : {Vector2{r.x, r.y}, Vector2{r.xMax(), r.yMax()}}) {
            const Vector2 at = ScreenToTarget(
                root.WorldToScreenPoint(rt->transform().TransformPoint(Vector3{corner, 0.0f})), _targetHeight);
            left = std::min(left, at.x);
            right = std::max(right, at.x);
            top = std::min(top, at.y);
            bottom = std::max(bottom, at.y);
        }
        // The size is measured from the rounded-down edge so that a partly covered pixel stays
        // inside. Edges at 10.4 and 20.2 give x = 10 and width ceil(10.2) = 11.
        const SDL_Rect maskRect{static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
                                static_cast<int>(std::ceil(right - std::floor(left))),
                                static_cast<int>(std::ceil(bottom - std::floor(top)))};
        SDL_Rect clip = maskRect;
        if (!WithinClip(clip))
            return false;
        // The narrowed rectangle becomes the clip that the next mask up is intersected with, so
        // nested masks add up.
        _hasClip = true;
        _clipX = clip.x;
        _clipY = clip.y;
        _clipWidth = clip.w;
        _clipHeight = clip.h;
    }
    return true;
}

// Errs towards no: whatever lies under the returned rectangle is left undrawn, so one see-through
// pixel in it would show as a hole. Partial fills, translucent colours, strips of frames, sprites
// without a picture and pictures with a negative opaqueInset are all turned down. An image without
// a sprite is a plain rectangle and qualifies.
bool CanvasPainter::OpaqueRect(const Image& image, const Canvas& root, HiddenArea::Box& out) {
    if (image.type() == Image::Type::Filled || image.DrawColor().a < 1.0f)
        return false;
    const SpriteTextures::Picture* picture = image.HasSprite() ? _textures.Find(image.sprite()) : nullptr;
    if (image.HasSprite() && (!picture || picture->opaqueInset < 0 || picture->frames > 1))
        return false;
    const RectTransform& rt = *image.rectTransform();
    rt.GetWorldCorners();
    const Rect r = image.DrawRect();
    if (r.width <= 0.0f || r.height <= 0.0f)
        return false;
    const Transform& transform = rt.transform();
    auto toTarget = [&](Vector2 local) {
        return ScreenToTarget(root.WorldToScreenPoint(transform.TransformPoint(Vector3{local, 0.0f})), _targetHeight);
    };
    const TargetQuad q{toTarget({r.x, r.y}), toTarget({r.x, r.yMax()}), toTarget({r.xMax(), r.yMax()}),
                       toTarget({r.xMax(), r.y})};
    // Exact comparison on purpose: the left and right edges must share their x and the upper and
    // lower ones their y, so even a slight turn disqualifies the image.
    if (!(q[0].x == q[1].x && q[1].y == q[2].y && q[2].x == q[3].x && q[3].y == q[0].y))
        return false;
    const float left = std::min(q[0].x, q[2].x), right = std::max(q[0].x, q[2].x);
    const float top = std::min(q[0].y, q[2].y), bottom = std::max(q[0].y, q[2].y);
    // The see-through rim of the picture, stretched with it, one texel more for smooth scaling and one pixel more
    // for the renderer's rounding.
    float insetX = 1.0f, insetY = 1.0f;
    // A picture 100 texels wide with an opaqueInset of 2, drawn 200 pixels wide, loses 1 + 3 * 200
    // / 100 = 7 pixels on each side.
    if (picture) {
        insetX += static_cast<float>(picture->opaqueInset + 1) * (right - left) / static_cast<float>(picture->width);
        insetY += static_cast<float>(picture->opaqueInset + 1) * (bottom - top) / static_cast<float>(picture->height);
    }
    // Rounds inwards, the opposite of BoundsOf, because this area may be too small but never too
    // large.
    const int x0 = static_cast<int>(std::ceil(left + insetX)), x1 = static_cast<int>(std::floor(right - insetX));
    const int y0 = static_cast<int>(std::ceil(top + insetY)), y1 = static_cast<int>(std::floor(bottom - insetY));
    if (x1 <= x0 || y1 <= y0)
        return false;
    SDL_Rect area{x0, y0, x1 - x0, y1 - y0};
    // Borrows the clip members to collect the masks alone, starting from no clip at all.
    // FindHiddenArea saves them before its loop and restores them after it.
    _hasClip = false;
    if (!ClipToMasks(image, root))
        return false;
    if (_hasClip) {
        const SDL_Rect masks{_clipX, _clipY, _clipWidth, _clipHeight};
        if (!SDL_IntersectRect(&masks, &area, &area))
            return false;
        _hasClip = false;
    }
    out = HiddenArea::Box{area.x, area.y, area.w, area.h};
    return true;
}

// Candidates are gathered canvas by canvas in the order given, and "later" means later in that
// order, so the canvases must be passed in the order they will be drawn. With areas of 100, 900,
// 300 and 500, slot 0 gets 900 and slot 1 gets 500. Of equal areas the first one wins.
void CanvasPainter::FindHiddenArea(const std::vector<Canvas*>& screenCanvases,
                                   const std::vector<std::vector<Graphic*>>& graphics) {
    ClearHiddenArea();
    const bool hadClip = _hasClip;
    const SDL_Rect kept{_clipX, _clipY, _clipWidth, _clipHeight};
    struct Candidate {
        HiddenArea::Box area;
        const Graphic* graphic;
        long size;
    };
    std::vector<Candidate> candidates;
    size_t largest = 0;
    for (size_t c = 0; c < screenCanvases.size() && c < graphics.size(); ++c)
        for (const Graphic* graphic : graphics[c]) {
            const Canvas* canvas = screenCanvases[c];
            const auto* image = dynamic_cast<const Image*>(graphic);
            HiddenArea::Box area;
            if (!image || !image->rectTransform() || !OpaqueRect(*image, *canvas, area))
                continue;
            const long size = static_cast<long>(area.w) * area.h;
            // The size of the list before the push is the index this candidate is about to get.
            if (candidates.empty() || size > candidates[largest].size)
                largest = candidates.size();
            candidates.push_back({area, graphic, size});
        }
    if (!candidates.empty()) {
        _hidden.SetSlot(0, candidates[largest].area);
        _hiddenBy[0] = candidates[largest].graphic;
        // A panel opened over the largest one hides both that and what lies between them.
        size_t later = largest;
        // While `later` still equals `largest`, no later candidate has been taken, so the first
        // one is accepted whatever its size.
        for (size_t i = largest + 1; i < candidates.size(); ++i)
            if (later == largest || candidates[i].size > candidates[later].size)
                later = i;
        if (later != largest) {
            _hidden.SetSlot(1, candidates[later].area);
            _hiddenBy[1] = candidates[later].graphic;
        }
    }
    // The members are put back without ApplyClip, because the search never changed the renderer's
    // clip.
    _hasClip = hadClip;
    _clipX = kept.x;
    _clipY = kept.y;
    _clipWidth = kept.w;
    _clipHeight = kept.h;
}

// The areas and the graphics behind them go together: a pointer left over from an earlier frame
// could match an unrelated graphic in DrawCanvas and clear a slot too early.
void CanvasPainter::ClearHiddenArea() {
    _hidden.Clear();
    for (const Graphic*& by : _hiddenBy)
        by = nullptr;
}

void CanvasPainter::DrawCanvas(const Canvas& canvas) {
    DrawCanvas(canvas, canvas.GraphicsInDrawOrder());
}

// The clip in force on entry is the outer limit for every graphic and is back in force on return.
void CanvasPainter::DrawCanvas(const Canvas& canvas, const std::vector<Graphic*>& graphics) {
    ApplyClip();
    const bool hadClip = _hasClip;
    const SDL_Rect kept{_clipX, _clipY, _clipWidth, _clipHeight};
    for (Graphic* graphic : graphics) {
        if (!graphic->rectTransform())
            continue;
        for (int slot = 0; slot < HiddenArea::MaxAreas; ++slot)
            if (graphic == _hiddenBy[slot]) {
                // Lifted before the covering graphic is drawn, otherwise it would be cut out by
                // its own rectangle. This comes ahead of the mask test, so the slot is freed even
                // when the graphic is then skipped.
                _hidden.ClearSlot(slot);
                _hiddenBy[slot] = nullptr;
            }
        // Each graphic is kept inside the masks above it (a scroll list's view), then the canvas's clip comes back.
        _hasClip = hadClip;
        _clipX = kept.x;
        _clipY = kept.y;
        _clipWidth = kept.w;
        _clipHeight = kept.h;
        // A skipped graphic may leave the members half narrowed; the reset at the top of the next
        // pass or the RestoreClip after the loop undoes that.
        if (!ClipToMasks(*graphic, canvas))
            continue;
        ApplyClip();
        if (const Outline* outline = graphic->gameObject().GetComponent<Outline>();
            outline && outline->isActiveAndEnabled()) {
            // The outline is four copies shifted to the diagonals, drawn first so that the graphic
            // lies on top. The shift is in the graphic's local units and therefore scales and
            // turns with it.
            const Vector2 d = outline->effectDistance();
            Color effect = outline->effectColor();
            // An effect alpha of 0.5 on a graphic with alpha 0.8 gives 0.4, so the outline fades
            // along with its graphic.
            if (outline->useGraphicAlpha())
                effect.a *= graphic->DrawColor().a;
            for (const Vector2 offset :
                 {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}})
                DrawGraphic(*graphic, canvas, offset, &effect);
        }
        DrawGraphic(*graphic, canvas, {}, nullptr);
    }
    RestoreClip(hadClip, kept);
}

// A non-null effectColor marks an outline copy. Render views are left out of that pass, which
// keeps the world in them from being drawn again for each copy.
void CanvasPainter::DrawGraphic(const Graphic& graphic, const Canvas& root, Vector2 offset, const Color* effectColor) {
    if (const auto* image = dynamic_cast<const Image*>(&graphic))
        DrawImage(*image, root, offset, effectColor);
    else if (const auto* text = dynamic_cast<const Text*>(&graphic))
        DrawText(*text, root, offset, effectColor);
    else if (const auto* view = dynamic_cast<const RenderView*>(&graphic); view && !effectColor)
        DrawView(*view);
}

void CanvasPainter::DrawView(const RenderView& view) {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const Vector2 corner : view.rectTransform()->GetScreenCorners()) {
        const Vector2 at = ScreenToTarget(corner, _targetHeight);
        left = std::min(left, at.x);
        right = std::max(right, at.x);
        top = std::min(top, at.y);
        bottom = std::max(bottom, at.y);
    }
    // Both edges are rounded first and the size is their difference. Edges at 10.4 and 20.6 give x
    // = 10 and width 11, so views sharing an edge meet without a gap.
    const int x = static_cast<int>(std::lround(left)), y = static_cast<int>(std::lround(top));
    SDL_Rect clip{x, y, static_cast<int>(std::lround(right)) - x, static_cast<int>(std::lround(bottom)) - y};
    if (!WithinClip(clip))
        return;
    // Still needed after WithinClip, which lets an empty rectangle through when there is no clip.
    if (clip.w <= 0 || clip.h <= 0)
        return;
    // The world's text meshes keep to the painter's clip, so the view's clip stands while the view is drawn.
    const bool hadClip = _hasClip;
    const SDL_Rect kept{_clipX, _clipY, _clipWidth, _clipHeight};
    SetClip(clip.x, clip.y, clip.w, clip.h);
    ApplyClip();
    if (const Color color = view.DrawColor(); color.a > 0.0f) {
        const TargetQuad corners{Vector2{left, bottom}, Vector2{left, top}, Vector2{right, top},
                                 Vector2{right, bottom}};
        // There is no texture, so the corners merely fill the place of the texture coordinates.
        DrawQuad(_renderer, nullptr, corners, corners, color);
    }
    // Runs after the background fill, so the world appears on top of the view's colour.
    if (_drawView)
        _drawView(view, clip);
    RestoreClip(hadClip, kept);
}

void CanvasPainter::DrawImage(const Image& image, const Canvas& root, Vector2 offset, const Color* effectColor) {
    const RectTransform& rt = *image.rectTransform();
    rt.GetWorldCorners(); // brings the layout up to date
    const Transform& transform = rt.transform();
    auto toTarget = [&](Vector2 local) {
        return ScreenToTarget(root.WorldToScreenPoint(transform.TransformPoint(Vector3{local + offset, 0.0f})),
                              _targetHeight);
    };
    const Rect drawRect = image.DrawRect();
    // Also guards the divisions by width and height in uvOf.
    if (drawRect.width <= 0.0f || drawRect.height <= 0.0f)
        return;
    Color color = image.DrawColor();
    const SpriteTextures::Picture* picture = image.HasSprite() ? _textures.Find(image.sprite()) : nullptr;
    // A strip of frames shows its first frame in a panel.
    const float uScale = picture && picture->frames > 1 ? 1.0f / static_cast<float>(picture->frames) : 1.0f;
    // Maps the draw rectangle to the texture with v turned over. In a strip of 4 frames, u runs
    // from 0 to 0.25.
    auto uvOf = [&](Vector2 local) {
        return Vector2{uScale * (local.x - drawRect.x) / drawRect.width,
                       1.0f - (local.y - drawRect.y) / drawRect.height};
    };
    const bool placeholder = image.HasSprite() && !picture;
    SDL_Texture* texture = picture ? picture->texture : (placeholder ? _textures.Rounded() : nullptr);
    if (placeholder)
        color = Color::Multiply(PlaceholderStyle::ColorForKey(image.sprite()), color);
    // An outline copy takes the effect colour alone, replacing both the tint and the placeholder's
    // colour.
    if (effectColor)
        color = *effectColor;
    if (color.a <= 0.0f)
        return;

    // Horizontal and vertical fills remain rectangles and go through FilledRect below; the other
    // fill methods need a polygon.
    const bool radial = image.type() == Image::Type::Filled && image.fillMethod() != Image::FillMethod::Horizontal &&
                        image.fillMethod() != Image::FillMethod::Vertical;
    if (radial) {
        const std::vector<Vector2> local = RadialFill::Polygon(drawRect, image.fillMethod(), image.fillOrigin(),
                                                               image.fillClockwise(), image.fillAmount());
        std::vector<Vector2> points, uvs;
        for (const Vector2& p : local) {
            points.push_back(toTarget(p));
            uvs.push_back(uvOf(p));
        }
        _hidden.DrawOutside(_renderer, nullptr, [&] { DrawFan(_renderer, texture, points, uvs, color); });
    } else {
        // Texture coordinates are still taken relative to the draw rectangle, so a partial fill
        // cuts the picture instead of squeezing it. A part covering the left 40 of 100 units gets
        // u from 0 to 0.4.
        const Rect r = image.FilledRect();
        if (r.width <= 0.0f || r.height <= 0.0f)
            return;
        const std::array<Vector2, 4> local{Vector2{r.x, r.y}, Vector2{r.x, r.yMax()}, Vector2{r.xMax(), r.yMax()},
                                           Vector2{r.xMax(), r.y}};
        TargetQuad corners{}, uvs{};
        for (size_t i = 0; i < 4; ++i) {
            corners[i] = toTarget(local[i]);
            uvs[i] = uvOf(local[i]);
        }
        const HiddenArea::Box bounds = BoundsOf(corners);
        // An upright image showing its whole picture is copied from a picture scaled to its size beforehand.
        SDL_Surface* pixels = picture ? picture->pixels : (placeholder ? _textures.RoundedPixels() : nullptr);
        const bool whole = (texture == nullptr || pixels != nullptr) && IsUprightWhole(corners, uvs);
        _hidden.DrawOutside(_renderer, &bounds, [&] {
            // The scaled copy is placed by its upper-left and lower-right corners. When it cannot
            // be used, the quad is drawn from the texture instead.
            if (!whole || !_scaled.Draw(pixels, corners[1], corners[3], color))
                DrawQuad(_renderer, texture, corners, uvs, color);
        });
    }

    // The name is drawn once, with the image itself and not with its outline copies, and is left
    // off when child graphics would cover it.
    if (placeholder && !effectColor && !HasChildGraphic(image.gameObject())) {
        TargetQuad q{toTarget({drawRect.x, drawRect.y}), toTarget({drawRect.x, drawRect.yMax()}),
                     toTarget({drawRect.xMax(), drawRect.yMax()}), toTarget({drawRect.xMax(), drawRect.y})};
        const Box box = BoxOf(q);
        if (box.width < 24.0f || box.height < 14.0f)
            return;
        TextBlock label;
        TextRun name;
        name.text = PlaceholderStyle::ShortName(image.sprite());
        name.color = PlaceholderStyle::LabelColor;
        label.runs.push_back(std::move(name));
        // A quarter of the box height within limits: 80 pixels give 20, while 200 would give 50
        // and is held at 28.
        label.fontSize = std::clamp(box.height * 0.25f, 10.0f, 28.0f);
        label.horizontal = TextHorizontal::Center;
        label.vertical = TextVertical::Middle;
        label.wrap = false;
        const float wide = _text.Measure(label, 0).x;
        // Shrinks in proportion to the overrun: at size 20, text 180 wide in a box 100 wide
        // becomes 20 * 90 / 180 = 10. The floor of 8 wins over fitting.
        if (wide > box.width * 0.9f)
            label.fontSize = std::max(8.0f, label.fontSize * box.width * 0.9f / wide);
        _hidden.DrawOutside(_renderer, nullptr, [&] {
            _text.Draw(_renderer, label, box.centre.x - box.width * 0.45f, box.centre.y - box.height * 0.5f,
                       box.width * 0.9f, box.height, color.a, box.angle);
        });
    }
}

// Searches by halving, which relies on every size below a fitting one fitting too. Results are
// remembered per label, since each trial measures the whole text.
int CanvasPainter::BestFitSize(const Text& text, float widthUnits, float heightUnits, float pixelsPerUnit) {
    // A minimum above the maximum is pulled down to it: 30 and 20 search only size 20. Neither
    // bound falls below 1.
    const int low = std::max(1, std::min(text.resizeTextMinSize(), text.resizeTextMaxSize()));
    const int high = std::max(low, text.resizeTextMaxSize());
    const int baseSize = std::max(1, text.fontSize());
    const bool wrap = text.horizontalOverflow() == Text::HorizontalOverflow::Wrap;
    const float widthPx = widthUnits * pixelsPerUnit, heightPx = heightUnits * pixelsPerUnit;

    char head[128];
    // The key holds the values the measurement is made from, the current face included. The text
    // is appended last, so a bar inside it cannot be confused with the separators.
    std::snprintf(head, sizeof head, "%d|%d|%d|%d|%.1f|%.1f|%.4f|%d|%.2f|%d|", _text.CurrentFace(), low, high, baseSize,
                  widthUnits, heightUnits, pixelsPerUnit, wrap ? 1 : 0, text.lineSpacing(),
                  static_cast<int>(text.fontStyle()));
    std::string key = head;
    key += text.text();
    if (auto it = _bestFit.find(key); it != _bestFit.end())
        return it->second;

    TextBlock block;
    block.runs = text.Runs();
    block.fontSize = static_cast<float>(baseSize);
    block.wrap = wrap;
    block.lineSpacing = text.lineSpacing();
    auto fits = [&](int size) {
        // Sizes are tried through the pixel scale while fontSize stays at its base, so runs with
        // sizes of their own keep their proportions. With base 20, trial size 30 and 2 pixels per
        // unit the scale is 3.
        block.pixelScale = pixelsPerUnit * static_cast<float>(size) / static_cast<float>(baseSize);
        const Vector2 measured = _text.Measure(block, wrap ? static_cast<int>(std::floor(widthPx)) : 0);
        // Half a pixel of slack keeps rounding in the measurement from rejecting a size that just
        // fits.
        return measured.y <= heightPx + 0.5f && measured.x <= widthPx + 0.5f;
    };
    // Stays at the minimum if no trial fits.
    int best = low;
    int lo = low, hi = high;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        if (fits(mid)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // Labels change rarely; a full book is simply started again.
    if (_bestFit.size() > 512)
        _bestFit.clear();
    _bestFit.emplace(std::move(key), best);
    return best;
}

void CanvasPainter::DrawText(const Text& text, const Canvas& root, Vector2 offset, const Color* effectColor) {
    const RectTransform& rt = *text.rectTransform();
    // Brings the layout up to date before rect() is read below.
    rt.GetWorldCorners();
    const Transform& transform = rt.transform();
    auto toTarget = [&](Vector2 local) {
        return ScreenToTarget(root.WorldToScreenPoint(transform.TransformPoint(Vector3{local + offset, 0.0f})),
                              _targetHeight);
    };
    const Rect r = rt.rect();
    if (r.width <= 0.0f || r.height <= 0.0f || text.Runs().empty())
        return;
    const TargetQuad q{toTarget({r.x, r.y}), toTarget({r.x, r.yMax()}), toTarget({r.xMax(), r.yMax()}),
                       toTarget({r.xMax(), r.y})};
    const Box box = BoxOf(q);
    // Taken from the box as shown, so canvas scale and the transform's own scale are both in it:
    // 50 units shown 100 pixels high give 2.
    const float pixelsPerUnit = box.height / r.height;
    if (pixelsPerUnit <= 0.0f)
        return;

    const Color tint = text.tint();
    // For an outline copy the opacity travels in the run colours, so the overall alpha is 1;
    // otherwise the tint's alpha and the canvas groups' alpha are applied here.
    const float alpha = effectColor ? 1.0f : tint.a * CanvasGroup::GroupAlpha(text.gameObject());
    if (alpha <= 0.0f || (effectColor && effectColor->a <= 0.0f))
        return;
    TextBlock block;
    block.runs = text.Runs();
    // The tint's alpha is left out of the run colours because `alpha` already carries it and it
    // would count twice. Outline copies drop the runs' own colours but keep their alpha, so a
    // see-through run has a see-through outline.
    for (TextRun& run : block.runs)
        run.color = effectColor ? Color{effectColor->r, effectColor->g, effectColor->b, effectColor->a * run.color.a}
                                : Color{run.color.r * tint.r, run.color.g * tint.g, run.color.b * tint.b, run.color.a};
    const int baseSize = std::max(1, text.fontSize());
    block.fontSize = static_cast<float>(baseSize);
    block.pixelScale = pixelsPerUnit;
    if (text.resizeTextForBestFit())
        block.pixelScale =
            pixelsPerUnit * static_cast<float>(BestFitSize(text, r.width, r.height, pixelsPerUnit)) / block.fontSize;
    block.horizontal = HorizontalOf(text.alignment());
    block.vertical = VerticalOf(text.alignment());
    block.wrap = text.horizontalOverflow() == Text::HorizontalOverflow::Wrap;
    block.lineSpacing = text.lineSpacing();

    // The upper-left corner of the box as if it were not turned; the angle is passed to the text
    // renderer separately.
    const float left = box.centre.x - box.width * 0.5f, top = box.centre.y - box.height * 0.5f;
    // Truncation keeps the text inside its rectangle; a turned label is left whole rather than cut askew.
    const bool truncate = text.verticalOverflow() == Text::VerticalOverflow::Truncate && std::fabs(box.angle) < 0.5f;
    if (truncate) {
        SDL_Rect textClip{static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
                          static_cast<int>(std::ceil(box.width)) + 1, static_cast<int>(std::ceil(box.height)) + 1};
        if (!WithinClip(textClip))
            return;
        // Goes straight to the renderer and leaves the members alone, so the ApplyClip after the
        // draw is enough to bring the former clip back.
        SDL_RenderSetClipRect(_renderer, &textClip);
    }
    _hidden.DrawOutside(_renderer, nullptr,
                        [&] { _text.Draw(_renderer, block, left, top, box.width, box.height, alpha, box.angle); });
    if (truncate)
        ApplyClip();
}

// Only the origin and the local up and right directions are projected, so the text is drawn flat,
// with one size and one angle, and without perspective across its letters.
void CanvasPainter::DrawTextMesh(const TextMesh& mesh, const Camera& camera) {
    if (mesh.Runs().empty() || mesh.color().a <= 0.0f)
        return;
    const Transform& transform = mesh.gameObject().transform();
    const Vector3 origin = camera.WorldToScreenPoint(transform.TransformPoint({0.0f, 0.0f, 0.0f}));
    // With a perspective camera, a point at or before the near plane has no usable screen
    // position.
    if (!camera.orthographic() && origin.z <= camera.nearClipPlane())
        return;
    const Vector3 up = camera.WorldToScreenPoint(transform.TransformPoint({0.0f, 1.0f, 0.0f}));
    const Vector3 right = camera.WorldToScreenPoint(transform.TransformPoint({1.0f, 0.0f, 0.0f}));
    // The length of one local unit on screen, the transform's scale included. An origin at (100,
    // 100) and an up point at (100, 150) give 50; with a character size of 1 the pixel scale below
    // is then 5.
    const float pixelsPerUnit = Vector2::Distance(up.XY(), origin.XY());
    if (pixelsPerUnit <= 0.0f)
        return;

    TextBlock block;
    block.runs = mesh.Runs();
    const int baseSize = mesh.fontSize() > 0 ? mesh.fontSize() : kTextMeshDefaultSize;
    // Runs without a size of their own get the mesh's size, which may be the default.
    for (TextRun& run : block.runs)
        if (run.size <= 0)
            run.size = baseSize;
    block.fontSize = static_cast<float>(baseSize);
    // One font pixel is a tenth of the character size in the mesh's own units.
    block.pixelScale = mesh.characterSize() * 0.1f * pixelsPerUnit;
    block.horizontal = mesh.alignment() == TextMesh::TextAlignment::Center  ? TextHorizontal::Center
                       : mesh.alignment() == TextMesh::TextAlignment::Right ? TextHorizontal::Right
                                                                            : TextHorizontal::Left;
    block.vertical = TextVertical::Top;
    block.wrap = false;
    block.lineSpacing = mesh.lineSpacing();
    const Vector2 size = _text.Measure(block, 0);
    if (size.x <= 0.0f || size.y <= 0.0f)
        return;

    // The anchor point of the block sits at the transform; the block turns about it with the transform.
    const Vector2 at = ScreenToTarget(origin.XY(), _targetHeight);
    // The angle is taken between target points, not screen points, so it comes out clockwise, as
    // BoxOf gives it.
    const Vector2 toRight = ScreenToTarget(right.XY(), _targetHeight) - at;
    const float angle = std::atan2(toRight.y, toRight.x) * kRadToDeg;
    const float fx = AnchorFractionX(mesh.anchor()), fy = AnchorFractionY(mesh.anchor());
    const float rad = angle / kRadToDeg;
    const Vector2 axisX{std::cos(rad), std::sin(rad)}, axisY{-std::sin(rad), std::cos(rad)};
    // From the anchor to the block's centre, in the turned block's axes (target y grows downwards).
    const Vector2 toCentre = axisX * ((0.5f - fx) * size.x) + axisY * ((fy - 0.5f) * size.y);
    // For an unturned block of 80 by 20 with fx = 0 and fy = 1, the centre lies 40 to the right of
    // the transform and 10 below it, which puts the block's upper-left corner on the transform.
    const Vector2 centre = at + toCentre;
    // Sets the renderer's clip afresh, since this method can be called on its own or from within a
    // render view, where the view's clip is in force.
    ApplyClip();
    _hidden.DrawOutside(_renderer, nullptr, [&] {
        _text.Draw(_renderer, block, centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y, 1.0f, angle);
    });
}

} // namespace engine
