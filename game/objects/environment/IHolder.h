#pragma once

// A character or thing that can take a place in a line or at a seat. Compared by identity; the id names it in logs
// and seat look-ups.
class IHolder {
public:
    virtual ~IHolder() = default;
    virtual int HolderID() const = 0;
};
