#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// Calls `visit` for each counting group from `object` up until it returns false or a group ignores its parents.
// The groups of an object are found in the few groups of the scene (in the order they were made, which on one
// object is the order they were added), since every selectable asks this every frame.
template <class F> void WalkGroups(const GameObject& object, F visit) {
    const std::vector<CanvasGroup*>& groups = InstanceList<CanvasGroup>::All();
    if (groups.empty())
        return;
    for (const GameObject* o = &object; o; o = o->Parent()) {
        bool stop = false;
        for (CanvasGroup* g : groups) {
            if (&g->gameObject() != o || !g->IsAlive())
                continue;
            if (!g->enabled() || !o->activeInHierarchy())
                continue;
            if (!visit(*g))
                return;
            stop = stop || g->ignoreParentGroups();
        }
        if (stop)
            return;
    }
}

} // namespace

void CanvasGroup::SetAlpha(float alpha) {
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::GroupAlpha(const GameObject& object) {
    float alpha = 1.0f;
    WalkGroups(object, [&](const CanvasGroup& g) {
        alpha *= g.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    WalkGroups(object, [&](const CanvasGroup& g) {
        allowed = g.interactable();
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    WalkGroups(object, [&](const CanvasGroup& g) {
        blocks = g.blocksRaycasts();
        return blocks;
    });
    return blocks;
}

} // namespace engine
