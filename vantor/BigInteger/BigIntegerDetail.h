#pragma once

#include <gmpxx.h>

#include <string>
#include <string_view>
#include <utility>

namespace Vantor::BigInteger {

// A whole number together with its short form ("12.34 K").
struct BigIntegerDetail {
    mpz_class Number;
    std::string Formatted;

    BigIntegerDetail() = default;
    // The short form is the number part and the scale with one space between; the space stays when there is no scale.
    BigIntegerDetail(mpz_class number, std::string_view formattedNumber, std::string_view scale)
        : Number(std::move(number)), Formatted(std::string(formattedNumber) + " " + std::string(scale)) {}
};

} // namespace Vantor::BigInteger
