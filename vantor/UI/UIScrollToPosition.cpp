/*
 * Scrolls a view so that a chosen element lines up with the centre of a mask. Awake caches the
 * view's rectangle and sizes the content, so it must run before UpdateScrollPosition, which does
 * nothing without that rectangle. The update brings both centres into the view's local space,
 * turns their distance into a share of the scrollable range and shifts the normalized position by
 * it.
 */
#include "vantor/UI/UIScrollToPosition.h"

#include <algorithm>

namespace Vantor::UI {

void UIScrollToPosition::Awake() {
    engine::ScrollRect* view = scroll.Get();
    if (!view)
        return;
    _trScroll = engine::RectTransform::Of(view->gameObject());
    engine::RectTransform* content = view->content();
    engine::RectTransform* size = trRect.Get();
    if (content && size) {
        content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size->Size().x);
        content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size->Size().y);
    }
}

engine::Vector3 UIScrollToPosition::GetWidgetWorldPoint(const engine::RectTransform& target) {
    const engine::Vector2 size = target.Size();
    const engine::Vector2 pivot = target.pivot();
    // The local position is that of the pivot, so this offset moves it to the centre: a pivot of
    // (0, 0) and a size of 200 x 100 add (100, 50).
    const engine::Vector3 local = target.transform().LocalPosition() +
                                  engine::Vector3{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0.0f};
    engine::Transform* parent = target.transform().Parent();
    return parent ? parent->TransformPoint(local) : local;
}

engine::Vector3 UIScrollToPosition::GetWorldPointInWidget(const engine::RectTransform& target,
                                                          engine::Vector3 worldPoint) {
    return target.transform().InverseTransformPoint(worldPoint);
}

void UIScrollToPosition::UpdateScrollPosition(const engine::RectTransform& trTarget) {
    engine::ScrollRect* view = scroll.Get();
    engine::RectTransform* viewRect = _trScroll.Get();
    engine::RectTransform* mask = trMask.Get();
    engine::RectTransform* content = view ? view->content() : nullptr;
    engine::RectTransform* viewport = view ? view->viewport() : nullptr;
    if (!view || !viewRect || !mask || !content || !viewport)
        return;

    const engine::Vector3 target = GetWorldPointInWidget(*viewRect, GetWidgetWorldPoint(trTarget));
    const engine::Vector3 maskCentre = GetWorldPointInWidget(*viewRect, GetWidgetWorldPoint(*mask));
    // A direction the view does not scroll in gets no distance, so it adds no shift.
    const engine::Vector2 delta{view->horizontal() ? maskCentre.x - target.x : 0.0f,
                                view->vertical() ? maskCentre.y - target.y : 0.0f};
    // Content 1600 wide in a viewport of 1000 leaves a range of 600. With the target 300 right of
    // the mask, delta is -300 and the normalized position grows by 0.5.
    const engine::Vector2 range = content->Size() - viewport->Size();

    engine::Vector2 position = view->normalizedPosition();
    // An axis along which the content does not outsize the view cannot scroll: it keeps its position.
    if (range.x != 0.0f)
        position.x -= delta.x / range.x;
    if (range.y != 0.0f)
        position.y -= delta.y / range.y;
    if (view->movementType() != engine::ScrollRect::MovementType::Unrestricted) {
        position.x = std::clamp(position.x, 0.0f, 1.0f);
        position.y = std::clamp(position.y, 0.0f, 1.0f);
    }
    view->SetNormalizedPosition(position);
}

} // namespace Vantor::UI
