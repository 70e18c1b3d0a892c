#pragma once

#include "game/scenes/ManagerStandIn.h"

#include "engine/events/Event.h"
#include "vantor/Domain/Visitor.h"
#include "vantor/Managed/AreaCode.h"

#include <string_view>

// The visitor unlocks and calls, standing in until it is built: the play scene starts it in its fixed place, right
// after the world, where it refills the flower shop's waiting queue from the stored calls (outside a visit); no
// visitor is called yet.
class VisitorManager : public ManagerStandIn<VisitorManager> {
public:
    static constexpr std::string_view ClassName = "VisitorManager";

    void Initialize();

    // Raised after visitors were called to an area, with the number asked for.
    static inline engine::Event<Visitor::CallType, Managed::AreaCode, int> OnVisitorCall;

    // The kinds that come one at a time and are remembered: disrupter, thief, salesman, musician, coin dropper.
    static bool IsSpecificVisitor(Visitor::Kind kind) {
        switch (kind) {
        case Visitor::Kind::Disrupter:
        case Visitor::Kind::Thief:
        case Visitor::Kind::ADSalesman:
        case Visitor::Kind::ADMusician:
        case Visitor::Kind::CoinDropper:
            return true;
        default:
            return false;
        }
    }
};
