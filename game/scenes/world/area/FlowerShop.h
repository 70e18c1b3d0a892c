#pragma once

#include "game/objects/environment/Seat.h"
#include "game/scenes/world/area/Area.h"

#include "engine/events/Event.h"

#include <string_view>
#include <utility>
#include <vector>

class FacilityObject;
class FSSaleStand;
class WaitingLine;

// The area where play begins and the only one with visitor logic of its own: called flower buyers wait in its
// queue and are released one per world tick while the entrance line has room; it also knows its six sale stands.
class FlowerShop : public Area {
public:
    static constexpr std::string_view ClassName = "FlowerShop";

    using UpdateAvailableSaleStandEvent = engine::Event<FacilityObject*, Seat*>;

    // Authored.
    WaitingLine* entranceLine = nullptr;

    // A visitor seat of a sale stand has become free.
    UpdateAvailableSaleStandEvent OnUpdateAvailableSaleStand;

    FlowerShop() { areaCode = Managed::AreaCode::FlowerShop; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Holders of the entrance line, plus the queued calls, plus the request, within the play settings' limit.
    bool IsAvailableNewVisitor(int additionalNumber) override;
    void OnTimeToCheckTask() override;
    // Only flower buyers are queued; each is stored with the world's called flower buyers as well.
    std::optional<Visitor::Call> AddWaitingVisitor(Visitor::CallType callType, int visitorID) override;

    WaitingLine* EntranceLine() const { return entranceLine; }
    const std::vector<FSSaleStand*>& SaleStands() const { return _saleStands; }
    // The first stand, in list order, with an empty seat of that type; (none, none) when no stand has one.
    std::pair<FSSaleStand*, Seat*> GetEmptySaleStandSeat(Seat::OwnerType ownerType) const;

private:
    void SpawnWaitingVisitor(const Visitor::Call& call);

    std::vector<FSSaleStand*> _saleStands;
    std::vector<engine::Subscription> _saleStandSubscriptions;
};
