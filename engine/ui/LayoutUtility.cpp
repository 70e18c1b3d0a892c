#include "engine/ui/LayoutUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/SpriteSizes.h"

#include <algorithm>

namespace engine {

namespace {

const LayoutElement* Element(const RectTransform& rect) {
    const LayoutElement* e = rect.gameObject().GetComponent<LayoutElement>();
    return e && e->enabled() && !e->ignoreLayout() ? e : nullptr;
}

const LayoutGroup* Group(const RectTransform& rect) {
    const LayoutGroup* g = rect.gameObject().GetComponent<LayoutGroup>();
    return g && g->enabled() ? g : nullptr;
}

bool Horizontal(LayoutUtility::Axis axis) {
    return axis == LayoutUtility::Axis::Horizontal;
}

float OwnMin(const RectTransform& rect, LayoutUtility::Axis axis) {
    if (const LayoutGroup* g = Group(rect))
        return g->MinSize(axis);
    return 0.0f;
}

float OwnPreferred(const RectTransform& rect, LayoutUtility::Axis axis) {
    if (const LayoutGroup* g = Group(rect))
        return g->PreferredSize(axis);
    if (const Image* image = rect.gameObject().GetComponent<Image>(); image && image->HasSprite())
        if (auto size = SpriteSizes::Find(image->sprite()))
            return Horizontal(axis) ? size->x : size->y;
    return 0.0f;
}

} // namespace

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    const LayoutElement* e = rect.gameObject().GetComponent<LayoutElement>();
    return e && e->enabled() && e->ignoreLayout();
}

float LayoutUtility::GetMinSize(const RectTransform& rect, Axis axis) {
    if (const LayoutElement* e = Element(rect)) {
        const float v = Horizontal(axis) ? e->minWidth() : e->minHeight();
        if (v >= 0.0f)
            return v;
    }
    return OwnMin(rect, axis);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, Axis axis) {
    float preferred = -1.0f;
    if (const LayoutElement* e = Element(rect))
        preferred = Horizontal(axis) ? e->preferredWidth() : e->preferredHeight();
    if (preferred < 0.0f)
        preferred = OwnPreferred(rect, axis);
    return std::max(preferred, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, Axis axis) {
    if (const LayoutElement* e = Element(rect)) {
        const float v = Horizontal(axis) ? e->flexibleWidth() : e->flexibleHeight();
        if (v >= 0.0f)
            return v;
    }
    if (const LayoutGroup* g = Group(rect))
        return g->FlexibleSize(axis);
    return 0.0f;
}

} // namespace engine
