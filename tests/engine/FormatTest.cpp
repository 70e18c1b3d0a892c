/*
 * Pins down the exact text that formatting yields for numbers, text, enums, dates and objects with
 * a ToString. Each table row pairs a format with a closure that already holds its arguments;
 * RunCases passes the row's format to that closure and compares the result with the expected text.
 * The fixture gathers whatever is logged meanwhile, which lets the tests with malformed or refused
 * formats check that the log stayed empty.
 */
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using engine::Format;
using engine::FormatValue;

namespace {

// One composite format applied to a fixed set of arguments.
struct FormatCase {
    std::string format;
    // Hides the argument types behind one signature, so rows with different arguments fit in one
    // vector.
    std::function<std::string(std::string_view)> run;
    std::string expected;
};

// Keeps each argument by value in its own type, so int8_t{-1} reaches Format as an 8-bit integer.
// A pointer or string view is copied without its text, which must therefore live until the row has
// run.
template <class... Args> std::function<std::string(std::string_view)> With(Args... args) {
    return [=](std::string_view format) { return Format(format, args...); };
}

// A mismatch does not end the loop, so one run reports every failing row, each with its index and
// format.
void RunCases(const std::vector<FormatCase>& cases) {
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].run(cases[i].format), cases[i].expected) << "case " << i << ", format: " << cases[i].format;
}

// Enums are expected as their numbers, here 3 and -2, not as names.
enum class Fruit { Apple = 3, Pear = -2 };
// The underlying type is a character type, yet the value must still format as a number: 7 under 00
// gives 07.
enum Plain : unsigned char { PlainFirst = 7 };

struct Seed {
    int id = 0;
    std::string ToString() const { return "seed#" + std::to_string(id); }
};

// Echoes the format it is given, which shows that the text after the colon arrives unchanged:
// {0:xy} gives <xy>.
struct Badge {
    std::string ToString(std::string_view format) const { return "<" + std::string(format) + ">"; }
};

// Formatting sits inside log calls, so it must never write to the log itself.
class FormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        _sink = engine::Log::AddSink([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        engine::Log::RemoveSink(_sink);
        engine::Log::SetStderr(true);
    }
    std::vector<std::string> lines;

private:
    int _sink = 0;
};

TEST_F(FormatTest, CompositeItemsEscapesAndAlignment) {
    // Doubled braces are read from the left, so {{{0}}} is an escaped brace, an item and an
    // escaped brace, while {{0}} holds no item at all. The format is applied before the alignment:
    // 2.25 becomes 2.3 and is then padded to six characters. A negative width pads on the right,
    // and text wider than the width is not cut.
    RunCases({
        {"{0}::{1}: interval={2}", With("Game.Clock", "BeginTimerRoutine", 1.5f),
         "Game.Clock::BeginTimerRoutine: interval=1.5"},
        {"{1}{0}{1}", With('a', 'b'), "bab"},
        {"no items", With(1), "no items"},
        {"{{{0}}}", With(7), "{7}"},
        {"{{0}}", With(7), "{0}"},
        {"}}{{", With(), "}{"},
        {"[{0,5}]", With(42), "[   42]"},
        {"[{0,-5}]", With(42), "[42   ]"},
        {"[{0,2}]", With(12345), "[12345]"},
        {"[{0,6:F1}]", With(2.25), "[   2.3]"},
        {"[{0 , -4 :D2}]", With(7), "[07  ]"},
        // Alignment counts characters, not bytes.
        {"[{0,4}]", With("\xED\x95\x9C\xEA\xB8\x80"), "[  \xED\x95\x9C\xEA\xB8\x80]"},
        {"pauseStatus={0}", With(false), "pauseStatus=False"},
    });
}

TEST_F(FormatTest, BadItemsAreWrittenAsTheyStand) {
    // A bad item is copied to the output and the items after it are still filled in. A brace
    // inside an unfinished item starts a new item: in {0 {1} the text "{0 " is kept and {1} gives
    // 2. An item also stands when its index has no argument or its value refuses the format, as
    // 1.5 does with D, or a time span with an unescaped colon.
    RunCases({
        {"a {0", With(1), "a {0"},
        {"a {", With(1), "a {"},
        {"a } b {0}", With(1), "a } b 1"},
        {"{x} {0}", With(1), "{x} 1"},
        {"{} {0}", With(1), "{} 1"},
        {"{ 0} {0}", With(1), "{ 0} 1"},
        {"{1} {0}", With(1), "{1} 1"},
        {"{0} {2}", With(1, 2), "1 {2}"},
        {"{0,} {0}", With(1), "{0,} 1"},
        {"{0,x} {0}", With(1), "{0,x} 1"},
        {"{0:Q} {0}", With(1), "{0:Q} 1"},
        {"{0:D} {0}", With(1.5), "{0:D} 1.5"},
        {"{0:hh:mm}", With(engine::TimeSpan(1, 2, 3)), "{0:hh:mm}"},
        {"{0 {1}", With(1, 2), "{0 2"},
        {"{0:a{1}}", With(1, 2), "{0:a2}"},
        {"{99999999999}", With(1), "{99999999999}"},
        {"{0,99999999}", With(1), "{0,99999999}"},
        {"{0:N0", With(1234), "{0:N0"},
    });
    EXPECT_TRUE(lines.empty());
}

TEST_F(FormatTest, IntegerStandardFormats) {
    // The precision of D counts digits without the sign, so -42 under D5 is -00042. G switches to
    // an exponent when the number has more integer digits than the precision: 12345 is 1.23E+04
    // under G3 but stays 12345 under G10. The largest int64_t must keep all 19 digits under N0,
    // which a detour through double would lose.
    RunCases({
        {"{0}", With(int64_t{-42}), "-42"},
        {"{0}", With(std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {"{0}", With(std::numeric_limits<uint64_t>::max()), "18446744073709551615"},
        {"{0}", With(int8_t{-5}), "-5"},
        {"{0}", With(uint8_t{200}), "200"},
        {"{0:D}", With(-42), "-42"},
        {"{0:D5}", With(-42), "-00042"},
        {"{0:d3}", With(7u), "007"},
        {"{0:X}", With(255), "FF"},
        {"{0:x8}", With(255), "000000ff"},
        // Negative values print their two's complement in the integer's own width.
        {"{0:X}", With(-1), "FFFFFFFF"},
        {"{0:X}", With(int8_t{-1}), "FF"},
        {"{0:X}", With(int16_t{-2}), "FFFE"},
        {"{0:X}", With(int64_t{-1}), "FFFFFFFFFFFFFFFF"},
        {"{0:N}", With(1234567), "1,234,567.00"},
        {"{0:N0}", With(-1234567), "-1,234,567"},
        {"{0:F3}", With(5), "5.000"},
        {"{0:E}", With(12345), "1.234500E+004"},
        {"{0:e1}", With(-15), "-1.5e+001"},
        {"{0:G}", With(12345), "12345"},
        {"{0:G3}", With(12345), "1.23E+04"},
        {"{0:G3}", With(12355), "1.24E+04"},
        {"{0:G10}", With(12345), "12345"},
        {"{0:P}", With(1), "100.00%"},
        {"{0:P0}", With(-3), "-300%"},
        {"{0:C}", With(-1234), "-$1,234.00"},
        {"{0:N0}", With(std::numeric_limits<int64_t>::max()), "9,223,372,036,854,775,807"},
    });
}

TEST_F(FormatTest, FloatingPointGeneralIsShortestRoundTrip) {
    // The shortest digits are sought in the value's own type, so 0.1f prints 0.1 and a third has
    // fewer digits as a float than as a double. The exponent form starts sooner for floats: 1e8f
    // already uses it, while a double does so at 1e15 but not at 1e14. On the small side 0.0001 is
    // still plain and 0.00001 is 1E-05. Negative zero loses its sign, and NaN and the infinities
    // ignore the format.
    RunCases({
        {"{0}", With(0.1f), "0.1"},
        {"{0}", With(0.5f), "0.5"},
        {"{0}", With(1.0f / 3.0f), "0.33333334"},
        {"{0}", With(16777216.0f), "16777216"},
        {"{0}", With(1e9f), "1E+09"},
        {"{0}", With(1234567.0f), "1234567"},
        {"{0}", With(1e8f), "1E+08"},
        {"{0}", With(100.0), "100"},
        {"{0}", With(-60.0), "-60"},
        {"{0}", With(0.1 + 0.2), "0.30000000000000004"},
        {"{0}", With(1.0 / 3.0), "0.3333333333333333"},
        {"{0}", With(1e14), "100000000000000"},
        {"{0}", With(1e15), "1E+15"},
        {"{0}", With(123456789012.5), "123456789012.5"},
        {"{0}", With(1e21), "1E+21"},
        {"{0}", With(0.0001), "0.0001"},
        {"{0}", With(0.00001), "1E-05"},
        {"{0}", With(1.7976931348623157e308), "1.7976931348623157E+308"},
        {"{0}", With(5e-324), "5E-324"},
        {"{0:g}", With(1e-7), "1e-07"},
        {"{0:R}", With(0.1f), "0.1"},
        {"{0:G3}", With(2.0 / 3.0), "0.667"},
        {"{0:G2}", With(1234.0), "1.2E+03"},
        {"{0}", With(-0.0), "0"},
        {"{0}", With(-0.0f), "0"},
        {"{0}", With(std::nan("")), "NaN"},
        {"{0}", With(std::numeric_limits<double>::infinity()), "Infinity"},
        {"{0:F2}", With(-std::numeric_limits<float>::infinity()), "-Infinity"},
        {"{0:0.00}", With(std::nan("")), "NaN"},
    });
}

TEST_F(FormatTest, FloatingPointFixedFormatsRoundTheExactValue) {
    // True midpoints round away from zero: 2.25 is exact in binary and gives 2.3, and -2.25 gives
    // -2.3. A carry may lengthen the number or raise the exponent, as 999.96 becomes 1,000.0 and
    // 9.5 becomes 1E+001. The minus sign is dropped when the rounded digits are all zero, so
    // -0.001 gives 0.00. Percent scales before it rounds: -0.00051 is -0.051 percent, which gives
    // -0.1%.
    RunCases({
        {"{0:F1}", With(2.25), "2.3"},
        {"{0:F1}", With(-2.25), "-2.3"},
        {"{0:F1}", With(1.0f), "1.0"},
        {"{0:F1}", With(0.05f), "0.1"},
        {"{0:F0}", With(0.5), "1"},
        {"{0:F0}", With(2.5), "3"},
        // 2.675 and 1.005 are stored slightly below the midpoint, so they round down.
        {"{0:F2}", With(2.675), "2.67"},
        {"{0:F2}", With(1.005), "1.00"},
        {"{0:F}", With(3.14159), "3.14"},
        {"{0:F2}", With(-0.001), "0.00"},
        {"{0:F3}", With(1e20), "100000000000000000000.000"},
        {"{0:N0}", With(1234.5), "1,235"},
        {"{0:N}", With(-1234567.891), "-1,234,567.89"},
        {"{0:N1}", With(999.96), "1,000.0"},
        {"{0:E}", With(12345.678), "1.234568E+004"},
        {"{0:e2}", With(-0.000123), "-1.23e-004"},
        {"{0:E0}", With(9.5), "1E+001"},
        {"{0:P}", With(0.1234), "12.34%"},
        {"{0:P1}", With(-0.00051), "-0.1%"},
        {"{0:C}", With(1234.567), "$1,234.57"},
        // The whole binary value takes part, down to the smallest subnormal.
        {"{0:F0}", With(1e23), "99999999999999991611392"},
        {"{0:E20}", With(5e-324), "4.94065645841246544177E-324"},
        {"{0:F2}", With(-5e-324), "0.00"},
        {"{0:G17}", With(0.1), "0.10000000000000001"},
    });
}

// Custom formats round the 15-digit decimal form and not the exact binary value, so 1.005 gives
// 1.01 here where F2 gives 1.00. Digits fill the placeholders from the right and surplus ones go
// in at the first placeholder: 123456 under 00-00 is 1234-56. With three integer places, as in
// ##0.0E0, the exponent is a multiple of three, so 0.000123 becomes 123.0E-6.
TEST_F(FormatTest, CustomNumericFormats) {
    // Sections stand for positive, negative and zero values. The negative section prints no minus
    // of its own, so -5 gives (5), but an empty one falls back to the first section with the sign:
    // -3 gives -3. A value that rounds to zero counts as zero, so 0.04 under 0.0 takes the third
    // section. A semicolon inside quotes does not split sections.
    RunCases({
        {"{0:#,##0}", With(1234567), "1,234,567"},
        {"{0:#,##0}", With(0), "0"},
        {"{0:#,##0}", With(-1234), "-1,234"},
        {"{0:#,##0}", With(std::numeric_limits<int64_t>::max()), "9,223,372,036,854,775,807"},
        {"{0:#,##0}", With(1234567.5), "1,234,568"},
        {"{0:0}:{1:00}", With(5, 7), "5:07"},
        {"{0:00}", With(3), "03"},
        {"{0:00}", With(123), "123"},
        {"{0:000,000}", With(12), "000,012"},
        {"{0:#}", With(0), ""},
        {"{0:#.##}", With(0.05), ".05"},
        {"{0:0.##}", With(1.0 / 3.0), "0.33"},
        {"{0:0.00}", With(0.005), "0.01"},
        {"{0:.00}", With(12.345), "12.35"},
        {"{0:0.0}", With(-0.04), "0.0"},
        {"{0:00.00}", With(-0.001), "00.00"},
        // A double is first cut to 15 significant digits, which hides the binary noise.
        {"{0:0.###################}", With(0.1 + 0.2), "0.3"},
        {"{0:0.00}", With(1.005), "1.01"},
        {"{0:0}", With(123456789012345678.0), "123456789012346000"},
        {"{0:0.0000000000}", With(0.1f), "0.1000000000"},
        // Commas just left of the point divide by a thousand each.
        {"{0:#,##0,}K", With(1234567), "1,235K"},
        {"{0:0,,}M", With(2500000000.0), "2500M"},
        {"{0:0%}", With(0.256), "26%"},
        {"{0:0.0\xE2\x80\xB0}", With(0.0123), "12.3\xE2\x80\xB0"},
        {"{0:(###) ###-####}", With(5551234), "() 555-1234"},
        {"{0:00-00}", With(123456), "1234-56"},
        {"{0:'$'#,##0.00}", With(-1234.5), "-$1,234.50"},
        {"{0:\\#0 \"pcs\"}", With(12), "#12 pcs"},
        {"{0:0.0E+00}", With(12345), "1.2E+04"},
        {"{0:0.###e0}", With(0.00012345), "1.235e-4"},
        {"{0:##0.0E0}", With(0.000123), "123.0E-6"},
        {"{0:0E-00}", With(1234), "1E03"},
        {"{0:0E+0 E+0}", With(5), "5E+0 E+0"},
        {"{0:#;(#);zero}", With(-5), "(5)"},
        {"{0:#;(#);zero}", With(5), "5"},
        {"{0:#;(#);zero}", With(0), "zero"},
        {"{0:0.0;(0.0);zero}", With(0.04), "zero"},
        {"{0:0.0;(0.0)}", With(-0.04), "0.0"},
        {"{0:0;;zero}", With(-3), "-3"},
        {"{0:0;'a;b'0}", With(-3), "a;b3"},
        {"{0:abc}", With(42), "abc"},
    });
}

TEST_F(FormatTest, TextBoolCharEnumAndObjects) {
    // Typed as a pointer to char, so that the null takes the text path and must come out empty.
    const char* nullText = nullptr;
    char buffer[] = "mutable";
    // Text and bools ignore a numeric format. The colons of the time span format are escaped,
    // since a bare colon makes the item stand unformatted.
    RunCases({
        {"{0}|{1}", With(true, false), "True|False"},
        {"{0:F2}", With(true), "True"},
        {"{0}{1}", With('o', 'k'), "ok"},
        {"{0}", With(std::string("string")), "string"},
        {"{0}", With(std::string_view("view")), "view"},
        {"[{0}]", With(nullText), "[]"},
        {"{0:N2}", With("text"), "text"},
        {"{0}", With(static_cast<char*>(buffer)), "mutable"},
        {"{0} {1}", With(Fruit::Apple, Fruit::Pear), "3 -2"},
        {"{0:00}", With(PlainFirst), "07"},
        {"{0}", With(Seed{4}), "seed#4"},
        {"{0:xy}", With(Badge{}), "<xy>"},
        {"{0}", With(engine::DateTime(2024, 3, 5, 14, 7, 9)), "3/5/2024 2:07:09 PM"},
        {"{0:hh\\:mm\\:ss}", With(engine::TimeSpan(1, 1, 0, 0)), "01:00:00"},
    });
}

// The format is given bare, without braces or index. When it is refused, only the format text
// comes back, where Format would keep the whole item with its braces.
TEST_F(FormatTest, FormatValueWritesOneValue) {
    EXPECT_EQ(FormatValue(1234567, "#,##0"), "1,234,567");
    EXPECT_EQ(FormatValue(2.5f), "2.5");
    EXPECT_EQ(FormatValue(engine::DateTime(2024, 1, 2, 3, 4, 0), "yyyy-MM-dd HH:mm"), "2024-01-02 03:04");
    // A format the value cannot take comes back as it was given.
    EXPECT_EQ(FormatValue(1.5, "X"), "X");
    EXPECT_EQ(FormatValue(engine::TimeSpan(), "q"), "q");
    EXPECT_TRUE(lines.empty());
}

} // namespace
