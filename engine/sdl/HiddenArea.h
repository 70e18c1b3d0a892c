#pragma once

struct SDL_Renderer;

namespace engine {

// Rectangles of the render target that later draws of the frame cover with opaque pixels. What is drawn before such
// a draw is kept to the rest of the target, so the software renderer does not blend pixels nobody will see.
class HiddenArea {
public:
    // Pixels from the target's upper-left corner.
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
    };
    // At most this many rectangles at once: each more one can split a draw into four times as many pieces.
    static constexpr int MaxAreas = 2;
    // The parts a draw is split into at most.
    static constexpr int MaxParts = 16;

    void SetTargetSize(int width, int height);
    // Puts the only rectangle in slot 0.
    void Set(const Box& area);
    // Puts a rectangle in a slot; an empty one leaves the slot unused.
    void SetSlot(int slot, const Box& area);
    void ClearSlot(int slot);
    void Clear();
    bool Active() const { return _count > 0; }
    // The rectangle of slot 0.
    const Box& Area() const { return _areas[0]; }

    // Calls `draw` once for each part of the current clip that lies outside every rectangle (and meets `bounds`,
    // when given), with the clip narrowed to that part; the clip is restored afterwards. Without a rectangle, `draw`
    // runs once as it stands.
    template <class Draw> void DrawOutside(SDL_Renderer* renderer, const Box* bounds, Draw&& draw) {
        if (_count == 0) {
            draw();
            return;
        }
        Box parts[MaxParts];
        bool clipped = false;
        Box clip;
        const int count = PartsOutside(renderer, bounds, parts, clipped, clip);
        for (int i = 0; i < count; ++i) {
            SetClip(renderer, &parts[i]);
            draw();
        }
        SetClip(renderer, clipped ? &clip : nullptr);
    }

    // The parts of `clip` outside `area`, meeting `bounds` when given: at most four, above, below, left and right.
    static int PartsOutside(const Box& clip, const Box& area, const Box* bounds, Box parts[4]);
    // The parts of `clip` outside every one of `areas`, meeting `bounds` when given; at most MaxParts.
    static int PartsOutsideAll(const Box& clip, const Box* areas, int areaCount, const Box* bounds,
                               Box parts[MaxParts]);

private:
    int PartsOutside(SDL_Renderer* renderer, const Box* bounds, Box parts[MaxParts], bool& clipped, Box& clip) const;
    static void SetClip(SDL_Renderer* renderer, const Box* clip);
    void Recount();

    Box _areas[MaxAreas];
    bool _used[MaxAreas] = {};
    int _count = 0;
    int _targetWidth = 0;
    int _targetHeight = 0;
};

} // namespace engine
