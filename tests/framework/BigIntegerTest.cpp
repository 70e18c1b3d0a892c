/*
 * Pins down how large integers become short money text. Magnitudes up to 9999 are written in full;
 * above that a number keeps at most two decimals and takes a scale for its groups of three digits,
 * first K, M, B, T and Q, then letter suffixes from a to zzzz. The tests start with the whole
 * conversion and go on to the helpers for scale, suffix, base conversion, reversal and parsing.
 * The formatter's functions are static and share one suffix list, so rebuilding that list must not
 * change any answer.
 */
#include "engine/EngineTestFixture.h"
#include "vantor/BigInteger/BigIntegerFormatter.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using Vantor::BigInteger::BigIntegerDetail;
using Vantor::BigInteger::BigIntegerFormatter;

namespace {

class BigIntegerTest : public EngineTest {};

// 1 followed by the given number of zeros.
mpz_class PowerOfTen(unsigned long zeros) {
    mpz_class value;
    // Powers above a million digits are needed further down, far beyond any literal or built-in
    // type.
    mpz_ui_pow_ui(value.get_mpz_t(), 10, zeros);
    return value;
}

// The last suffix, zzzz, is the 475254th (26 + 26^2 + 26^3 + 26^4).
constexpr int kSuffixCount = 26 + 26 * 26 + 26 * 26 * 26 + 26 * 26 * 26 * 26;

// For 12345 the five digits split into 12 and 345, and cutting after two decimals gives 12.34 K.
// Trailing zeros go, so 100500 becomes 100.5 K. Because digits are cut, 999999 stays at 999.99 K
// and can't turn into 1000 K.
TEST_F(BigIntegerTest, ShortFormAtEachBoundary) {
    struct Case {
        mpz_class number;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {0, "0 "},
        {7, "7 "},
        {1005, "1005 "},
        {9999, "9999 "},
        {10000, "10 K"},
        {12345, "12.34 K"},
        {100500, "100.5 K"},
        {120000, "120 K"},
        {999999, "999.99 K"},
        {1000000, "1 M"},
        {1050000, "1.05 M"},
        // Digits past the second decimal are cut, never rounded.
        {1239999, "1.23 M"},
        {999999999, "999.99 M"},
        {PowerOfTen(9), "1 B"},
        {PowerOfTen(12), "1 T"},
        {PowerOfTen(15), "1 Q"},
        {PowerOfTen(18) - 1, "999.99 Q"},
        {PowerOfTen(18), "1 a"},
        {PowerOfTen(21) - 1, "999.99 a"},
        {PowerOfTen(21), "1 b"},
        {PowerOfTen(93), "1 z"},
        {PowerOfTen(96), "1 aa"},
        {PowerOfTen(96) * 45, "45 aa"},
        // The sign is put in front of the short form of the magnitude and is no digit of its own.
        {-1234, "-1234 "},
        {-12345, "-12.34 K"},
        {-123456, "-123.45 K"},
        {-1234567, "-1.23 M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number.get_str());
        EXPECT_EQ(BigIntegerFormatter::Default(c.number), c.expected);
        const BigIntegerDetail detail = BigIntegerFormatter::GetMoney(c.number);
        // The detail keeps the exact signed number beside the shortened text.
        EXPECT_EQ(detail.Number, c.number);
        EXPECT_EQ(detail.Formatted, c.expected);
    }
}

// The scale index is (digits - 1) / 3: 4 digits give 1 for K, 16 give 5 for Q. From 6 on, the
// index minus 5 picks a letter suffix, so 19 digits give a and 97 give the 27th, aa. Four digits
// already map to K here; writing 1005 in full is decided outside GetScale.
TEST_F(BigIntegerTest, ScaleByDigitCount) {
    struct Case {
        int digits;
        std::string scale;
    };
    const std::vector<Case> cases = {
        {0, ""},
        {1, ""},
        {3, ""},
        {4, "K"},
        {5, "K"},
        {6, "K"},
        {7, "M"},
        {9, "M"},
        {10, "B"},
        {12, "B"},
        {13, "T"},
        {15, "T"},
        {16, "Q"},
        {18, "Q"},
        {19, "a"},
        {21, "a"},
        {22, "b"},
        {94, "z"},
        {96, "z"},
        {97, "aa"},
        {100, "ab"},
        {-5, ""},
        {3 * (kSuffixCount + 5) + 1, "zzzz"},
        {3 * (kSuffixCount + 6) + 1, "zzzz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        EXPECT_EQ(BigIntegerFormatter::GetScale(c.digits), c.scale);
    }
}

// Suffixes are numbered from 1, and each length follows the last of the shorter one: 26 + 676 =
// 702 is zz and 703 is aaa. Numbers past the end take zzzz, and zero or less gives an empty text.
TEST_F(BigIntegerTest, ProceduralSuffixesRunThroughEveryLetterCombination) {
    struct Case {
        int n;
        std::string suffix;
    };
    const std::vector<Case> cases = {
        {1, "a"},
        {2, "b"},
        {26, "z"},
        {27, "aa"},
        {28, "ab"},
        {26 + 26 * 26, "zz"},
        {26 + 26 * 26 + 1, "aaa"},
        {26 + 26 * 26 + 26 * 26 * 26, "zzz"},
        {26 + 26 * 26 + 26 * 26 * 26 + 1, "aaaa"},
        {kSuffixCount, "zzzz"},
        {kSuffixCount + 1, "zzzz"},
        {INT_MAX, "zzzz"},
        {0, ""},
        {-3, ""},
    };
    for (int round = 0; round < 2; ++round) {
        // Building the list again gives the same list, not a longer one.
        if (round == 1) {
            // If a rebuild appended to the list, the entry after the last suffix would be a, and
            // the case one past the end would no longer give zzzz.
            BigIntegerFormatter::Initialize();
            BigIntegerFormatter::Initialize();
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", n=" << c.n);
            EXPECT_EQ(BigIntegerFormatter::GetProceduralSuffix(c.n), c.suffix);
        }
    }
}

TEST_F(BigIntegerTest, NumberTooLongForTheListTakesTheLastSuffix) {
    // k = n + 5 with n one past the end of the list.
    const auto digits = static_cast<unsigned long>(3 * (kSuffixCount + 6) + 1);
    // The exponent is a multiple of three, so the leading group is the single digit 2 and only the
    // suffix depends on the list's end.
    EXPECT_EQ(BigIntegerFormatter::Default(PowerOfTen(digits - 1) * 2), "2 zzzz");
}

// Each digit is added to the base character. The backtick sits just before a, so it serves as
// zero: 27 is one and zero, while 28 is one and one, aa. In base 16 from a, 255 is 15 and 15,
// giving pp. A negative value yields the zero digit alone.
TEST_F(BigIntegerTest, BaseConversion) {
    struct Case {
        int value;
        char baseChar;
        int numericBase;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {0, '`', 27, "`"},  {1, '`', 27, "a"},    {26, '`', 27, "z"},   {27, '`', 27, "a`"},       {28, '`', 27, "aa"},
        {-4, '`', 27, "`"}, {10, '0', 2, "1010"}, {255, 'a', 16, "pp"}, {531440, '`', 27, "zzzz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in base " << c.numericBase);
        EXPECT_EQ(BigIntegerFormatter::ToBaseNAlphaString(c.value, c.baseChar, c.numericBase), c.expected);
    }
    EXPECT_EQ(BigIntegerFormatter::ToBase27AlphaString(757), "aaa");
    EXPECT_TRUE(logLines.empty());
}

// Repeated division would not shrink the value in base 1 and would divide by zero in base 0. Such
// bases are logged and answered with the base character alone.
TEST_F(BigIntegerTest, BaseBelowTwoEndsAtOnce) {
    for (int numericBase : {1, 0, -2}) {
        SCOPED_TRACE(numericBase);
        EXPECT_EQ(BigIntegerFormatter::ToBaseNAlphaString(5, '0', numericBase), "0");
    }
    EXPECT_TRUE(Logged("Vantor.BigInteger.BigIntegerFormatter::ToBaseNAlphaString: numericBase must be 2 or more"));
}

TEST_F(BigIntegerTest, ReverseSwapsFromBothEnds) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""}, {"a", "a"}, {"ab", "ba"}, {"abc", "cba"}, {"abcd", "dcba"}};
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        std::string builder = text;
        BigIntegerFormatter::Reverse(builder);
        EXPECT_EQ(builder, expected);
    }
}

// Outer spaces, a plus sign and leading zeros are accepted. A space between digits is refused,
// although GMP's own text parser would skip it. A refused text still comes with a usable detail
// for zero.
TEST_F(BigIntegerTest, DetailsFromDecimalText) {
    struct Case {
        std::string text;
        bool ok;
        std::string formatted;
    };
    const std::vector<Case> cases = {
        {"12345", true, "12.34 K"},
        {" +42 ", true, "42 "},
        {"-0", true, "0 "},
        {"000123456", true, "123.45 K"},
        {"1" + std::string(18, '0'), true, "1 a"},
        {"", false, "0 "},
        {"-", false, "0 "},
        {"12a", false, "0 "},
        {"1 2", false, "0 "},
        {"1.5", false, "0 "},
        {"0x10", false, "0 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto [ok, detail] = BigIntegerFormatter::GetNumberDetails(c.text);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(detail.Formatted, c.formatted);
    }
    EXPECT_TRUE(Logged("Vantor.BigInteger.BigIntegerFormatter::GetNumberDetails: not a whole number, money=12a"));
}

// The constructor joins the texts it is given and doesn't derive them from the number. The space
// is added even when the scale is empty, which explains the trailing space in results such as "12
// ".
TEST_F(BigIntegerTest, DetailJoinsNumberAndScaleWithOneSpace) {
    const BigIntegerDetail withScale(mpz_class(5000), "5", "K");
    EXPECT_EQ(withScale.Number, 5000);
    EXPECT_EQ(withScale.Formatted, "5 K");
    const BigIntegerDetail withoutScale(mpz_class(12), "12", "");
    EXPECT_EQ(withoutScale.Formatted, "12 ");
}

} // namespace
