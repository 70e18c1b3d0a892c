#pragma once

#include "game/objects/TransformObject.h"
#include "game/objects/environment/ISeat.h"

#include "engine/core/Vector2.h"
#include "engine/events/Event.h"

#include <cstdint>

// A place at a facility where a visitor, a staff member, a flower, a drop or an animal stands. The facility owns it;
// who may use it is authored. None of the changes checks the current state: the last caller wins, and the event is
// raised on every call.
class Seat : public TransformObject, public ISeat {
public:
    enum class OwnerType : std::int32_t {
        None = 0,
        Visitor = 1,
        Staff = 2,
        Flower = 4,
        DropItem = 8,
        Animal = 16,
        All = 2147483647,
    };

    // Authored.
    OwnerType ownerType = OwnerType::None;

    engine::Event<Seat*> OnUpdateSeat;

    IHolder* Holder() const override { return _holder; }
    State CurrentState() const { return _state; }
    bool IsEmpty() const override { return _state == State::None; }
    bool IsReserved() const override { return _state == State::Reserved; }

    void Reserve(IHolder* holder) override;
    void Hold(IHolder* holder) override;
    void Release() override;

    // Whether `type` and the seat's owner type share a flag.
    bool IsRightSeat(OwnerType type) const {
        return (static_cast<std::int32_t>(type) & static_cast<std::int32_t>(ownerType)) != 0;
    }
    // Whether a holder is there and bears that id.
    bool IsRightHolder(int holderID) const;

    // Tell a holder that reserved or holds the seat that it moved (its facility was dragged) or that it is gone
    // (its facility was put away). An empty seat tells nobody.
    void SendNewsOfMove();
    void SendNewsOfFinish();

private:
    IHolder* _holder = nullptr;
    State _state = State::None;
};
