/*
 * Runs a staff behaviour from a table whose positions match the Flow values, and passes the owner
 * to SetOwner before the work step is requested.
 */
#include "game/objects/behavior/staff/StaffWorkBehavior.h"

void StaffWorkBehavior::Initialize() {
    BehaviorHandler::Initialize();
    flows.clear();
    flows.push_back([] {});
    flows.push_back([this] { Work(); });
}

void StaffWorkBehavior::Begin(TransformObject* owner, EndCallback cbEnd) {
    BehaviorHandler::Begin(owner, std::move(cbEnd));
    SetOwner(owner);
    _currentFlow = static_cast<std::int32_t>(Flow::None);
    SetFlow(Flow::Work);
}

void StaffWorkBehavior::Stop() {
    BehaviorHandler::Stop();
    End(CharacterBehavior::Result::StopedByCommand);
}
