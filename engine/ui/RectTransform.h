#pragma once

#include "engine/camera/Rect.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"

#include <array>
#include <cstdint>

namespace engine {

class Canvas;

// The rectangle of a widget, a component beside its object's Transform. The anchors are fractions of the parent's
// rectangle (min = max: a point, min != max: a stretch); the pivot is a fraction of the widget's own size; the
// anchored position is the pivot's offset from the anchor point (the pivot-weighted point between the anchors); the
// size delta is what the widget adds to the distance between its anchors. Sizes are canvas units. Local scale and
// rotation are the Transform's. Every change writes the pivot's place into the Transform's local position (for the
// widget and the widgets under it), so world positions read from the Transform are always current. A widget whose
// parent has no rect transform (the root of a canvas) keeps the Transform's position as it is.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    // The rect transform of an object, or none.
    static RectTransform* Of(const GameObject& object);
    // The object's rect transform, added when it has none.
    static RectTransform& Ensure(GameObject& object);

    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 anchoredPosition() const { return _anchoredPosition; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);
    // The offsets of the lower-left and upper-right corners from their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Sets the size along one axis, keeping the anchors (the size delta takes the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the widget to one edge of its parent at `inset` from it, with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The rectangle in its own local space: the pivot is the origin.
    Rect rect() const;
    Vector2 Size() const;
    // The parent widget's rect transform; none for a root.
    RectTransform* ParentRect() const;
    // Where the pivot sits in the parent's local space (the parent's pivot is its origin).
    Vector3 LayoutLocalPosition() const;
    // Writes the layout position into the Transform, for this widget and every widget under it.
    void ApplyLayout();

    // Corners in order lower-left, upper-left, upper-right, lower-right, in local and in world space. World space of
    // a screen canvas is screen pixels; of a world canvas, world units.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // The same corners as screen pixels, through the canvas's camera for a world canvas.
    std::array<Vector2, 4> GetScreenCorners() const;
    // Whether a screen point lies inside the rectangle as it is shown (rotated and scaled).
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // A screen point in this widget's local space; false when it cannot be mapped (no camera for a world canvas).
    bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const;
    Vector2 WorldToLocal(Vector3 world) const;
    Vector3 LocalToWorld(Vector2 local) const;

    // The nearest canvas of the widget or its parents.
    Canvas* GetCanvas() const;

    // Tweens of the anchored position and the size delta, targeted at the widget's object.
    Tween DOAnchorPos(Vector2 endValue, float duration);
    Tween DOAnchorPosX(float endValue, float duration);
    Tween DOAnchorPosY(float endValue, float duration);
    Tween DOSizeDelta(Vector2 endValue, float duration);

    void Awake() override;

private:
    void Changed();
    // The parent's rect transform and the nearest canvas, looked up again after the hierarchy changed.
    void RefreshLinks() const;

    // Worked out on demand and kept until a change they depend on (see SceneChanges).
    mutable std::uint64_t _linksStamp = UINT64_MAX;
    mutable RectTransform* _parentRect = nullptr;
    mutable Canvas* _canvas = nullptr;
    mutable std::uint64_t _sizeStamp = UINT64_MAX;
    mutable Vector2 _size{};
    mutable std::uint64_t _cornersStamp = UINT64_MAX;
    mutable std::array<Vector3, 4> _worldCorners{};

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{};
    Vector2 _sizeDelta{100.0f, 100.0f};
};

} // namespace engine
