#pragma once

#include "vantor/BigInteger/BigIntegerDetail.h"

#include <gmpxx.h>

#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vantor::BigInteger {

// Writes arbitrarily large whole numbers the way idle games show them: one to three leading digits, up to two
// decimals (cut, never rounded) and a scale: K, M, B, T, Q, then a .. z, aa .. zz, aaa .. zzz, aaaa .. zzzz.
// Numbers of four digits or fewer are written in full.
class BigIntegerFormatter {
public:
    // Builds the list of letter suffixes (a .. zzzz); it is also built on first need.
    static void Initialize();

    static std::string Default(const mpz_class& unformatted);
    static BigIntegerDetail GetMoney(const mpz_class& unformatted);
    // Decimal text, with an optional sign and surrounding blanks. Text that is no whole number is logged and gives
    // false with the detail of 0.
    static std::pair<bool, BigIntegerDetail> GetNumberDetails(std::string_view money);
    static BigIntegerDetail GetNumberDetails(const mpz_class& money);

    // The scale of a number with that many digits; none for up to three digits.
    static std::string GetScale(int digitCount);

    static std::string ToBase27AlphaString(int value);
    static std::string ToBaseNAlphaString(int value, char baseChar, int numericBase);
    static void Reverse(std::string& builder);
    // The letter suffix of the n-th thousand-step after Q (1 is "a"); past the end of the list it stays at "zzzz".
    static std::string GetProceduralSuffix(int numberOfThousandsAfterQ);

private:
    static void PrecomputeValues();

    static inline std::vector<std::string> _suffixes;
    static inline std::mutex _suffixesMutex;
};

} // namespace Vantor::BigInteger
