#pragma once

#include <cstdint>

class IHolder;

// One place that a holder reserves and then holds.
class ISeat {
public:
    enum class State : std::int32_t {
        None = 0,
        Reserved = 1,
        Setted = 2,
    };

    virtual ~ISeat() = default;
    virtual IHolder* Holder() const = 0;
    virtual bool IsEmpty() const = 0;
    virtual bool IsReserved() const = 0;
    virtual void Release() = 0;
    virtual void Reserve(IHolder* holder) = 0;
    virtual void Hold(IHolder* holder) = 0;
};
