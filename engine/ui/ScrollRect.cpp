/*
 * Moves a content rectangle within a viewport by dragging, by a glide or spring after release, or
 * by a normalized position set from code. Bounds are compared in the viewport's local space:
 * CalculateOffset tells how far the content must shift to cover the view again, and dragging,
 * springing and clamping build on its answer. OnBeginDrag records the start that OnDrag measures
 * from, and the velocity gathered during the drag feeds the later glide. LateUpdate drives
 * UpdateMovement, which ends in NotifyIfMoved, where listeners learn of a changed position.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Axis 0 is x and any other value is y. This overload gives a reference to write through; the
// const one also takes temporaries.
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// A critically damped spring towards `target` that arrives in about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e to the power -x without calling exp: with a smoothTime of 0.1 and a step of
    // 0.02, x is 0.4 and the result about 0.670. From 100 towards 0 at rest, that step gives about
    // 93.8.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step has reached or passed the target from either side; the value then stops
    // on the target with no velocity left, so it cannot swing across.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = deltaTime > 0.0f ? (output - target) / deltaTime : 0.0f;
    }
    return output;
}

// Overscroll shrinks with distance: dragging beyond the edge moves the content less and less.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f)
        return overStretching;
    const float sign = overStretching < 0.0f ? -1.0f : 1.0f;
    // Grows with the pull but stays below viewSize: in a view of 200, a pull of 100 shows as about
    // 43.
    return (1.0f - (1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f))) * viewSize * sign;
}

} // namespace

// Falls back to the widget's own rectangle when no viewport is set; the result can still be null,
// which callers check.
RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = _viewport.Get())
        return v;
    return RectTransform::Of(gameObject());
}

Rect ScrollRect::ViewBounds() const {
    const RectTransform* v = viewport();
    return v ? v->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
    const RectTransform* content = _content.Get();
    const RectTransform* v = viewport();
    if (!content || !v)
        return {};
    // All corners are taken into viewport space, so rotated or scaled content is measured by its
    // enclosing upright box.
    const auto corners = content->GetWorldCorners();
    Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const Vector3& c : corners) {
        const Vector2 local = v->WorldToLocal(c);
        min = {std::min(min.x, local.x), std::min(min.y, local.y)};
        max = {std::max(max.x, local.x), std::max(max.y, local.y)};
    }
    const Rect view = v->rect();
    const Vector2 pivot = content->pivot();
    Vector2 size = max - min;
    for (int axis = 0; axis < 2; ++axis) {
        // Content smaller than the view is widened to the view's size, split by its pivot, so it
        // has one resting place instead of room to slide. For a view of 200 and content of 100,
        // pivot 0 puts all 100 beyond the far edge, and pivot 0.5 puts 50 on each side.
        const float diff = At(Vector2{view.width, view.height}, axis) - At(size, axis);
        if (diff > 0.0f) {
            At(min, axis) -= diff * At(pivot, axis);
            At(max, axis) += diff * (1.0f - At(pivot, axis));
        }
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

// The shift that would close a gap between content and view once the content has moved by delta;
// zero when there is none, or on an axis that does not scroll. Gaps up to 0.001 are ignored, so
// rounding does not set off a correction.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (_movementType == MovementType::Unrestricted)
        return offset;
    const Rect content = ContentBounds();
    const Rect view = ViewBounds();
    if (_horizontal) {
        const float minOffset = view.x - (content.x + delta.x);
        const float maxOffset = view.xMax() - (content.xMax() + delta.x);
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (_vertical) {
        const float minOffset = view.y - (content.y + delta.y);
        const float maxOffset = view.yMax() - (content.yMax() + delta.y);
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = _content.Get();
    if (!content)
        return;
    const Vector2 current = content->anchoredPosition();
    if (!_horizontal)
        position.x = current.x;
    if (!_vertical)
        position.y = current.y;
    if (position != current)
        content->SetAnchoredPosition(position);
}

// Gives 0 when the lower or left edges meet and 1 when the upper or right ones do. With content of
// 500 starting at -150 and a view of 200 starting at 0, it is 150 / 300 = 0.5. Content no larger
// than the view would divide by zero, so it is answered separately with 0 or 1.
float ScrollRect::Normalized(int axis) const {
    const Rect content = ContentBounds();
    const Rect view = ViewBounds();
    const float contentSize = axis == 0 ? content.width : content.height;
    const float viewSize = axis == 0 ? view.width : view.height;
    const float contentMin = axis == 0 ? content.x : content.y;
    const float viewMin = axis == 0 ? view.x : view.y;
    if (contentSize <= viewSize + 0.001f)
        return viewMin > contentMin + 0.001f ? 1.0f : 0.0f;
    return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalized(int axis, float value) {
    RectTransform* content = _content.Get();
    if (!content)
        return;
    const Rect contentBounds = ContentBounds();
    const Rect view = ViewBounds();
    const float hidden = axis == 0 ? contentBounds.width - view.width : contentBounds.height - view.height;
    const float contentMin = axis == 0 ? contentBounds.x : contentBounds.y;
    // The inverse of Normalized: 0.5 with 300 hidden places the content's lower edge 150 before
    // the view's. The value is not clamped.
    const float wantedMin = (axis == 0 ? view.x : view.y) - value * hidden;
    Vector2 position = content->anchoredPosition();
    At(position, axis) += wantedMin - contentMin;
    if (position != content->anchoredPosition()) {
        content->SetAnchoredPosition(position);
        // A leftover glide would carry the content away from the position just set.
        _velocity = {};
        NotifyIfMoved();
    }
}

float ScrollRect::horizontalNormalizedPosition() const {
    return Normalized(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalized(0, value);
}
float ScrollRect::verticalNormalizedPosition() const {
    return Normalized(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalized(1, value);
}
void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalized(0, position.x);
    SetNormalized(1, position.y);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* v = viewport();
    RectTransform* content = _content.Get();
    if (!v || !content || !isActiveAndEnabled())
        return;
    // From where the finger went down, so the content stays under it although the drag began a few pixels later.
    if (!v->ScreenPointToLocalPoint(eventData.pressPosition, _pointerStartLocal))
        return;
    // Recorded only after the point converts, and _dragging is set last, so OnDrag never works
    // from a start that was not taken.
    _contentStartPosition = content->anchoredPosition();
    _velocity = {};
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* v = viewport();
    RectTransform* content = _content.Get();
    if (!_dragging || !v || !content || !isActiveAndEnabled())
        return;
    Vector2 local;
    if (!v->ScreenPointToLocalPoint(eventData.position, local))
        return;
    // Measured from the start of the drag rather than the last event, so errors do not add up.
    // CalculateOffset reads the content where it is now, hence the difference passed to it.
    Vector2 position = _contentStartPosition + (local - _pointerStartLocal);
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (_movementType == MovementType::Elastic) {
        const Rect view = ViewBounds();
        // The offset has already brought the content back to the edge; this lets out the damped
        // part of the pull again. An offset of -100 in a view of 200 leaves the content about 43
        // past the edge.
        if (offset.x != 0.0f)
            position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0.0f)
            position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

void ScrollRect::UpdateMovement(float deltaTime) {
    RectTransform* content = _content.Get();
    if (!content)
        return;
    if (!_dragging && deltaTime > 0.0f) {
        const Vector2 offset = CalculateOffset({});
        if (offset != Vector2{} || _velocity != Vector2{}) {
            Vector2 position = content->anchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                // The spring acts only on an axis that is out of bounds; the other axis may go on
                // gliding in the same frame.
                if (_movementType == MovementType::Elastic && At(offset, axis) != 0.0f) {
                    float speed = At(_velocity, axis);
                    At(position, axis) = SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed,
                                                    _elasticity, deltaTime);
                    if (std::fabs(speed) < 1.0f)
                        speed = 0.0f;
                    At(_velocity, axis) = speed;
                } else if (_inertia) {
                    // Raising the rate to the elapsed time makes the slowdown independent of frame
                    // rate: a rate of 0.25 halves the speed in half a second. Speeds below 1
                    // become 0, which ends the glide.
                    At(_velocity, axis) *= std::pow(_decelerationRate, deltaTime);
                    if (std::fabs(At(_velocity, axis)) < 1.0f)
                        At(_velocity, axis) = 0.0f;
                    At(position, axis) += At(_velocity, axis) * deltaTime;
                } else {
                    At(_velocity, axis) = 0.0f;
                }
            }
            if (_movementType == MovementType::Clamped) {
                // The new position is not applied yet, so it is tested as a delta. Only the axis
                // that hit an edge loses its speed.
                const Vector2 back = CalculateOffset(position - content->anchoredPosition());
                position += back;
                if (back.x != 0.0f)
                    _velocity.x = 0.0f;
                if (back.y != 0.0f)
                    _velocity.y = 0.0f;
            }
            SetContentAnchoredPosition(position);
        }
    }
    if (_dragging && _inertia && deltaTime > 0.0f && _hasPrevious) {
        // Has to run before NotifyIfMoved overwrites _previousPosition. The blend evens out jerky
        // input: a frame of 0.02 seconds moves the velocity a fifth of the way to the new reading.
        const Vector2 newVelocity = (content->anchoredPosition() - _previousPosition) / deltaTime;
        const float t = std::min(1.0f, deltaTime * 10.0f);
        _velocity = _velocity + (newVelocity - _velocity) * t;
    }
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    RectTransform* content = _content.Get();
    if (!content)
        return;
    const Vector2 position = content->anchoredPosition();
    if (_hasPrevious && position == _previousPosition)
        return;
    // The first call only records a starting position and raises no event. The position is stored
    // before Invoke, so a listener that calls back in is compared with the new one.
    const bool first = !_hasPrevious;
    _previousPosition = position;
    _hasPrevious = true;
    if (!first)
        onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::LateUpdate() {
    UpdateMovement(Time::UnscaledDeltaTime());
}

} // namespace engine
