/*
 * Keeps who has a seat and in which state, and passes news on to that holder. The three changes
 * write both fields before raising OnUpdateSeat, so a listener reads the new state.
 */
#include "game/objects/environment/Seat.h"

#include "game/objects/environment/IHolder.h"

#include "engine/core/GameObject.h"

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

bool Seat::IsRightHolder(int holderID) const {
    // An empty seat matches no id, not even 0.
    return _holder != nullptr && _holder->HolderID() == holderID;
}

void Seat::SendNewsOfMove() {
    if (_state != State::None && _holder != nullptr)
        _holder->OnSeatMove(Position());
}

void Seat::SendNewsOfFinish() {
    if (_state != State::None && _holder != nullptr)
        _holder->OnSeatFinish(this);
}
