/*
 * Checks which fish can be caught and how a turn's candidates are drawn, using the shipped tables
 * with in-memory saves and a fixed random seed. Fish added to the AreaProduct storage are filtered
 * by the group of the current fishing level into Catchables, and GetFishingResultsCandidate draws
 * from that list, with weights changed by a bait if one is given. The manager has to be brought up
 * to date before a draw, either by Initialize or by GroupOf, which ends in ResetCatchables.
 */
#include "engine/EngineTestFixture.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/FishingManager.h"
#include "game/tables/FishingBaitTableUnit.h"
#include "game/tables/TableContainer.h"

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "engine/time/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The first test relies on the shipped groups: level 1 holds the first and third fish but not the
// fourth, which level 2 adds.
constexpr int kFish1 = 200501;
constexpr int kFish2 = 200502;
constexpr int kFish3 = 200503;
constexpr int kFish4 = 200504;
constexpr int kBait = 800301;

class FishingManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Must precede the data's Initialize, so that the storages load from memory and not from
        // saves left on the machine.
        engine::PlayerPrefs::UseMemory();
        engine::Localization::Initialize();
        data = AppDataManager::CreateFromContent();
        ASSERT_TRUE(data->Initialize());
        fishing = engine::GameObject::Create("FishingManager")->AddComponent<FishingManager>();
        // A fixed seed makes the counts over many turns repeatable.
        engine::Random::InitState(7);
    }

    StorageContainer& Storages() { return *data->Storages(); }
    TableContainer& Tables() { return *data->Tables(); }
    void Collect(int areaProductID) { Storages().AreaProduct().AddItem(areaProductID, Managed::CollectHow::Test); }
    std::vector<int> CatchableIDs() const {
        std::vector<int> ids;
        for (const Fishing::Weight& entry : fishing->Catchables())
            ids.push_back(entry.id);
        return ids;
    }
    // The first level's group made to hold exactly these weights, every fish of it owned.
    void GroupOf(const std::vector<Fishing::Weight>& weights) {
        // Edits the loaded row of level 1 in place, so it has an effect while the player is at
        // that level. Fish already owned are not collected again. A second call may therefore
        // collect nothing, and the explicit reset is what brings the new weights into use.
        Tables().FishingGroup().GetUnit(1)->weights = weights;
        for (const Fishing::Weight& entry : weights)
            if (!Storages().AreaProduct().IsExist(entry.id))
                Collect(entry.id);
        fishing->ResetCatchables();
    }
    FishingBaitTableUnit& Bait() {
        // The row is held under a base type. The cast result is dereferenced unchecked, so kBait
        // must be the id of a bait row.
        return *std::dynamic_pointer_cast<FishingBaitTableUnit>(Tables().Consumables().GetUnit(kBait));
    }

    AppDataManager* data = nullptr;
    FishingManager* fishing = nullptr;
};

TEST_F(FishingManagerTest, TheCatchableFishAreTheOwnedFishOfTheLevelsGroupInTheGroupsOrder) {
    EXPECT_EQ(FishingManager::Instance(), fishing);
    auto* second = engine::GameObject::Create("FishingManager2")->AddComponent<FishingManager>();
    static_cast<void>(second);
    // Gives the second manager a frame in which to remove itself before Instance is checked again.
    engine::Runtime::RunFrames(1);
    EXPECT_EQ(FishingManager::Instance(), fishing) << "a second manager removes itself";

    fishing->Initialize();
    for (int id : {kFish1, kFish2, kFish3, kFish4})
        ASSERT_FALSE(Storages().AreaProduct().IsExist(id)) << "the start owns no fish";
    EXPECT_EQ(fishing->GetCatchableFishAmount(), 0);
    EXPECT_TRUE(fishing->GetFishingResultsCandidate(3, 0).empty()) << "nothing to catch, nothing drawn";

    // Collected out of order on purpose: 3, 1, 4 comes back as 1, 3. The group decides the order,
    // and the fourth fish is owned but left out until level 2. No reset is called, so the manager
    // must follow the storage by itself.
    Collect(kFish3);
    Collect(kFish1);
    Collect(kFish4);
    EXPECT_EQ(CatchableIDs(), (std::vector<int>{kFish1, kFish3})) << "level 1's group, in its order";

    // Gaining exactly the experience in level 1's row is enough to reach level 2.
    const auto [level, exp] = Storages().User().GainFishingExp(Tables().FishingLevel().GetLevelTableUnit(1)->exp);
    ASSERT_EQ(level, 2);
    EXPECT_EQ(CatchableIDs(), (std::vector<int>{kFish1, kFish3, kFish4})) << "level 2's group after the level-up";

    data->SetVisitMode(true);
    // Initialized again in visit mode, the manager keeps its earlier list, and a fish collected
    // now does not alter it.
    fishing->Initialize();
    Collect(kFish2);
    EXPECT_EQ(CatchableIDs(), (std::vector<int>{kFish1, kFish3, kFish4})) << "visiting changes nothing";
}

TEST_F(FishingManagerTest, ATurnsThreeCandidatesAreDrawnByWeightAndOrderedRarestFirst) {
    // The weights add up to 111, so 600 draws give roughly 540, 5 and 54 for the three fish in
    // this order. The gaps are wide enough for the comparisons below.
    GroupOf({{kFish1, 100}, {kFish2, 1}, {kFish3, 10}});
    std::vector<int> seen(3, 0);
    for (int turn = 0; turn < 200; ++turn) {
        const std::vector<int> ids = fishing->GetFishingResultsCandidate(3, 0);
        ASSERT_EQ(ids.size(), 3u);
        // Rarest first by table weight: kFish2 (1), then kFish3 (10), then kFish1 (100).
        auto rank = [](int id) { return id == kFish2 ? 0 : id == kFish3 ? 1 : 2; };
        // Equal ranks are allowed next to each other, because one turn can draw the same fish more
        // than once.
        for (std::size_t i = 1; i < ids.size(); ++i)
            EXPECT_LE(rank(ids[i - 1]), rank(ids[i]));
        for (int id : ids)
            ++seen[static_cast<std::size_t>(rank(id))];
    }
    EXPECT_GT(seen[2], seen[1]);
    EXPECT_GT(seen[1], seen[0]);
    EXPECT_GT(seen[0], 0) << "a rare fish is rare, not impossible";

    GroupOf({{kFish3, 10}});
    EXPECT_EQ(fishing->GetFishingResultsCandidate(3, 0), (std::vector<int>{kFish3, kFish3, kFish3}))
        << "drawn with replacement";
}

TEST_F(FishingManagerTest, ABaitScalesTheRarestWeightsRoundedHalfToEven) {
    struct Case {
        int weight;
        float scale;
        int scaled;
    };
    // The ties show the rule: 2.5 goes down to 2 and 3.5 up to 4, each to the even neighbour,
    // while 1.5 becomes 2. 1.49 is no tie and gives 1.
    for (const Case& c : std::vector<Case>{{1, 2.5f, 2},
                                           {1, 3.5f, 4},
                                           {5, 0.5f, 2},
                                           {3, 0.5f, 2},
                                           {10, 1.5f, 15},
                                           {100, 1.0f, 100},
                                           {7, 0.0f, 0},
                                           {1, 1.49f, 1}})
        EXPECT_EQ(FishingManager::ScaleWeight(c.weight, c.scale), c.scaled) << c.weight << " x " << c.scale;

    // A scale of 0 on the two rarest leaves only the commonest fish to catch; the group's order does not matter.
    GroupOf({{kFish1, 100}, {kFish2, 1}, {kFish3, 10}});
    // The weights 1 and 10 become 0 and 100 stays, so each draw must give the first fish. The two
    // rarest stand second and third in the group, so taking the first two entries would fail here.
    Bait().numApply = 2;
    Bait().weightScale = 0.0f;
    for (int turn = 0; turn < 50; ++turn)
        ASSERT_EQ(fishing->GetFishingResultsCandidate(3, kBait), (std::vector<int>{kFish1, kFish1, kFish1}));
    // More fish favoured than there are: every weight is scaled and the draw still works.
    Bait().numApply = 10;
    // With all three scaled, 100, 1 and 10 become 250, 2 and 25; the 2 is 2.5 rounded to even.
    Bait().weightScale = 2.5f;
    EXPECT_EQ(fishing->GetFishingResultsCandidate(3, kBait).size(), 3u);
    EXPECT_TRUE(Logged("등수 결과(미끼ID:800301)"));
}

} // namespace
