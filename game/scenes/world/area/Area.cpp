/*
 * Implements what the areas share: handling their facility slots, listening to the world tick and
 * queueing visitor calls. Awake finds the sibling components, Load and Initialize pass through to
 * the slots, and the tick goes to the derived class. Calls join the queue at the back and leave at
 * the front.
 */
#include "game/scenes/world/area/Area.h"

#include "game/data/AppDataManager.h"
#include "game/objects/facility/FacilityLayoutObject.h"
#include "game/scenes/world/WorldManager.h"
#include "game/scenes/world/area/AreaLayout.h"

#include "engine/core/GameObject.h"
#include "vantor/PathFinding/PathFinding2D.h"

void Area::Awake() {
    // Either pointer stays null if the object lacks that component, so users of Layout and
    // PathFinding test it.
    _layout = GetComponent<AreaLayout>();
    _pathFinding = GetComponent<Vantor::PathFinding::PathFinding2D>();
}

void Area::OnEnable() {
    // The call is virtual, so each tick reaches the concrete area, and only while it is enabled.
    _tickSubscription = engine::Subscription(WorldManager::OnTimeToCheckTask, [this] { OnTimeToCheckTask(); });
}

void Area::OnDisable() {
    _tickSubscription.Reset();
}

bool Area::Load() {
    for (FacilityLayoutObject* slot : facilityLayouts)
        if (slot)
            slot->Load();
    return true;
}

void Area::Initialize() {
    for (FacilityLayoutObject* slot : facilityLayouts)
        if (slot)
            slot->Initialize();
}

bool Area::IsOpened() const {
    AppDataManager* app = AppDataManager::Instance();
    // Counts as closed while the data manager or its storages are not there yet.
    return app && app->Storages() && app->Storages()->World().IsOpenedArea(areaCode);
}

FacilityLayoutObject* Area::GetFacilityLayout(int layoutCode) const {
    for (FacilityLayoutObject* slot : facilityLayouts)
        if (slot && static_cast<int>(slot->LayoutCode()) == layoutCode)
            return slot;
    return nullptr;
}

FacilityObject* Area::GetFacility(int layoutCode) const {
    FacilityLayoutObject* slot = GetFacilityLayout(layoutCode);
    return slot ? slot->Facility() : nullptr;
}

std::vector<FacilityLayout::Code> Area::GetLayoutsCanAfterpayment() const {
    std::vector<FacilityLayout::Code> codes;
    for (FacilityLayoutObject* slot : facilityLayouts)
        if (slot && slot->IsAfterpaymentEnabled())
            codes.push_back(slot->LayoutCode());
    return codes;
}

void Area::ResetWaitingVisitor(const std::vector<Visitor::Call>& visitors) {
    _waitingVisitorQueue.clear();
    for (const Visitor::Call& call : visitors)
        _waitingVisitorQueue.push_back(call);
}

// This version accepts every call, duplicates included; the optional result lets an override
// decline.
std::optional<Visitor::Call> Area::AddWaitingVisitor(Visitor::CallType callType, int visitorID) {
    Visitor::Call call(visitorID, callType);
    _waitingVisitorQueue.push_back(call);
    return call;
}

void Area::AddWaitingVisitors(Visitor::CallType callType, const std::vector<int>& visitorIDs) {
    // Goes through the virtual method, so an override applies to each visitor.
    for (int id : visitorIDs)
        AddWaitingVisitor(callType, id);
}

std::optional<Visitor::Call> Area::RemoveWaitingVisitor() {
    if (_waitingVisitorQueue.empty())
        return std::nullopt;
    // Copied first, because pop_front destroys the element.
    Visitor::Call call = _waitingVisitorQueue.front();
    _waitingVisitorQueue.pop_front();
    return call;
}
