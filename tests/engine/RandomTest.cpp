/*
 * Checks the seeded random generator and the easing curves. The random tests draw from one global
 * generator, so results depend on the last seed and on how many draws came before; the fixture
 * seeds it before each test, which makes even the statistical checks repeatable. They cover
 * bounds, spread, edge ranges and how much of the stream a call uses. The easing tests need no
 * state: they walk the enum or tables of curves and check end values, names, known points and the
 * symmetries between related kinds.
 */
#include "engine/random/Random.h"

#include "engine/events/ProcessReset.h"
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

// Large enough that a sound generator practically cannot miss one of the 17 values of the widest
// table range, or the outer 1% of a float range.
constexpr int kDraws = 20000;

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { Random::InitState(12345); }
    void TearDown() override { ProcessReset::ResetAll(); }
};

// A mix of every kind of draw, so a change in any of them shows up.
std::vector<double> MixedDraws() {
    std::vector<double> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(Random::Range(-10, 10));
        out.push_back(Random::RangeInclusive(0, 1000000));
        out.push_back(Random::Range(-2.5f, 7.0f));
        out.push_back(Random::Value());
        out.push_back(Random::Index(7));
        // Dropping 11 of 64 bits leaves 53, which a double holds exactly; a full 64-bit value
        // could be rounded and hide a difference.
        out.push_back(static_cast<double>(Random::NextUInt64() >> 11));
        const Vector2 disc = Random::InsideUnitCircle();
        const Vector3 ball = Random::InsideUnitSphere();
        // Each pass adds 11 numbers, so the result has 550. The order of the calls matters, since
        // they all advance the same stream.
        out.insert(out.end(), {disc.x, disc.y, ball.x, ball.y, ball.z});
    }
    return out;
}

TEST_F(RandomTest, SameSeedGivesSameDraws) {
    Random::InitState(42);
    const auto first = MixedDraws();
    Random::InitState(42);
    EXPECT_EQ(MixedDraws(), first);
    Random::InitState(43);
    EXPECT_NE(MixedDraws(), first);
}

TEST_F(RandomTest, ResetReseedsWithTheDefaultSeed) {
    Random::InitState(Random::DefaultSeed);
    const auto expected = MixedDraws();
    // Moves the generator away from the default seed, so the match below can only come from the
    // reset.
    Random::InitState(999);
    ProcessReset::ResetAll();
    EXPECT_EQ(MixedDraws(), expected);
}

TEST_F(RandomTest, RawOutputIsTheStandardTwister) {
    // The first output of the 64-bit Mersenne Twister seeded with 5489 is fixed by the standard.
    Random::InitState(5489);
    EXPECT_EQ(Random::NextUInt64(), 14514284786278117030ull);
}

TEST_F(RandomTest, IntegerDrawsStayInBoundsAndReachBothEnds) {
    struct Case {
        int min;
        int max;
        bool inclusive;
    };
    // The table mixes single-value ranges, ranges across zero and ranges touching the int limits,
    // where computing a width or an end in int could overflow.
    const std::vector<Case> cases{
        {0, 1, false},
        {0, 2, false},
        {-3, 4, false},
        {5, 6, true},
        {-1, 1, true},
        {0, 9, true},
        {100, 117, false},
        {INT_MIN, INT_MIN + 3, false},
        {INT_MAX - 3, INT_MAX, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + (c.inclusive ? "..=" : "..") + std::to_string(c.max));
        // The largest allowed value, widened to 64 bits before the subtraction. For the half-open
        // range -3 to 4 it is 3.
        const int64_t top = c.inclusive ? c.max : int64_t{c.max} - 1;
        std::set<int> seen;
        for (int i = 0; i < kDraws; ++i) {
            const int v = c.inclusive ? Random::RangeInclusive(c.min, c.max) : Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, top);
            seen.insert(v);
        }
        // Staying in bounds alone would also pass for a generator stuck on one value; this count
        // demands that each value turned up. For -3 to 4 that is 3 - (-3) + 1 = 7 values.
        EXPECT_EQ(static_cast<int64_t>(seen.size()), top - c.min + 1);
    }
}

// The inclusive range spans 2^32 values, which wraps to 0 in 32 bits, and the half-open one spans
// one less. No int can fall below the lower bound, so the test looks for both signs instead.
TEST_F(RandomTest, FullIntegerRangesStayInBounds) {
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < kDraws; ++i) {
        const int a = Random::RangeInclusive(INT_MIN, INT_MAX);
        const int b = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(b, INT_MAX);
        sawNegative |= a < 0;
        sawPositive |= a > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

// An empty or reversed range is not an error: the first argument comes back, so Range(5, 3) gives
// 5. Index treats a zero or negative count the same way and gives 0.
TEST_F(RandomTest, EmptyRangesGiveTheLowerBound) {
    struct Case {
        int result;
        int expected;
    };
    const std::vector<Case> cases{
        {Random::Range(5, 5), 5},
        {Random::Range(5, 3), 5},
        {Random::RangeInclusive(3, 3), 3},
        {Random::RangeInclusive(4, 2), 4},
        {Random::Index(0), 0},
        {Random::Index(-4), 0},
        {Random::Index(1), 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].result, cases[i].expected) << "case " << i;
}

TEST_F(RandomTest, IntegerDrawsAreEvenlySpread) {
    // Loose bounds: a fixed seed keeps this exact, and an off-by-one or a skewed mapping misses them by far.
    constexpr int kFaces = 6;
    constexpr int kRolls = 60000;
    std::array<int, kFaces> counts{};
    for (int i = 0; i < kRolls; ++i)
        ++counts[static_cast<std::size_t>(Random::Index(kFaces))];
    // The expected count is 60000 / 6 = 10000, so each face must land strictly between 9500 and
    // 10500. The standard deviation is about 91, which puts the limits more than five deviations
    // away.
    for (int count : counts) {
        EXPECT_GT(count, kRolls / kFaces * 95 / 100);
        EXPECT_LT(count, kRolls / kFaces * 105 / 100);
    }
}

TEST_F(RandomTest, FloatDrawsStayInsideBothBounds) {
    struct Case {
        float a;
        float b;
    };
    const std::vector<Case> cases{
        {0.0f, 1.0f}, {-1.0f, 1.0f}, {3.0f, 3.0f}, {10.0f, -10.0f}, {0.1f, 0.3f}, {-1e-7f, 1e-7f}, {1e30f, 3e30f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b));
        // The bounds may come in either order: for 10 and -10 the draws must lie between -10 and
        // 10.
        const float lo = std::min(c.a, c.b);
        const float hi = std::max(c.a, c.b);
        // Both start at the opposite end, so the first draw replaces them. For the range 3 to 3
        // both stay 3 and the coverage checks still hold.
        float smallest = hi;
        float largest = lo;
        for (int i = 0; i < kDraws; ++i) {
            const float v = Random::Range(c.a, c.b);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            smallest = std::min(smallest, v);
            largest = std::max(largest, v);
        }
        // The draws cover the range rather than sticking to one end.
        EXPECT_LE(smallest, lo + (hi - lo) * 0.01f);
        // For 10 and -10 the smallest draw must reach -9.8 or lower and the largest 9.8 or higher.
        EXPECT_GE(largest, hi - (hi - lo) * 0.01f);
    }
}

TEST_F(RandomTest, ValueStaysInTheUnitInterval) {
    double sum = 0;
    for (int i = 0; i < kDraws; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        // The upper end is included, so callers must not rely on a value below 1, for example when
        // scaling it to an array index.
        ASSERT_LE(v, 1.0f);
        sum += v;
    }
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
}

TEST_F(RandomTest, BytesAreTheLittleEndianRawDraws) {
    // The lengths sit on and around the 8 bytes of one draw. Zero must use no draw at all, and 17
    // takes two whole draws plus the low byte of a third.
    for (std::size_t length : {0u, 1u, 7u, 8u, 9u, 17u}) {
        SCOPED_TRACE(length);
        Random::InitState(7);
        // The filler makes bytes that NextBytes fails to write stand out in the comparison.
        std::vector<uint8_t> bytes(length, 0xAB);
        Random::NextBytes(bytes);
        // The draw that follows the request marks how far the stream has moved; the rebuilt
        // sequence must arrive at the same one.
        const uint64_t after = Random::NextUInt64();

        Random::InitState(7);
        std::vector<uint8_t> expected;
        while (expected.size() < length) {
            uint64_t draw = Random::NextUInt64();
            // The lowest byte goes first and the shift brings down the next. When length is
            // reached in mid-draw, the remaining high bytes are dropped: a request for 9 discards
            // 7 bytes of the second draw.
            for (int i = 0; i < 8 && expected.size() < length; ++i, draw >>= 8)
                expected.push_back(static_cast<uint8_t>(draw));
        }
        EXPECT_EQ(bytes, expected);
        // A request uses whole draws and nothing more.
        EXPECT_EQ(Random::NextUInt64(), after);
    }
}

TEST_F(RandomTest, DiscAndBallPointsAreInsideAndUniform) {
    // For uniform points the share within half the radius is 1/4 in a disc and 1/8 in a ball; a sampler that
    // crowds the centre (a radius drawn without the root) or the rim misses these by far.
    int discInner = 0;
    int ballInner = 0;
    Vector2 discSum;
    Vector3 ballSum;
    bool discNearRim = false;
    bool ballNearRim = false;
    for (int i = 0; i < kDraws; ++i) {
        const Vector2 d = Random::InsideUnitCircle();
        const Vector3 b = Random::InsideUnitSphere();
        ASSERT_LE(d.SqrMagnitude(), 1.0f);
        ASSERT_LE(b.SqrMagnitude(), 1.0f);
        // Lengths are compared squared, so 0.25 stands for half the radius. The comparison adds 1
        // when true and 0 when false.
        discInner += d.SqrMagnitude() <= 0.25f;
        ballInner += b.SqrMagnitude() <= 0.25f;
        // Guards against a sampler that never reaches the edge. About 1% of a disc and 1.5% of a
        // ball lie beyond this limit, so some 200 and 300 hits are expected.
        discNearRim |= d.SqrMagnitude() > 0.99f;
        ballNearRim |= b.SqrMagnitude() > 0.99f;
        discSum += d;
        ballSum += b;
    }
    EXPECT_NEAR(static_cast<double>(discInner) / kDraws, 0.25, 0.015);
    EXPECT_NEAR(static_cast<double>(ballInner) / kDraws, 0.125, 0.015);
    EXPECT_TRUE(discNearRim);
    EXPECT_TRUE(ballNearRim);
    // Uniform points cancel out around the centre; a mean away from zero would reveal a lean to
    // one side that the radius checks cannot see.
    EXPECT_LT((discSum / kDraws).Magnitude(), 0.02f);
    EXPECT_LT((ballSum / kDraws).Magnitude(), 0.02f);
}

// ---- Ease kinds -------------------------------------------------------------------------------------------------

std::vector<Ease> AllEases() {
    std::vector<Ease> eases;
    for (int i = 0; i < EaseCount; ++i)
        eases.push_back(static_cast<Ease>(i));
    return eases;
}

TEST(EaseTest, EveryKindStartsAtZeroAndEndsAtOne) {
    for (Ease ease : AllEases()) {
        SCOPED_TRACE(EaseName(ease));
        // Compared exactly, without a tolerance, so a finished ease lands on its target value and
        // not merely near it.
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
        // Outside [0, 1] the ends hold.
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
        // NaN fails every ordered comparison, so simple range checks would let it through; it must
        // count as the start.
        EXPECT_EQ(Evaluate(ease, NAN), 0.0f);
        // Just inside the ends the curve is continuous with them (the circle curves are steepest there).
        EXPECT_NEAR(Evaluate(ease, 1e-6f), 0.0f, 0.01f);
        // The tolerance leaves room for the circle curves: one unit of 1e-6 away from a steep end
        // they have already moved by about sqrt(2e-6) = 0.0014.
        EXPECT_NEAR(Evaluate(ease, 1.0f - 1e-6f), 1.0f, 0.01f);
    }
}

TEST(EaseTest, NamesRoundTripAndAreUnique) {
    std::set<std::string_view> names;
    for (Ease ease : AllEases()) {
        const std::string_view name = EaseName(ease);
        EXPECT_FALSE(name.empty());
        // insert reports false in second when the name is already there, which exposes two kinds
        // sharing a name.
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(ParseEase(name), ease) << name;
    }
    // The round trip would also accept a renamed kind, so two spellings are pinned literally.
    EXPECT_EQ(EaseName(Ease::OutBounce), "OutBounce");
    EXPECT_EQ(EaseName(Ease::InOutFlash), "InOutFlash");
    // Parsing takes exact names only: wrong case, a trailing space, a fragment or extra letters
    // give no result, never a near match.
    for (std::string_view bad : {"", "outquad", "OutQuad ", "Quad", "InOutFlashy"})
        EXPECT_EQ(ParseEase(bad), std::nullopt) << bad;
    EXPECT_TRUE(EaseName(static_cast<Ease>(EaseCount)).empty());
}

TEST(EaseTest, MidpointsMatchTheStandardCurves) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The values follow from the curve formulas. OutBounce at 0.5 is 7.5625 * (0.5 - 1.5 / 2.75)^2
    // + 0.75 = 0.765625, and InBounce is its complement, 0.234375. Unset and Flash behave as
    // Linear here.
    const std::vector<Case> cases{
        {Ease::Linear, 0.25f, 0.25f},       {Ease::Unset, 0.25f, 0.25f},         {Ease::Flash, 0.25f, 0.25f},
        {Ease::InSine, 0.5f, 0.2928932f},   {Ease::OutSine, 0.5f, 0.7071068f},   {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InCubic, 0.5f, 0.125f},
        {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InQuart, 0.5f, 0.0625f},      {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},  {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InElastic, 0.5f, -0.015625f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, InAndOutMirrorEachOtherAndInOutJoinsThem) {
    struct Family {
        Ease in;
        Ease out;
        Ease inOut;
        bool inOutUsesSameShape; // Penner's in-out back and elastic use a larger overshoot / longer period.
    };
    const std::vector<Family> families{
        {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
    };
    for (const auto& f : families) {
        SCOPED_TRACE(EaseName(f.in));
        EXPECT_NEAR(Evaluate(f.inOut, 0.5f), 0.5f, 1e-5f);
        // Steps from 0.05 to 0.95; the exact ends are covered by another test.
        for (int i = 1; i < 20; ++i) {
            const float t = static_cast<float>(i) / 20.0f;
            // For the quadratic pair at t = 0.25, the in curve gives 0.0625 and the out curve at
            // 0.75 gives 0.9375, which add up to 1.
            EXPECT_NEAR(Evaluate(f.in, t), 1.0f - Evaluate(f.out, 1.0f - t), 1e-5f) << "t=" << t;
            EXPECT_NEAR(Evaluate(f.inOut, t), 1.0f - Evaluate(f.inOut, 1.0f - t), 1e-5f) << "t=" << t;
            if (f.inOutUsesSameShape && t < 0.5f) {
                // The first half of an in-out curve is the in curve at half size: InOutQuad at
                // 0.25 is 0.125, half of InQuad at 0.5. The symmetry check above carries this over
                // to the second half.
                EXPECT_NEAR(Evaluate(f.inOut, t), Evaluate(f.in, 2 * t) / 2, 1e-5f) << "t=" << t;
            }
        }
    }
}

} // namespace
} // namespace engine
