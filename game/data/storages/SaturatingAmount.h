#pragma once

#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <cstdint>
#include <limits>
#include <string_view>

// Held amounts (currencies, experience, products, consumables) never wrap: a gain that would pass the largest 64-bit
// value stops there. The storages refuse negative gains before they get here; a negative amount read from a stored
// record is added as it is.
class SaturatingAmount {
public:
    static constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();

    // held + amount, or Max without a word.
    static std::int64_t Sum(std::int64_t held, std::int64_t amount) {
        return amount > 0 && held > Max - amount ? Max : held + amount;
    }

    // held + amount; a gain that stops at Max logs the overflow warning "{type}::{operation} : ..., {name}={amount}".
    static std::int64_t Add(std::int64_t held, std::int64_t amount, std::string_view typeName,
                            std::string_view operation, std::string_view amountName = "amount") {
        if (amount <= 0 || held <= Max - amount)
            return held + amount;
        engine::Log::Warning(engine::Format("{0}::{1} : Arithmetic operation resulted in an overflow., {2}={3}",
                                            typeName, operation, amountName, amount));
        return Max;
    }
};
