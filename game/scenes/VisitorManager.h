#pragma once

#include "game/scenes/UnlockHandler.h"

#include "engine/events/Event.h"
#include "engine/routine/RoutineHandle.h"
#include "vantor/Domain/Visitor.h"
#include "vantor/Framework/Singleton.h"
#include "vantor/Managed/AreaCode.h"

#include <deque>
#include <optional>
#include <string_view>
#include <vector>

// The visitor unlocks and calls. A visitor not owned when the manager starts is locked; once its conditions hold
// after a collect event it is granted and announced (the newspaper, then its collection card), then called once to
// the flower shop. Calls draw their visitors by weight from the call group of the player's experience: by hand, after
// an advert, by staff, and on its own every autoCallInterval seconds, when it may also send one of the special
// visitors, remembering the last one spawned of each kind. Aquarium visitors come while fish swim in the tank.
// It starts right after the world, refilling the flower shop's waiting queue from the stored calls; while visiting a
// friend it does nothing at all.
class VisitorManager : public Vantor::Framework::Singleton<VisitorManager, UnlockHandler> {
public:
    static constexpr std::string_view ClassName = "VisitorManager";

    // The last visitor spawned of a special kind, by its scene-object instance id.
    struct SpecificVisitor {
        Visitor::Kind kind = Visitor::Kind::None;
        int instanceID = 0;
    };

    // Raised after visitors were called to an area, with the number asked for.
    static inline engine::Event<Visitor::CallType, Managed::AreaCode, int> OnVisitorCall;

    void Initialize() override;
    void InitLockedVisitors();
    void InitCallableAquariumVisitors();

    // The next newly unlocked visitor's announcement, unless one is on screen.
    void ShowNewspaper();

    // number visitors drawn by weight, with replacement, from the callable visitors of the call type's group for the
    // player's experience; empty when there is nothing to draw from.
    std::vector<int> GetRandomCallableVisitorIDs(Visitor::CallType callType, int number);
    // Whether the area exists and takes number more waiting visitors.
    bool IsCanCallNumberOfVisitors(Managed::AreaCode areaCode, int number) const;
    // Draws number visitors and queues them at the area; the caller has asked IsCanCallNumberOfVisitors first.
    void ArrangeNewVisitors(Visitor::CallType callType, Managed::AreaCode areaCode, int number);
    // Queues that visitor as a manual call when the area has room for one more.
    void CallVisitorByID(Managed::AreaCode areaCode, int id);

    // The kinds that come one at a time and are remembered: disrupter, thief, salesman, musician, coin dropper.
    static bool IsSpecificVisitor(Visitor::Kind kind);
    std::optional<SpecificVisitor> GetSpecificVisitor(Visitor::Kind kind) const;
    void RegisterSpecificVisitor(Visitor::Kind kind, int instanceID);
    // Spawns the first visitor row of a special kind in the flower shop; other kinds are ignored.
    void SpawnSpecificVisitor(Visitor::Kind kind);

    void StartAutoCallCoroutine();
    void StopAutoCallCoroutine();
    // One automatic call: a kind drawn by weight decides between a special visitor and a flower-buyer call.
    void AutoCall();
    // One aquarium call: an owned aquarium visitor drawn at random while the tank holds a fish.
    void AquariumCall();

    const std::vector<int>& CallableAquariumVisitorIDs() const { return _callableAquariumVisitorIDs; }
    bool IsOnNewspaper() const { return _isOnNewsPaper; }
    bool IsAutoCallRunning() const { return _autoCallCoroutine.IsRunning(); }
    bool IsAquariumCallRunning() const { return _aquariumAutoCallCoroutine.IsRunning(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    std::optional<Conditions::Data> GetConditions(int id) override;
    void Unlock(int id) override;

private:
    void OnCloseAnnouncement(int id);
    void OnCollectVisitor(int id);
    engine::Routine AutoCallRoutine();
    engine::Routine AquariumAutoCallRoutine();

    std::vector<int> _callableAquariumVisitorIDs;
    std::vector<SpecificVisitor> _specificVisitors;
    std::vector<Visitor::Weight> _tempCallableVisitors;
    std::vector<int> _tempCallableIDs;
    std::deque<int> _newspaperIDs;
    bool _isOnNewsPaper = false;
    engine::RoutineHandle _autoCallCoroutine;
    engine::RoutineHandle _aquariumAutoCallCoroutine;
    std::vector<engine::Subscription> _subscriptions;
};
