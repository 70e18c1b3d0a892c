#pragma once

#include "engine/camera/Rect.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A view of a larger content that the pointer drags. The content (a child widget) moves inside the viewport (the
// view's own rectangle unless set); when released it keeps moving with its speed and slows down (inertia), and
// beyond its edges it springs back (Elastic), stops at them (Clamped) or goes anywhere (Unrestricted). Movement
// runs on unscaled time, so a paused game still scrolls. Normalised positions are 0 at the left and bottom and 1 at
// the right and top.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    // The normalised position after every change.
    Event<Vector2> onValueChanged;

    RectTransform* content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    bool horizontal() const { return _horizontal; }
    void SetHorizontal(bool horizontal) { _horizontal = horizontal; }
    bool vertical() const { return _vertical; }
    void SetVertical(bool vertical) { _vertical = vertical; }
    MovementType movementType() const { return _movementType; }
    void SetMovementType(MovementType type) { _movementType = type; }
    float elasticity() const { return _elasticity; }
    void SetElasticity(float elasticity) { _elasticity = elasticity; }
    bool inertia() const { return _inertia; }
    void SetInertia(bool inertia) { _inertia = inertia; }
    // The fraction of the speed kept after one second.
    float decelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }

    Vector2 velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = {}; }
    bool IsDragging() const { return _dragging; }

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);

    // The content's and the viewport's rectangles in the viewport's local space (a content smaller than the view
    // counts as the view's size, grown about its pivot).
    Rect ContentBounds() const;
    Rect ViewBounds() const;

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void LateUpdate() override;

protected:
    // Advances inertia and the elastic return by one frame; the recycling list calls it from its own LateUpdate.
    void UpdateMovement(float deltaTime);
    virtual void SetContentAnchoredPosition(Vector2 position);
    // How far the content must move to be back inside its limits after moving by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    void NotifyIfMoved();

private:
    void SetNormalized(int axis, float value);
    float Normalized(int axis) const;

    Handle<RectTransform> _content;
    Handle<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    Vector2 _velocity{};
    bool _dragging = false;
    Vector2 _pointerStartLocal{};
    Vector2 _contentStartPosition{};
    Vector2 _previousPosition{};
    bool _hasPrevious = false;
};

} // namespace engine
