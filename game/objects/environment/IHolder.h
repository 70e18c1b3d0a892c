#pragma once

#include "engine/core/Vector2.h"

class ISeat;

// A character or thing that can take a place in a line or at a seat. Compared by identity; the id names it in logs
// and seat look-ups. A seat tells its holder when it moves with its facility or when its facility goes away; a
// holder that does not care keeps the empty defaults.
class IHolder {
public:
    virtual ~IHolder() = default;
    virtual int HolderID() const = 0;
    virtual void OnSeatFinish(ISeat* /*seat*/) {}
    virtual void OnSeatMove(engine::Vector2 /*position*/) {}
};
