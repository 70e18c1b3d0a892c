#pragma once

#include "engine/core/Component.h"
#include "engine/core/InstanceList.h"

namespace engine {

// Settings for a whole branch of widgets: its alpha multiplies down the tree, and a group that is not interactable
// (or blocks no pointer) makes every control (or raycast target) under it so. A group with `ignoreParentGroups`
// ends the walk upwards. Disabled groups and groups on inactive objects count for nothing.
class CanvasGroup : public Component {
public:
    float alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

    // The product of the groups' alphas from `object` up.
    static float GroupAlpha(const GameObject& object);
    // Whether no group from `object` up switches interaction off.
    static bool AllowsInteraction(const GameObject& object);
    // Whether no group from `object` up lets the pointer through.
    static bool BlocksRaycasts(const GameObject& object);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
    InstanceList<CanvasGroup>::Member _instance{this};
};

} // namespace engine
