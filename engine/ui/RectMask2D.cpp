#include "engine/ui/RectMask2D.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectMask2D::PassesMasks(const GameObject& object, Vector2 screenPoint) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        const RectMask2D* mask = o->GetComponent<RectMask2D>();
        if (!mask || !mask->enabled() || !o->activeInHierarchy())
            continue;
        const RectTransform* rt = RectTransform::Of(*o);
        if (rt && !rt->ContainsScreenPoint(screenPoint))
            return false;
    }
    return true;
}

} // namespace engine
