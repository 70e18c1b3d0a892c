/*
 * Gathers the behaviour components of one object on waking, then finds them by handle id or stops
 * them all.
 */
#include "game/objects/behavior/BehaviorContainer.h"

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

void BehaviorContainer::Awake() {
    _handlers = gameObject().GetComponents<BehaviorHandler>();
    for (BehaviorHandler* handler : _handlers)
        handler->Initialize();
}

BehaviorHandler* BehaviorContainer::GetBehavior(std::int32_t handleID) const {
    // Handle ids are set by each handler's Initialize, so a lookup can only match after Awake has
    // run; if two handlers share an id, the earlier one wins.
    for (BehaviorHandler* handler : _handlers)
        if (handler != nullptr && handler->HandleID() == handleID)
            return handler;
    engine::Log::Error(engine::Format("{0}::{1}: Can't find handle. id({2}).", TypeName, "GetBehavior", handleID));
    return nullptr;
}

void BehaviorContainer::StopAllBehaviors() {
    // A copy: a stop callback may change what the character runs.
    const std::vector<BehaviorHandler*> handlers = _handlers;
    for (BehaviorHandler* handler : handlers)
        if (handler != nullptr)
            handler->Stop();
}
