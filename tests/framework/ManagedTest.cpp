/*
 * Checks the numeric values of shared enums, the JSON form and comparison of small records, and
 * the weighted random drop. The drop tests build a list from bare weights, seed the engine's
 * generator and look at the index that comes back. Because the generator is shared state, a test
 * that depends on the draw seeds it right before the call; some replay the same seed to learn
 * which number the drop received. The rest cover the edges: empty lists, zero and negative
 * weights, and totals beyond the int range.
 */
#include "engine/EngineTestFixture.h"
#include "engine/json/Json.h"
#include "engine/random/Random.h"
#include "vantor/Managed/Amount.h"
#include "vantor/Managed/AreaCode.h"
#include "vantor/Managed/Code.h"
#include "vantor/Managed/CollectHow.h"
#include "vantor/Managed/ConsumablesCode.h"
#include "vantor/Managed/ConsumeWhere.h"
#include "vantor/Managed/CurrencyCode.h"
#include "vantor/Managed/Identity.h"
#include "vantor/Managed/Item.h"
#include "vantor/Managed/WeightedDropItems.h"
#include "vantor/Managed/WeightedItem.h"

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

using Managed::Code;
using Managed::Item;

constexpr int kIntMax = std::numeric_limits<int>::max();

// Adds nothing of its own; the base supplies the log check used below.
class ManagedTest : public EngineTest {};

Managed::WeightedDropItems DropList(const std::vector<int>& weights) {
    Managed::WeightedDropItems list;
    // Entry i gets id i + 1 and amount 1, so weights {0, 5} give items with ids 1 and 2.
    for (std::size_t i = 0; i < weights.size(); ++i)
        list.items.push_back({Item(Code::Consumables, static_cast<int>(i) + 1, 1), weights[i]});
    return list;
}

// The indices a list gives over a run of seeds.
std::multiset<int> DropsOverSeeds(const Managed::WeightedDropItems& list, int seeds) {
    std::multiset<int> drawn;
    // Seeding before each drop makes the results repeat from run to run; count on the multiset
    // then tells how often an index was picked.
    for (int seed = 1; seed <= seeds; ++seed) {
        engine::Random::InitState(static_cast<std::uint64_t>(seed));
        drawn.insert(list.Drop().first);
    }
    return drawn;
}

TEST_F(ManagedTest, ReasonAndKindCodesKeepTheSharedNumbering) {
    struct Case {
        const char* name;
        std::int32_t actual;
        std::int32_t expected;
    };
    // The expected numbers are literals because records store these enums as numbers: renumbering
    // one would change what stored data means, such as 801 for a Consumables item.
    const std::vector<Case> cases = {
        {"Code::Exp", static_cast<std::int32_t>(Code::Exp), 1},
        {"Code::Currency", static_cast<std::int32_t>(Code::Currency), 101},
        {"Code::AreaProduct", static_cast<std::int32_t>(Code::AreaProduct), 202},
        {"Code::StaffStory", static_cast<std::int32_t>(Code::StaffStory), 403},
        {"Code::VisitorStory", static_cast<std::int32_t>(Code::VisitorStory), 602},
        {"Code::Animal", static_cast<std::int32_t>(Code::Animal), 701},
        {"Code::Consumables", static_cast<std::int32_t>(Code::Consumables), 801},
        {"AreaCode::Aquarium", static_cast<std::int32_t>(Managed::AreaCode::Aquarium), 5},
        {"AreaCode::Desert", static_cast<std::int32_t>(Managed::AreaCode::Desert), 102},
        {"CurrencyCode::Gem", static_cast<std::int32_t>(Managed::CurrencyCode::Gem), 101},
        {"ConsumablesCode::ItemPiece", static_cast<std::int32_t>(Managed::ConsumablesCode::ItemPiece), 5},
        {"ConsumablesCode::SkipAds", static_cast<std::int32_t>(Managed::ConsumablesCode::SkipAds), 101},
        {"ConsumablesCode::RandomBox", static_cast<std::int32_t>(Managed::ConsumablesCode::RandomBox), 107},
        {"CollectHow::IdelReward", static_cast<std::int32_t>(Managed::CollectHow::IdelReward), 7},
        {"CollectHow::QuestReward", static_cast<std::int32_t>(Managed::CollectHow::QuestReward), 13},
        {"CollectHow::RandomBox", static_cast<std::int32_t>(Managed::CollectHow::RandomBox), 27},
        {"CollectHow::Etc", static_cast<std::int32_t>(Managed::CollectHow::Etc), 28},
        {"ConsumeWhere::CallVisitor", static_cast<std::int32_t>(Managed::ConsumeWhere::CallVisitor), 5},
        {"ConsumeWhere::FishingLevelup", static_cast<std::int32_t>(Managed::ConsumeWhere::FishingLevelup), 12},
        {"ConsumeWhere::ThrowOutAtInventory", static_cast<std::int32_t>(Managed::ConsumeWhere::ThrowOutAtInventory),
         18},
        {"ConsumeWhere::Etc", static_cast<std::int32_t>(Managed::ConsumeWhere::Etc), 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST_F(ManagedTest, RecordsWriteTheirFieldsAsKeysAndEnumsAsNumbers) {
    // The amount is 2^53 + 1, the first whole number a double cannot hold; passing through one
    // would turn the final 993 into 992.
    EXPECT_EQ(engine::Json::ToJson(Item(Code::Consumables, 3, 9007199254740993)),
              R"({"code":801,"id":3,"amount":9007199254740993})");
    EXPECT_EQ(engine::Json::ToJson(Managed::Identity(Code::Staff, 12)), R"({"code":401,"id":12})");
    EXPECT_EQ(engine::Json::ToJson(Managed::Amount(7, -2)), R"({"id":7,"amount":-2})");

    Managed::WeightedDropItems drops = DropList({4});
    EXPECT_EQ(engine::Json::ToJson(drops), R"({"items":[{"item":{"code":801,"id":1,"amount":1},"weight":4}]})");
}

TEST_F(ManagedTest, StoredItemKeepsAnyEnumNumberAndExactAmount) {
    // The amount is the largest signed 64-bit value, so a detour through a double or a 32-bit
    // integer would change it.
    auto read =
        engine::Json::FromJson<Item>(R"({"code":999,"id":-4,"amount":9223372036854775807})", engine::JsonMode::Strict);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(static_cast<std::int32_t>(read.value.code), 999);
    EXPECT_EQ(read.value.id, -4);
    EXPECT_EQ(read.value.amount, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(engine::Json::ToJson(read.value), R"({"code":999,"id":-4,"amount":9223372036854775807})");

    // The second entry has no item key; strict reading accepts that and leaves the default item.
    auto drops = engine::Json::FromJson<Managed::WeightedDropItems>(
        R"({"items":[{"item":{"code":101,"id":2,"amount":50},"weight":3},{"weight":1}]})", engine::JsonMode::Strict);
    ASSERT_TRUE(drops.ok());
    ASSERT_EQ(drops.value.items.size(), 2u);
    EXPECT_TRUE(drops.value.items[0].item.Equal(Item(Code::Currency, 2, 50)));
    EXPECT_TRUE(drops.value.items[1].item.Equal(Item()));
    EXPECT_EQ(drops.value.items[1].weight, 1);
}

TEST_F(ManagedTest, CloneEqualAndSetEmpty) {
    Item item(Code::Facility, 5, 2);
    Item copy = item.Clone();
    EXPECT_TRUE(item.Equal(copy));
    copy.amount = 3;
    EXPECT_FALSE(item.Equal(copy));
    EXPECT_EQ(item.amount, 2) << "a clone is a separate value";

    item.SetEmpty();
    EXPECT_TRUE(item.Equal(Item(Code::None, 0, 0)));

    Managed::Identity identity(Code::StaffDress, 8);
    EXPECT_TRUE(identity.Clone().Equal(Code::StaffDress, 8));
    // One field differs at a time, which shows that both code and id take part in the comparison.
    EXPECT_FALSE(identity.Equal(Code::StaffDress, 9));
    EXPECT_FALSE(identity.Equal(Code::Staff, 8));
    EXPECT_TRUE(Item(identity, 4).Equal(Item(Code::StaffDress, 8, 4)));

    Managed::Amount amount(3, 40);
    Managed::Amount amountCopy = amount.Clone();
    EXPECT_EQ(amountCopy.id, 3);
    EXPECT_EQ(amountCopy.amount, 40);
}

TEST_F(ManagedTest, DropOnAnEmptyListGivesNoItem) {
    Managed::WeightedDropItems empty;
    auto [index, item] = empty.Drop();
    EXPECT_EQ(index, -1);
    EXPECT_EQ(item, nullptr);
}

TEST_F(ManagedTest, DropReturnsTheEntrysOwnItem) {
    // The zero weight leaves the second entry as the sole choice, so no seed is needed. The
    // returned pointer leads into the list's own vector and is valid no longer than that storage.
    Managed::WeightedDropItems list = DropList({0, 5});
    auto [index, item] = list.Drop();
    ASSERT_EQ(index, 1);
    EXPECT_EQ(item, &list.items[1].item);

    const Managed::WeightedDropItems& constList = list;
    EXPECT_EQ(constList.Drop().second, &list.items[1].item);
}

// Each entry owns the stretch of [0, total) that follows the weights before it; the draw is the generator's
// Range(0, total), so replaying the seed gives the draw each pick came from.
TEST_F(ManagedTest, DropPicksTheEntryWhoseStretchHoldsTheDraw) {
    struct Case {
        const char* name;
        std::vector<int> weights;
        std::vector<int> indexOfDraw; // index expected for each draw 0 .. total-1
    };
    // For weights 1,0,3 the total is 4: draw 0 falls to entry 0, entry 1 has an empty stretch, and
    // draws 1 to 3 fall to entry 2.
    const std::vector<Case> cases = {
        {"1,0,3", {1, 0, 3}, {0, 2, 2, 2}},
        {"single", {2}, {0, 0}},
        {"0,2,0,1", {0, 2, 0, 1}, {1, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Managed::WeightedDropItems list = DropList(c.weights);
        // The expected list has one element per draw, so its size must equal the sum of the
        // weights; otherwise the replayed range would differ from the one Drop uses.
        const int total = static_cast<int>(c.indexOfDraw.size());
        std::set<int> drawsSeen;
        for (int seed = 1; seed <= 64; ++seed) {
            engine::Random::InitState(static_cast<std::uint64_t>(seed));
            const int draw = engine::Random::Range(0, total);
            // The draw above advanced the generator, so the seed is set again for Drop to get the
            // same number.
            engine::Random::InitState(static_cast<std::uint64_t>(seed));
            EXPECT_EQ(list.Drop().first, c.indexOfDraw[static_cast<std::size_t>(draw)]) << "draw " << draw;
            drawsSeen.insert(draw);
        }
        EXPECT_EQ(static_cast<int>(drawsSeen.size()), total) << "every draw value was tried";
    }
}

TEST_F(ManagedTest, DropWithAllWeightsZeroAlwaysGivesTheFirstEntry) {
    // A total of 0 leaves no range to draw from; the result is then index 0, unlike the -1 of an
    // empty list.
    std::multiset<int> drawn = DropsOverSeeds(DropList({0, 0, 0}), 32);
    EXPECT_EQ(drawn.count(0), 32u);
}

TEST_F(ManagedTest, DropNearTheIntLimit) {
    // A total of exactly the int maximum still takes the ordinary draw.
    Managed::WeightedDropItems fits = DropList({kIntMax - 1, 1});
    for (int seed = 1; seed <= 16; ++seed) {
        engine::Random::InitState(static_cast<std::uint64_t>(seed));
        const int draw = engine::Random::Range(0, kIntMax);
        engine::Random::InitState(static_cast<std::uint64_t>(seed));
        // Draws run from 0 to the maximum minus 1, and just that last value belongs to the second
        // entry.
        EXPECT_EQ(fits.Drop().first, draw < kIntMax - 1 ? 0 : 1);
    }

    // Totals past the int maximum: summed over 32 bits these would wrap (to a negative total, or to 2) and hand
    // every draw to the first entry.
    std::multiset<int> heavySecond = DropsOverSeeds(DropList({1, kIntMax}), 64);
    // The true total is 2^31 and the first entry owns a single draw of it, so all 64 seeds are
    // expected to pick the second.
    EXPECT_EQ(heavySecond.count(1), 64u);

    // The total is 2^32 + 2. Each heavy entry should get about 32 of the 64 drops, so the bound of
    // 10 leaves wide room, while the last entry owns 4 draws in over four billion.
    std::multiset<int> twoHeavy = DropsOverSeeds(DropList({kIntMax, kIntMax, 4}), 64);
    EXPECT_GT(twoHeavy.count(0), 10u);
    EXPECT_GT(twoHeavy.count(1), 10u);
    EXPECT_EQ(twoHeavy.count(2), 0u);
}

TEST_F(ManagedTest, NegativeWeightCountsAsZeroWithAWarning) {
    // The total is 0 + 3 + 3 = 6, so the two positive entries share the drops about evenly; adding
    // -5 as it stands would give 1.
    std::multiset<int> drawn = DropsOverSeeds(DropList({-5, 3, 3}), 64);
    EXPECT_EQ(drawn.count(0), 0u);
    EXPECT_GT(drawn.count(1), 10u);
    EXPECT_GT(drawn.count(2), 10u);
    EXPECT_TRUE(Logged("Managed.WeightedDropItems::Drop: negative weight -5 at index 0 counts as 0."));

    // With both weights counted as 0 the total is 0, and the all-zero rule gives the first entry.
    std::multiset<int> onlyNegative = DropsOverSeeds(DropList({-1, -1}), 8);
    EXPECT_EQ(onlyNegative.count(0), 8u);
}

} // namespace
