/*
 * Turns the safe area, given in pixels, into anchor fractions of the canvas and sets them on the
 * listed rectangles. Start applies it once; LateUpdate compares this object's size with the last
 * one seen and calls Refresh after a change. Refresh passes on an area that differs from the last
 * one applied.
 */
#include "vantor/UI/CanvasSafeArea.h"

#include "engine/ui/SafeArea.h"

namespace Vantor::UI {

void CanvasSafeArea::Awake() {
    if (!canvas)
        canvas = GetComponent<engine::Canvas>();
}

engine::Vector2 CanvasSafeArea::OwnSize() const {
    engine::RectTransform* rect = engine::RectTransform::Of(gameObject());
    return rect ? rect->Size() : engine::Vector2{};
}

void CanvasSafeArea::Start() {
    _lastSize = OwnSize();
    Refresh();
}

void CanvasSafeArea::LateUpdate() {
    const engine::Vector2 size = OwnSize();
    if (size == _lastSize)
        return;
    _lastSize = size;
    if (!safeAreaRects.empty())
        Refresh();
}

void CanvasSafeArea::Refresh() {
    const engine::Rect area = engine::SafeArea::Get();
    if (area != _lastRect)
        ApplySafeArea(area);
}

void CanvasSafeArea::ApplySafeArea(engine::Rect area) {
    engine::Canvas* target = canvas.Get();
    if (!target)
        return;
    engine::RectTransform* canvasRect = engine::RectTransform::Of(target->gameObject());
    const engine::Vector2 pixels = canvasRect ? canvasRect->Size() * target->scaleFactor() : engine::Vector2{};
    // A canvas without a size yet would mean dividing by zero. Leaving before _lastRect is stored
    // lets a later Refresh try the same area again.
    if (pixels.x <= 0.0f || pixels.y <= 0.0f)
        return;
    _lastRect = area;
    // On a canvas of 1000 by 2000 pixels, an area at (0, 100) sized 1000 by 1800 gives anchors (0,
    // 0.05) to (1, 0.95).
    const engine::Vector2 min{area.x / pixels.x, area.y / pixels.y};
    const engine::Vector2 max{(area.x + area.width) / pixels.x, (area.y + area.height) / pixels.y};
    for (auto& handle : safeAreaRects)
        if (engine::RectTransform* rect = handle.Get())
            rect->SetAnchors(min, max);
}

} // namespace Vantor::UI
