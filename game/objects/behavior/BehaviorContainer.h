#pragma once

#include "game/objects/behavior/BehaviorHandler.h"
#include "game/objects/behavior/CharacterBehavior.h"

#include "engine/core/Component.h"

#include <cstdint>
#include <string_view>
#include <vector>

// The behaviours of a character: when created it takes every behaviour component of its object in the engine's
// component order and initialises each. Assemble the object inside an engine::SpawnBatch (or add the container
// last) so that the behaviours exist when it wakes.
class BehaviorContainer : public engine::Component {
public:
    static constexpr std::string_view TypeName = "BehaviorContainer";

    void Awake() override;

    // The first behaviour with that handle id, or none (logged).
    BehaviorHandler* GetBehavior(std::int32_t handleID) const;
    BehaviorHandler* GetBehavior(CharacterBehavior::Type type) const {
        return GetBehavior(static_cast<std::int32_t>(type));
    }
    template <class T> T* GetBehavior() const { return dynamic_cast<T*>(GetBehavior(T::HANDLE_ID)); }
    // Stop on every behaviour in list order, live or not.
    void StopAllBehaviors();

    const std::vector<BehaviorHandler*>& Handlers() const { return _handlers; }

private:
    std::vector<BehaviorHandler*> _handlers;
};
