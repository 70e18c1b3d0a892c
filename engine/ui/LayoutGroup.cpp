#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::RectChildren() const {
    std::vector<RectTransform*> out;
    for (GameObject* child : gameObject().Children()) {
        if (!child->activeInHierarchy())
            continue;
        RectTransform* rt = RectTransform::Of(*child);
        if (rt && !LayoutUtility::IgnoresLayout(*rt))
            out.push_back(rt);
    }
    return out;
}

Vector2 LayoutGroup::GroupSize() const {
    const RectTransform* rt = RectTransform::Of(gameObject());
    return rt ? rt->Size() : Vector2{};
}

float LayoutGroup::AlignmentOnAxis(Axis axis) const {
    const int a = static_cast<int>(_childAlignment);
    return axis == Axis::Horizontal ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(Axis axis, float requiredSpace) const {
    const Vector2 size = GroupSize();
    const float available = (axis == Axis::Horizontal ? size.x : size.y) - PaddingOn(axis);
    const float surplus = available - requiredSpace;
    const float start = axis == Axis::Horizontal ? static_cast<float>(_padding.left) : static_cast<float>(_padding.top);
    return start + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, Axis axis, float pos, float size) {
    Vector2 min = child.anchorMin();
    Vector2 max = child.anchorMax();
    Vector2 anchored = child.anchoredPosition();
    Vector2 delta = child.sizeDelta();
    const Vector2 pivot = child.pivot();
    if (axis == Axis::Horizontal) {
        min.x = max.x = 0.0f;
        if (size < 0.0f)
            size = delta.x;
        delta.x = size;
        anchored.x = pos + size * pivot.x;
    } else {
        min.y = max.y = 1.0f;
        if (size < 0.0f)
            size = delta.y;
        delta.y = size;
        anchored.y = -pos - size * (1.0f - pivot.y);
    }
    child.SetAnchors(min, max);
    child.SetSizeDelta(delta);
    child.SetAnchoredPosition(anchored);
}

} // namespace engine
