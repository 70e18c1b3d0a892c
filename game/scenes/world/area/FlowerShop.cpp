/*
 * Moves called flower buyers from a waiting queue into the shop and passes on news of free visitor
 * seats. AddWaitingVisitor puts a call in the queue and in world storage; OnTimeToCheckTask later
 * takes one out and hands it to SpawnWaitingVisitor, which spawns it, returns it to the queue or
 * drops it. Awake must gather the sale stands before OnEnable subscribes to them, since both the
 * subscriptions and the seat search walk that list.
 */
#include "game/scenes/world/area/FlowerShop.h"

#include "game/data/AppDataManager.h"
#include "game/objects/environment/WaitingLine.h"
#include "game/objects/facility/FSSaleStand.h"
#include "game/objects/facility/FacilityLayoutObject.h"
#include "game/scenes/world/IWorldObjectSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

namespace {

IWorldObjectSpawner* FindSpawner() {
    return engine::FindObjectOfType<IWorldObjectSpawner>();
}

} // namespace

void FlowerShop::Awake() {
    Area::Awake();
    _saleStands.clear();
    for (FacilityLayoutObject* slot : facilityLayouts) {
        if (!slot)
            continue;
        const auto code = static_cast<int>(slot->LayoutCode());
        // The test is numeric, so whatever layout code lies between the two bounds counts as a
        // sale stand.
        if (code < static_cast<int>(FacilityLayout::Code::FS_SaleStand1) ||
            code > static_cast<int>(FacilityLayout::Code::FS_SaleStand6))
            continue;
        // The cast gives null for an empty slot as well as for another kind of facility. Both are
        // logged and left out, so the loops over the list can use each stand without a null check.
        if (auto* stand = dynamic_cast<FSSaleStand*>(slot->Facility()))
            _saleStands.push_back(stand);
        else
            engine::Log::Error(
                engine::Format("{0}::{1}: No sale stand in the slot. layoutCode={2}", ClassName, "Awake", code));
    }
}

void FlowerShop::OnEnable() {
    Area::OnEnable();
    _saleStandSubscriptions.clear();
    for (FSSaleStand* stand : _saleStands)
        _saleStandSubscriptions.emplace_back(stand->OnUpdateEmptySeat, [this](FacilityObject* facility, Seat* seat) {
            // Stands report seats of other owner types through the same event; those, and a null
            // seat, are not passed on.
            if (seat && seat->IsRightSeat(Seat::OwnerType::Visitor))
                OnUpdateAvailableSaleStand.Invoke(facility, seat);
        });
}

void FlowerShop::OnDisable() {
    Area::OnDisable();
    _saleStandSubscriptions.clear();
}

// The limit itself is still allowed: 3 in line, 2 queued and 1 added make 6, which passes with a
// limit of 6 and fails with 5. Without settings the limit is 0, so a single waiting visitor is
// already too many.
bool FlowerShop::IsAvailableNewVisitor(int additionalNumber) {
    const int line = entranceLine ? entranceLine->NumHolder() : 0;
    const int queue = WaitingVisitorCount();
    const int total = line + queue + additionalNumber;
    AppDataManager* app = AppDataManager::Instance();
    const int max = app && app->Settings() ? app->Settings()->Play().maxWaitingVisitor : 0;
    engine::Log::Info(
        engine::Format("{0}::{1}: 대기 인원 - (line({2}) + queue({3}) + add({4})) -> total({5}) <= max({6})", ClassName,
                       "IsAvailableNewVisitor", line, queue, additionalNumber, total, max));
    return total <= max;
}

std::optional<Visitor::Call> FlowerShop::AddWaitingVisitor(Visitor::CallType callType, int visitorID) {
    AppDataManager* app = AppDataManager::Instance();
    if (!app || !app->Tables() || !app->Storages())
        return std::nullopt;
    auto row = app->Tables()->Visitor().GetUnit(visitorID);
    if (!row || row->kind != Visitor::Kind::FlowerBuyer)
        return std::nullopt;
    // The base class queues the call first; only a call it accepted is stored, so a refused one
    // leaves no stored entry.
    std::optional<Visitor::Call> call = Area::AddWaitingVisitor(callType, visitorID);
    if (call)
        app->Storages()->World().AddFlowerBuyer(*call);
    return call;
}

std::pair<FSSaleStand*, Seat*> FlowerShop::GetEmptySaleStandSeat(Seat::OwnerType ownerType) const {
    for (FSSaleStand* stand : _saleStands)
        if (Seat* seat = stand->GetEmptySeat(ownerType))
            return {stand, seat};
    return {nullptr, nullptr};
}

void FlowerShop::OnTimeToCheckTask() {
    // Room for one more is checked before a call is taken out, so a full or unset entrance line
    // leaves the queue and its order untouched.
    if (WaitingVisitorCount() == 0 || !entranceLine || !entranceLine->IsAvailableNewVisitor(1))
        return;
    if (std::optional<Visitor::Call> call = RemoveWaitingVisitor())
        SpawnWaitingVisitor(*call);
}

// At most one call leaves the queue per tick. A call that cannot spawn yet because its visitor's pool is still
// loading goes back to the front, so it is tried again next tick before any later call; a call whose visitor row is
// gone can never spawn, so it is dropped with its stored entry instead of coming back at every start.
void FlowerShop::SpawnWaitingVisitor(const Visitor::Call& call) {
    AppDataManager* app = AppDataManager::Instance();
    // Without the tables nobody can tell whether the visitor's row exists, so the call is kept
    // rather than dropped.
    if (!app || !app->Tables() || !app->Storages()) {
        ReturnWaitingVisitor(call);
        return;
    }
    if (!app->Tables()->Visitor().GetUnit(call.id)) {
        engine::Log::Warning(engine::Format("{0}::{1}: No visitor row, the call is dropped. id={2}", ClassName,
                                            "OnTimeToCheckTask", call.id));
        app->Storages()->World().RemoveFlowerBuyer(call.id);
        return;
    }
    IWorldObjectSpawner* spawner = FindSpawner();
    if (!spawner) {
        engine::Log::Error(
            engine::Format("{0}::{1}: No spawner in the scene. id={2}", ClassName, "OnTimeToCheckTask", call.id));
        ReturnWaitingVisitor(call);
        return;
    }
    // The callback may run after the shop is gone, so it holds a handle, tested before use, and
    // its own copy of the call instead of the reference parameter.
    engine::Handle<FlowerShop> self(this);
    spawner->SpawnVisitor(Managed::AreaCode::FlowerShop, call.id, call.callType, [self, call](bool success, int) {
        if (success)
            return;
        FlowerShop* shop = self.Get();
        // The spawner is looked up afresh because the one that took the request may no longer be
        // there when the callback runs.
        IWorldObjectSpawner* current = FindSpawner();
        if (shop && current && current->IsVisitorPoolLoading(call.id)) {
            engine::Log::Info(
                engine::Format("{0}::{1}: The visitor's pool is still loading, the call waits again. id={2}", ClassName,
                               "OnTimeToCheckTask", call.id));
            shop->ReturnWaitingVisitor(call);
        }
    });
}
