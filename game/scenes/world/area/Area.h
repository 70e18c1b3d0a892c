#pragma once

#include "game/scenes/world/area/GateContainer.h"
#include "game/tables/defines/FacilityLayout.h"

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "vantor/Domain/Visitor.h"
#include "vantor/Managed/AreaCode.h"

#include <deque>
#include <optional>
#include <vector>

class AreaLayout;
class FacilityLayoutObject;
class FacilityObject;
class PositionableZone;

namespace Vantor::PathFinding {
class PathFinding2D;
}

// One screen of the world: its code, rectangle and grid, its gates, the zone in which its facilities may be moved,
// its facility slots, and the queue of visitors called to it. Each area has its own class; the world manager lists
// them, loads and initialises them, and drives their share of the world tick.
class Area : public engine::Component {
public:
    // Authored.
    Managed::AreaCode areaCode = Managed::AreaCode::None;
    PositionableZone* positionalbeZone = nullptr;
    GateContainer gateContainer;
    std::vector<FacilityLayoutObject*> facilityLayouts;

    // Whether `additionalNumber` more visitors may be called to the area.
    virtual bool IsAvailableNewVisitor(int additionalNumber) = 0;
    // The area's share of the world tick.
    virtual void OnTimeToCheckTask() = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual bool Load();
    virtual void Initialize();
    virtual void ResetWaitingVisitor(const std::vector<Visitor::Call>& visitors);
    virtual std::optional<Visitor::Call> AddWaitingVisitor(Visitor::CallType callType, int visitorID);

    Managed::AreaCode AreaCode() const { return areaCode; }
    const GateContainer& Gates() const { return gateContainer; }
    GateContainer& Gates() { return gateContainer; }
    AreaLayout* Layout() const { return _layout; }
    Vantor::PathFinding::PathFinding2D* PathFinding() const { return _pathFinding; }
    PositionableZone* AreaPositionableZone() const { return positionalbeZone; }
    bool IsLoaded() const { return _isLoaded; }
    void SetLoaded(bool loaded) { _isLoaded = loaded; }

    bool IsOpened() const;
    FacilityLayoutObject* GetFacilityLayout(int layoutCode) const;
    FacilityObject* GetFacility(int layoutCode) const;
    std::vector<FacilityLayout::Code> GetLayoutsCanAfterpayment() const;

    void AddWaitingVisitors(Visitor::CallType callType, const std::vector<int>& visitorIDs);
    // The oldest call; none when the queue is empty.
    std::optional<Visitor::Call> RemoveWaitingVisitor();
    int WaitingVisitorCount() const { return static_cast<int>(_waitingVisitorQueue.size()); }
    const std::deque<Visitor::Call>& WaitingVisitors() const { return _waitingVisitorQueue; }

protected:
    // Puts a call back where it was taken from, so the calls still leave in the order they came.
    void ReturnWaitingVisitor(const Visitor::Call& call) { _waitingVisitorQueue.push_front(call); }

private:
    AreaLayout* _layout = nullptr;
    Vantor::PathFinding::PathFinding2D* _pathFinding = nullptr;
    std::deque<Visitor::Call> _waitingVisitorQueue;
    bool _isLoaded = false;
    engine::Subscription _tickSubscription;
};
