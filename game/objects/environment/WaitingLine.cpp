/*
 * Keeps holders in order of arrival and works out a slot from the index in that list, so no
 * position is stored. Enter does not look at the capacity; a caller asks IsAvailableNewVisitor
 * first.
 */
#include "game/objects/environment/WaitingLine.h"

#include "engine/core/GameObject.h"

#include <algorithm>

engine::Vector2 WaitingLine::Enter(IHolder* holder) {
    _waitingList.push_back(holder);
    // The newcomer is already counted: the third holder gets index 2.
    return GetLinePositionWithIndex(NumHolder() - 1);
}

void WaitingLine::Leave(IHolder* holder) {
    auto it = std::find(_waitingList.begin(), _waitingList.end(), holder);
    if (it == _waitingList.end())
        return;
    _waitingList.erase(it);
    // Raised after the erase, so a listener that asks for its slot gets the new one.
    OnUpdateLine.Invoke();
}

std::pair<bool, engine::Vector2> WaitingLine::GetLinePosition(const IHolder* holder) const {
    auto it = std::find(_waitingList.begin(), _waitingList.end(), holder);
    if (it == _waitingList.end())
        return {false, engine::Vector2{}};
    return {true, GetLinePositionWithIndex(static_cast<int>(it - _waitingList.begin()))};
}

engine::Vector2 WaitingLine::StartingPosition() const {
    return Position();
}

engine::Vector2 WaitingLine::GetLinePositionWithIndex(int index) const {
    // With a spacing of (0.5, 0), index 2 lies 1.0 to the right of the start.
    return StartingPosition() + lineSpacing * static_cast<float>(index);
}

engine::Vector2 WaitingLine::GetBookingPosition() const {
    engine::GameObject* booking = trBokkingPosition.Get();
    if (!booking)
        return StartingPosition();
    const engine::Vector3 p = booking->transform().Position();
    return {p.x, p.y};
}
