#pragma once

#include "vantor/Utility/IBitFlags.h"

#include <cstdint>
#include <limits>

namespace Vantor::Utility {

// A set of up to 32 flags in one signed 32-bit value. ALL leaves the sign bit out, but bit 31 can still be added,
// removed and tested on its own.
class IntBitFlags final : public IBitFlags<std::int32_t> {
public:
    static constexpr std::int32_t NONE = 0;
    static constexpr std::int32_t ALL = std::numeric_limits<std::int32_t>::max();

    void Clear() override { _value = NONE; }
    void All() { _value = ALL; }
    bool IsClear() const override { return _value == NONE; }
    void Add(std::int32_t bits) override { _value |= bits; }
    void Remove(std::int32_t bits) override { _value &= ~bits; }
    // True when at least one of the given bits is set, so asking for NONE is always false.
    bool HasValue(std::int32_t bits) const override { return (_value & bits) != NONE; }

private:
    std::int32_t _value = NONE;
};

} // namespace Vantor::Utility
