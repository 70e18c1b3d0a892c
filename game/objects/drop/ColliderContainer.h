#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"

#include <string_view>
#include <vector>

// Switches a group of colliders of a template together.
class ColliderContainer : public engine::Component {
public:
    static constexpr std::string_view TypeName = "ColliderContainer";

    // Authored.
    std::vector<engine::Handle<engine::Collider>> colliders;

    // Every collider's enabled flag, in list order; gone ones are skipped.
    void SetEnable(bool enable) {
        for (const engine::Handle<engine::Collider>& collider : colliders)
            if (engine::Collider* c = collider.Get())
                c->SetEnabled(enable);
    }
};
