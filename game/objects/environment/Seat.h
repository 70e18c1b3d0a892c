#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/events/Event.h"

#include <cstdint>

class IHolder;

// A place at a facility where a visitor, a staff member, a flower, a drop or an animal stands. Only what the areas
// need so far: who may use it, whether it is taken, and the event raised on every change.
class Seat : public engine::Component {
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
    enum class State : std::int32_t {
        None = 0,
        Reserved = 1,
        Setted = 2,
    };

    // Authored.
    OwnerType ownerType = OwnerType::None;

    engine::Event<Seat*> OnUpdateSeat;

    IHolder* Holder() const { return _holder; }
    State CurrentState() const { return _state; }
    bool IsEmpty() const { return _state == State::None; }
    bool IsReserved() const { return _state == State::Reserved; }
    engine::Vector2 Position() const;

    void Reserve(IHolder* holder);
    void Hold(IHolder* holder);
    void Release();

    bool IsRightSeat(OwnerType type) const {
        return (static_cast<std::int32_t>(type) & static_cast<std::int32_t>(ownerType)) != 0;
    }

private:
    IHolder* _holder = nullptr;
    State _state = State::None;
};
