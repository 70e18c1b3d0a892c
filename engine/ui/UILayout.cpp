/*
 * Gathers fitters and groups, drops the disabled ones and sorts the rest by how deep they sit in
 * the object tree before running them. Both entry points end in the same run; Update first
 * refreshes the enabled canvases, whereas Rebuild leaves canvases alone.
 */
#include "engine/ui/UILayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

namespace engine {

namespace {

// Counts parents, so a root gives 0 and a grandchild of a root gives 2.
int Depth(const GameObject& object) {
    int depth = 0;
    for (const GameObject* o = object.Parent(); o; o = o->Parent())
        ++depth;
    return depth;
}

template <class T> std::vector<std::pair<int, T*>> ByDepth(const std::vector<T*>& items) {
    std::vector<std::pair<int, T*>> out;
    for (T* item : items)
        if (item->enabled())
            out.emplace_back(Depth(item->gameObject()), item);
    // Stable, so items of equal depth keep the order they were listed in.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

void Run(const std::vector<ContentSizeFitter*>& fitters, const std::vector<LayoutGroup*>& groups) {
    // Sorted once for both rounds; SetLayout must not destroy a listed component, as raw pointers
    // are kept.
    const auto sortedFitters = ByDepth(fitters);
    const auto sortedGroups = ByDepth(groups);
    for (int round = 0; round < 2; ++round) {
        for (auto it = sortedFitters.rbegin(); it != sortedFitters.rend(); ++it)
            it->second->SetLayout();
        for (const auto& [depth, group] : sortedGroups)
            group->SetLayout();
    }
}

} // namespace

void UILayout::Update() {
    for (Canvas* canvas : InstanceList<Canvas>::Find())
        if (canvas->enabled())
            canvas->Refresh();
    Run(InstanceList<ContentSizeFitter>::Find(), InstanceList<LayoutGroup>::Find());
}

void UILayout::Rebuild(GameObject& root) {
    Run(root.GetComponentsInChildren<ContentSizeFitter>(), root.GetComponentsInChildren<LayoutGroup>());
}

} // namespace engine
