#pragma once

struct SDL_Renderer;

namespace engine {

// A rectangle of the render target that a later draw of the frame covers with opaque pixels. What is drawn before
// that draw is kept to the rest of the target, so the software renderer does not blend pixels nobody will see.
class HiddenArea {
public:
    // Pixels from the target's upper-left corner.
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
    };

    void SetTargetSize(int width, int height);
    void Set(const Box& area);
    void Clear() { _active = false; }
    bool Active() const { return _active; }
    const Box& Area() const { return _area; }

    // Calls `draw` once for each part of the current clip that lies outside the area (and meets `bounds`, when
    // given), with the clip narrowed to that part; the clip is restored afterwards. Without an area, `draw` runs
    // once as it stands.
    template <class Draw> void DrawOutside(SDL_Renderer* renderer, const Box* bounds, Draw&& draw) {
        if (!_active) {
            draw();
            return;
        }
        Box parts[4];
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

private:
    int PartsOutside(SDL_Renderer* renderer, const Box* bounds, Box parts[4], bool& clipped, Box& clip) const;
    static void SetClip(SDL_Renderer* renderer, const Box* clip);

    Box _area;
    bool _active = false;
    int _targetWidth = 0;
    int _targetHeight = 0;
};

} // namespace engine
