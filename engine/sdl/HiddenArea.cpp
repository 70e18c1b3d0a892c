/*
 * Cuts the current clip into rectangles that leave out the areas later covered by opaque pixels,
 * so a draw can be repeated once per remaining piece. Areas live in a few slots, and the count of
 * used slots decides whether DrawOutside splits at all. The pieces never overlap, which matters
 * for translucent draws: an overlap would be blended twice. The target size must be set first,
 * because it stands in for the clip when the renderer has none.
 */
#include "engine/sdl/HiddenArea.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

// Boxes that merely touch do not intersect, and `out` is left unchanged when the result is false.
bool Intersect(const HiddenArea::Box& a, const HiddenArea::Box& b, HiddenArea::Box& out) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0 || right <= left || bottom <= top)
        return false;
    out = HiddenArea::Box{left, top, right - left, bottom - top};
    return true;
}

} // namespace

void HiddenArea::SetTargetSize(int width, int height) {
    _targetWidth = width;
    _targetHeight = height;
}

// Clearing first keeps a rectangle in another slot from surviving.
void HiddenArea::Set(const Box& area) {
    Clear();
    SetSlot(0, area);
}

void HiddenArea::SetSlot(int slot, const Box& area) {
    if (slot < 0 || slot >= MaxAreas)
        return;
    _areas[slot] = area;
    // An empty box is still stored, so Area() can return it while the slot counts as unused.
    _used[slot] = area.w > 0 && area.h > 0;
    Recount();
}

void HiddenArea::ClearSlot(int slot) {
    if (slot < 0 || slot >= MaxAreas)
        return;
    _used[slot] = false;
    Recount();
}

void HiddenArea::Clear() {
    for (bool& used : _used)
        used = false;
    _count = 0;
}

void HiddenArea::Recount() {
    _count = 0;
    for (bool used : _used)
        _count += used ? 1 : 0;
}

int HiddenArea::PartsOutside(const Box& clip, const Box& area, const Box* bounds, Box parts[4]) {
    Box within = clip;
    if (bounds && !Intersect(clip, *bounds, within))
        return 0;
    if (within.w <= 0 || within.h <= 0)
        return 0;
    // The strips above and below take the full width, those beside only the area's height. A clip
    // of 0, 0, 100, 100 around an area of 20, 30, 40, 50 gives 100 x 30 above, 100 x 20 below, 20
    // x 50 left and 40 x 50 right. Strips with a negative size, or reaching past the clip when the
    // area lies partly outside it, are dropped or trimmed by Intersect.
    const int top = area.y, bottom = area.y + area.h, left = area.x, right = area.x + area.w;
    const Box strips[4] = {
        Box{within.x, within.y, within.w, top - within.y},
        Box{within.x, bottom, within.w, within.y + within.h - bottom},
        Box{within.x, top, left - within.x, area.h},
        Box{right, top, within.x + within.w - right, area.h},
    };
    int count = 0;
    for (const Box& strip : strips) {
        Box part;
        if (Intersect(within, strip, part))
            parts[count++] = part;
    }
    return count;
}

int HiddenArea::PartsOutsideAll(const Box& clip, const Box* areas, int areaCount, const Box* bounds,
                                Box parts[MaxParts]) {
    Box within = clip;
    if (bounds && !Intersect(clip, *bounds, within))
        return 0;
    if (within.w <= 0 || within.h <= 0)
        return 0;
    parts[0] = within;
    int count = 1;
    for (int a = 0; a < areaCount && count > 0; ++a) {
        // Each part so far is cut again around the next rectangle; four pieces at most per part.
        if (count * 4 > MaxParts)
            break;
        // A second buffer is needed because one part can become four, which would overwrite parts
        // not yet read.
        Box next[MaxParts];
        int nextCount = 0;
        for (int i = 0; i < count; ++i)
            nextCount += PartsOutside(parts[i], areas[a], nullptr, next + nextCount);
        for (int i = 0; i < nextCount; ++i)
            parts[i] = next[i];
        count = nextCount;
    }
    return count;
}

int HiddenArea::PartsOutside(SDL_Renderer* renderer, const Box* bounds, Box parts[MaxParts], bool& clipped,
                             Box& clip) const {
    clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    // `clipped` and `clip` go back to the caller so it can restore exactly this state after
    // narrowing the clip.
    clip = Box{0, 0, _targetWidth, _targetHeight};
    if (clipped) {
        SDL_Rect r{};
        SDL_RenderGetClipRect(renderer, &r);
        clip = Box{r.x, r.y, r.w, r.h};
    }
    Box areas[MaxAreas];
    int count = 0;
    for (int i = 0; i < MaxAreas; ++i)
        if (_used[i])
            areas[count++] = _areas[i];
    return PartsOutsideAll(clip, areas, count, bounds, parts);
}

void HiddenArea::SetClip(SDL_Renderer* renderer, const Box* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    const SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
    SDL_RenderSetClipRect(renderer, &r);
}

} // namespace engine
