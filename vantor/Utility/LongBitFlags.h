#pragma once

#include "vantor/Utility/IBitFlags.h"

#include <cstdint>
#include <limits>

namespace Vantor::Utility {

// A set of up to 64 flags in one signed 64-bit value; the storages report the ones they wrote in one of these.
// ALL leaves the sign bit out, but bit 63 can still be added, removed and tested on its own.
class LongBitFlags final : public IBitFlags<std::int64_t> {
public:
    static constexpr std::int64_t NONE = 0;
    static constexpr std::int64_t ALL = std::numeric_limits<std::int64_t>::max();

    void Clear() override { _value = NONE; }
    void All() { _value = ALL; }
    bool IsClear() const override { return _value == NONE; }
    void Add(std::int64_t bits) override { _value |= bits; }
    void Remove(std::int64_t bits) override { _value &= ~bits; }
    // True when at least one of the given bits is set, so asking for NONE is always false.
    bool HasValue(std::int64_t bits) const override { return (_value & bits) != NONE; }

private:
    std::int64_t _value = NONE;
};

} // namespace Vantor::Utility
