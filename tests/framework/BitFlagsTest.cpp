/*
 * Exercises the two integer flag sets with one shared body of typed tests, plus a separate test
 * for bits only the 64-bit set can hold. Each test builds its own set, changes it with Add,
 * Remove, All or Clear, and reads it back through HasValue and IsClear, so no state passes between
 * tests.
 */
#include "vantor/Utility/IntBitFlags.h"
#include "vantor/Utility/LongBitFlags.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using Vantor::Utility::IntBitFlags;
using Vantor::Utility::LongBitFlags;

namespace {

// Both widths behave alike; the sign bit is the one bit that ALL leaves out.
template <class Flags> class BitFlagsTest : public ::testing::Test {
protected:
    using Value = decltype(Flags::ALL);
    // The minimum of a signed type has only its top bit set, and ALL, the maximum, has the others,
    // so the two never overlap.
    static constexpr Value SignBit = std::numeric_limits<Value>::min();
};

using FlagTypes = ::testing::Types<LongBitFlags, IntBitFlags>;
TYPED_TEST_SUITE(BitFlagsTest, FlagTypes);

TYPED_TEST(BitFlagsTest, NewSetIsClearAndConstantsAreFixed) {
    TypeParam flags;
    EXPECT_TRUE(flags.IsClear());
    EXPECT_EQ(TypeParam::NONE, 0);
    EXPECT_EQ(TypeParam::ALL, std::numeric_limits<typename TestFixture::Value>::max());
}

TYPED_TEST(BitFlagsTest, AddRemoveAndAnyBitMatch) {
    TypeParam flags;
    flags.Add(4);
    flags.Add(1);
    EXPECT_FALSE(flags.IsClear());
    EXPECT_TRUE(flags.HasValue(5));
    EXPECT_TRUE(flags.HasValue(1));
    EXPECT_TRUE(flags.HasValue(4));
    // Any one of the asked bits is enough.
    EXPECT_TRUE(flags.HasValue(6));
    EXPECT_FALSE(flags.HasValue(2));
    // NONE asks for no bit at all, so an any-bit match fails even while flags are set.
    EXPECT_FALSE(flags.HasValue(TypeParam::NONE));

    flags.Remove(1);
    EXPECT_FALSE(flags.HasValue(1));
    EXPECT_TRUE(flags.HasValue(4));
    // Only 4 is left by now; 5 asks for 4 and 1, so the 4 goes and the missing 1 does no harm.
    flags.Remove(5);
    EXPECT_TRUE(flags.IsClear());
    // Removing bits that are not there changes nothing.
    flags.Remove(8);
    EXPECT_TRUE(flags.IsClear());
}

TYPED_TEST(BitFlagsTest, AllAndClear) {
    TypeParam flags;
    flags.All();
    EXPECT_FALSE(flags.IsClear());
    EXPECT_TRUE(flags.HasValue(1));
    EXPECT_TRUE(flags.HasValue(TypeParam::ALL));
    EXPECT_FALSE(flags.HasValue(TypeParam::NONE));
    flags.Clear();
    EXPECT_TRUE(flags.IsClear());
    EXPECT_FALSE(flags.HasValue(TypeParam::ALL));
}

TYPED_TEST(BitFlagsTest, SignBitStandsOnItsOwn) {
    const auto signBit = TestFixture::SignBit;

    TypeParam all;
    all.All();
    EXPECT_FALSE(all.HasValue(signBit));
    all.Remove(signBit);
    EXPECT_TRUE(all.HasValue(TypeParam::ALL));

    TypeParam flags;
    flags.Add(signBit);
    EXPECT_FALSE(flags.IsClear());
    EXPECT_TRUE(flags.HasValue(signBit));
    EXPECT_FALSE(flags.HasValue(TypeParam::ALL));
    // Every bit at once still finds it.
    EXPECT_TRUE(flags.HasValue(static_cast<typename TestFixture::Value>(-1)));

    flags.Add(1);
    // Takes the 1 away but must leave the sign bit, which ALL does not contain.
    flags.Remove(TypeParam::ALL);
    EXPECT_TRUE(flags.HasValue(signBit));
    EXPECT_FALSE(flags.HasValue(1));
    flags.Remove(signBit);
    EXPECT_TRUE(flags.IsClear());
}

TEST(LongBitFlagsTest, HighBitsBeyondThirtyTwo) {
    LongBitFlags flags;
    const std::int64_t bit40 = std::int64_t{1} << 40;
    flags.Add(bit40);
    EXPECT_TRUE(flags.HasValue(bit40));
    // 40 is 32 + 8, so a shift that wrapped at 32 bits would show up as bit 8.
    EXPECT_FALSE(flags.HasValue(std::int64_t{1} << 8));
    EXPECT_FALSE(flags.HasValue(std::int64_t{0xFFFFFFFF}));
}

} // namespace
