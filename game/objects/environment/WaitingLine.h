#pragma once

#include "game/objects/TransformObject.h"

#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/events/Event.h"

#include <utility>
#include <vector>

class IHolder;

// A first-come, first-served line of holders with slot positions; the flower shop's entrance line is one. Slot i
// lies at the line's position plus i times `lineSpacing`. Holders are compared by identity; only a holder leaving
// moves the others up, by raising OnUpdateLine (each then asks for its new slot).
class WaitingLine : public TransformObject {
public:
    // Authored: the most holders the line takes (below 0: no limit), the step between slots and, optionally, the
    // point a newcomer walks to before joining.
    int capacity = -1;
    engine::Vector2 lineSpacing{};
    engine::Handle<engine::GameObject> trBokkingPosition;

    engine::Event<> OnUpdateLine;

    int NumHolder() const { return static_cast<int>(_waitingList.size()); }
    bool IsInterrupted() const { return _isInterrupted; }
    void SetInterrupt(bool interrupted) { _isInterrupted = interrupted; }

    bool IsAvailableNewVisitor(int additionalNumber) const {
        return capacity < 0 || capacity >= additionalNumber + NumHolder();
    }

    // Appends the holder and returns its slot position. No event is raised.
    engine::Vector2 Enter(IHolder* holder);
    // Removes the holder; raises OnUpdateLine only when it was in the line.
    void Leave(IHolder* holder);
    bool IsFirst(const IHolder* holder) const { return !_waitingList.empty() && _waitingList.front() == holder; }
    // (true, the holder's slot), or (false, zero) when it is not in the line.
    std::pair<bool, engine::Vector2> GetLinePosition(const IHolder* holder) const;

    engine::Vector2 StartingPosition() const;
    engine::Vector2 GetLinePositionWithIndex(int index) const;
    engine::Vector2 GetExpectedPosition() const { return GetLinePositionWithIndex(NumHolder()); }
    engine::Vector2 GetBookingPosition() const;

private:
    std::vector<IHolder*> _waitingList;
    bool _isInterrupted = false;
};
