#pragma once

namespace Vantor::Utility {

// The common face of the fixed-width flag sets: a set starts empty, takes and drops bits, and answers whether any of
// the asked bits is set.
template <class T> class IBitFlags {
public:
    virtual void Clear() = 0;
    virtual bool IsClear() const = 0;
    virtual void Add(T bits) = 0;
    virtual void Remove(T bits) = 0;
    virtual bool HasValue(T bits) const = 0;

protected:
    // Sets are values held by their owners, never deleted through this interface.
    ~IBitFlags() = default;
};

} // namespace Vantor::Utility
