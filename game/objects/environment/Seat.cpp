#include "game/objects/environment/Seat.h"

#include "engine/core/GameObject.h"

engine::Vector2 Seat::Position() const {
    const engine::Vector3 p = transform().Position();
    return {p.x, p.y};
}

// None of the three checks the current state: the last caller wins, and the event is raised every time.
void Seat::Reserve(IHolder* holder) {
    _holder = holder;
    _state = State::Reserved;
    OnUpdateSeat.Invoke(this);
}

void Seat::Hold(IHolder* holder) {
    _holder = holder;
    _state = State::Setted;
    OnUpdateSeat.Invoke(this);
}

void Seat::Release() {
    _holder = nullptr;
    _state = State::None;
    OnUpdateSeat.Invoke(this);
}
