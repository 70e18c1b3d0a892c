#pragma once

#include "game/objects/visitor/VisitorObject.h"
#include "game/objects/visitor/VisitorStateFrame.h"
#include "game/scenes/IPlayUIManager.h"

#include "engine/core/Handle.h"
#include "engine/routine/RoutineHandle.h"

#include <any>
#include <functional>
#include <string_view>

// What the salesman and the street musician share: each stands at its spot in the flower shop, offering with its
// balloon up and "Business" playing for a limited time, and a tap there opens its advert popup. Each kind runs its
// own state machine; this holds the offer's wait and the steps both take.
class AdvertVisitor : public VisitorObject {
public:
    bool IsBusinessWaiting() const { return _businessWait.IsRunning(); }

protected:
    // Spawn: back to None, and in the flower shop only a walk to the kind's spot that ends in Business.
    template <class TState>
    void SpawnAtSpot(VisitorStateFrame<TState>& frame, Managed::AreaCode areaCode, Placement::Code spot) {
        // A visitor ended from outside its own way out comes back from the pool in its old state.
        frame.SetState(TState::None);
        VisitorObject::Spawn(areaCode);
        if (!IsServedArea(areaCode, Managed::AreaCode::FlowerShop))
            return;
        frame.WalkTo(Managed::AreaCode::FlowerShop, VisitorStateFrame<TState>::PlacementPosition(spot),
                     TState::Business);
    }
    // A tap, or a click on the balloon, opens the request; neither counts before the visitor stands at its spot.
    template <class TState> void TapAtSpot(VisitorStateFrame<TState>& frame) {
        if (frame.CurrentState() != TState::Business)
            return;
        PlayTouchSound();
        frame.SetState(TState::RequestAD);
    }
    // Business_Enter: the balloon up, "Business" playing, and `onTimeUp` once `seconds` have passed untapped.
    void BeginOffer(double seconds, std::function<void()> onTimeUp);
    // Business_Exit, on every way out of Business: the wait stopped and the balloon down.
    void EndOffer();
    // The touch sound of a counted tap.
    static void PlayTouchSound();
    // Logs "<name>::<step>".
    void LogStep(std::string_view step) const;

    // A popup's close step that reaches the visitor only while it still exists: the popup may outlive it when
    // the scene ends first.
    template <class TKind>
    static IPlayUIManager::CloseCallback CloseStep(TKind* kind, void (TKind::*step)(const std::any&)) {
        const engine::Handle<TKind> self(kind);
        return [self, step](const std::any& results) {
            if (TKind* visitor = self.Get())
                (visitor->*step)(results);
        };
    }

private:
    engine::RoutineHandle _businessWait;
};
