/*
 * Checks how a shop's idle reward counter gains coins over time, shows them and pays them out. The
 * tests write an amount and a time stamp into the world storage, let a counter catch up, run or
 * report on them, and compare the results with sums worked out by hand. Two clocks matter: the
 * device clock, set by hand through `now`, decides how many intervals were missed, while engine
 * time, run by Play, brings the additions during play. Play leaves `now` alone, so an addition
 * made during play is stamped with an unchanged `now`.
 */
#include "scenes/PlaySceneFixture.h"

#include "game/data/StorageContainer.h"
#include "game/objects/SpriteComponentSet.h"
#include "game/objects/facility/FacilityLayoutObject.h"
#include "game/objects/idle/IdleRewardBalloon.h"
#include "game/objects/idle/IdleRewardCounter.h"
#include "game/scenes/CumulativeParameters.h"
#include "game/scenes/UIAdsRewardPanelTypes.h"
#include "game/scenes/world/WorldManager.h"
#include "game/tables/TableContainer.h"

#include "engine/core/GameObject.h"
#include "engine/sprite/SpriteResolver.h"
#include "engine/time/Application.h"
#include "engine/time/WallClock.h"

#include <algorithm>
#include <any>
#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using Managed::AreaCode;
using Panel = UIAdsRewardPanelTypes;

constexpr int kCounterFacility = 300131;
constexpr FacilityLayout::Code kCounterSlot = static_cast<FacilityLayout::Code>(116);

// The flower shop's counter over the play scene as the game builds it, gathering 10 coins a minute up to 100, on a
// device clock that moves only when the test moves it.
class IdleRewardCounterTest : public PlaySceneTest {
protected:
    // The clock source goes in before the scene loads, so the load already reads the test's time.
    // The rates are set after the load and before the counter is loaded, so it starts with 10 per
    // interval and a maximum of 100.
    void SetUp() override {
        PlaySceneTest::SetUp();
        engine::WallClock::SetSource([this] { return engine::WallClock::TimePoint(std::chrono::seconds(now)); });
        LoadPlayScene();
        ASSERT_TRUE(RunUntilPlaying());
        // The expected values in the tests are worked out for 60 s intervals, so another interval
        // in the table stops the setup here.
        ASSERT_EQ(Data().Tables()->Area().GetUnit(AreaCode::FlowerShop)->idleReward.collectionInterval, 60);
        CumulativeParameters& parameters = *CumulativeParameters::Instance();
        const auto [per, max] = parameters.GetIdleReward(AreaCode::FlowerShop);
        using Code = CumulativeParameters::Code;
        // AccumulateParameter adds to the present value, so the difference is passed: a rate of 4
        // would get 6 and end at 10. The maximum is brought to 100 in the same way.
        parameters.AccumulateParameter({Code::FS_IdleReward, static_cast<std::int32_t>(10 - per)});
        parameters.AccumulateParameter({Code::FS_MaxIdleReward, static_cast<std::int32_t>(100 - max)});

        engine::GameObject* object = engine::GameObject::Create("Counter");
        counter = object->AddComponent<IdleRewardCounter>();
        balloon = engine::GameObject::Create("Balloon", object)->AddComponent<IdleRewardBalloon>();
        counter->balloon = balloon;
        const auto layout = Data().Tables()->FacilityLayout().GetUnit(AreaCode::FlowerShop, kCounterSlot);
        ASSERT_NE(layout, nullptr);
        ASSERT_TRUE(counter->Load(*layout, kCounterFacility, {0.0f, 0.0f}, false));
    }

    static WorldStorage& World() { return Data().Storages()->World(); }
    void Store(std::int64_t amount, std::int64_t secondsAgo) {
        // The age is turned into a stamp: Store(20, 250) leaves 20 coins whose last step was 250 s
        // ago. An age of `now` itself gives the stamp 0.
        World().SetIdleReward(AreaCode::FlowerShop, amount, now - secondsAgo, false);
    }
    static std::int64_t Amount() { return World().GetIdleReward(AreaCode::FlowerShop)->amount; }
    static std::int64_t Stamp() { return World().GetIdleReward(AreaCode::FlowerShop)->timeStamp; }
    static std::int64_t Coins() { return Data().GetCollectedAmount(Managed::Code::Currency, 1); }
    static void Play(double seconds) {
        engine::Runtime::RunFor(engine::Runtime::Seconds(seconds), engine::Runtime::Seconds(0.25));
    }
    static int FullNotices() {
        const auto& history = UI().History();
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test and the rest of the entry does not matter.
        return static_cast<int>(std::count_if(history.begin(), history.end(), [](const std::string& entry) {
            return entry.rfind("FullIdleRewardNotification", 0) == 0;
        }));
    }
    bool BalloonShown() const { return balloon->gameObject().activeSelf(); }

    // Seconds since the epoch of the clock source. The lambda installed in SetUp reads this field
    // on each call, so a change takes effect at the next reading.
    std::int64_t now = 1781524800;
    IdleRewardCounter* counter = nullptr;
    IdleRewardBalloon* balloon = nullptr;
};

TEST_F(IdleRewardCounterTest, TheCatchUpAddsTheWholeIntervalsAwayUpToTheMaximumAndCarriesThePartInterval) {
    struct Case {
        const char* name;
        std::int64_t amount, secondsAgo;
        std::int64_t caughtUp, stampAgo;
    };
    // 250 s hold four whole intervals and 10 s: 20 + 4 x 10 = 60, with the stamp left 10 s back.
    // From 95 the sum would be 135 and stops at 100. A full counter keeps its old stamp, 59 s add
    // nothing, and a stamp of 0 stays 0 instead of counting as a huge absence.
    for (const Case& c : std::vector<Case>{{"four intervals", 20, 250, 60, 10},
                                           {"stops at the maximum", 95, 250, 100, 10},
                                           {"already full", 100, 250, 100, 250},
                                           {"less than an interval", 20, 59, 20, 59},
                                           {"never started", 0, now, 0, now}}) {
        SCOPED_TRACE(c.name);
        Store(c.amount, c.secondsAgo);
        counter->CollectAfterBreakTime();
        EXPECT_EQ(Amount(), c.caughtUp);
        EXPECT_EQ(Stamp(), now - c.stampAgo);
    }
    // The cap is the largest value here, so it cannot hide an overflow: adding 10 to a number 5
    // below the limit must give the limit and not wrap round.
    EXPECT_EQ(IdleRewardCounter::IncreaseValue(std::numeric_limits<std::int64_t>::max() - 5, 10,
                                               std::numeric_limits<std::int64_t>::max()),
              std::numeric_limits<std::int64_t>::max())
        << "the sum saturates before the cap applies";
}

TEST_F(IdleRewardCounterTest, AfterTheCatchUpTheFirstAdditionComesWhenItsIntervalEnds) {
    Store(20, 250);
    counter->Initialize(0.0f);
    EXPECT_EQ(Amount(), 60);
    EXPECT_EQ(counter->RewardItem().amount, 60);
    EXPECT_TRUE(BalloonShown());
    EXPECT_EQ(counter->SpriteCategory(), IdleRewardCounter::SPRITE_COLLECTED_CATEGORY);

    // The catch-up leaves 10 s of the current interval behind it, so the next addition is due
    // after 50 s. The two runs end at 49.5 s and 50.5 s, on either side of it.
    Play(49.5);
    EXPECT_EQ(Amount(), 60);
    Play(1.0);
    EXPECT_EQ(Amount(), 70);
    EXPECT_EQ(Stamp(), now) << "each addition restamps to now";
    Play(60.0);
    EXPECT_EQ(Amount(), 80);
    EXPECT_EQ(FullNotices(), 0);

    // Back after 130 s in the background: two whole intervals are caught up at once, the rest carries over.
    now += 130;
    // The last addition was stamped with the old `now`, so exactly 130 s are missing: 2 x 10
    // brings 80 to 100, and the stamp keeps the 10 s left over.
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    EXPECT_EQ(Amount(), 100);
    EXPECT_EQ(Stamp(), now - 10);
}

TEST_F(IdleRewardCounterTest, TheFullNoticeShowsOnceWhileTheScenePlays) {
    // The catch-up leaves a full counter's stamp alone, so 300 s are still on it when the accrual
    // starts and the first addition is already due.
    Store(100, 300);
    counter->Initialize(0.0f);
    EXPECT_EQ(Amount(), 100);
    EXPECT_EQ(Stamp(), now) << "the old stamp makes the first addition come at once";
    EXPECT_EQ(FullNotices(), 1);
    EXPECT_TRUE(counter->IsGuided());
    // 181 s cover three more intervals, each of which finds the counter full again.
    Play(181.0);
    EXPECT_EQ(FullNotices(), 1) << "later full additions say nothing";
    EXPECT_EQ(Amount(), 100);
}

TEST_F(IdleRewardCounterTest, CollectingPaysTheAmountOrTheAdvertShareAndKeepsTheStamp) {
    int resets = 0;
    // Declared after the count it changes, so the subscription ends before the count does.
    engine::Subscription reset(WorldStorage::OnResetIdleReward, [&] { ++resets; });
    Store(15, 30);
    counter->Initialize(0.0f);
    const std::int64_t coins = Coins();

    counter->CollectIdleReward();
    ASSERT_TRUE(UI().IsOpen("AdsReward"));
    // The panel is given both choices: 15 for the plain reward, and 15 + 7 = 22 with the advert,
    // the half of 15 being cut from 7.5 to 7.
    EXPECT_NE(UI().OpenPanels().back().detail.find(":15, 22"), std::string::npos) << UI().OpenPanels().back().detail;
    ASSERT_TRUE(UI().Close("AdsReward", Panel::Results{Panel::Code::None}));
    EXPECT_EQ(Coins(), coins) << "closing without a choice keeps the reward";
    EXPECT_EQ(Amount(), 15);
    EXPECT_TRUE(BalloonShown());

    counter->CollectIdleReward();
    ASSERT_TRUE(UI().Close("AdsReward", Panel::Results{Panel::Code::AdReward}));
    EXPECT_EQ(Coins(), coins + 22) << "15 + trunc(0.5 x 15)";
    EXPECT_EQ(Amount(), 0);
    EXPECT_EQ(Stamp(), now - 30) << "the accrual keeps its step";
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(BalloonShown());
    EXPECT_TRUE(counter->SpriteCategory().empty());

    counter->CollectIdleReward();
    EXPECT_FALSE(UI().IsOpen("AdsReward")) << "nothing to collect";

    // The stamp was 30 s old at the start and collecting did not move it, so the next addition is
    // due 30 s later. Had collecting restarted the interval, the amount would still be 0 here.
    Play(31.0);
    ASSERT_EQ(Amount(), 10);
    counter->CollectIdleReward();
    ASSERT_TRUE(UI().Close("AdsReward", Panel::Results{Panel::Code::BasicReward}));
    // The 22 from the advert and the plain 10 make 32.
    EXPECT_EQ(Coins(), coins + 32);
    EXPECT_EQ(Amount(), 0);
}

TEST_F(IdleRewardCounterTest, TheTimeUntilFullCountsWhatIsAlreadyGathered) {
    struct Case {
        std::int64_t amount, secondsAgo, remaining;
    };
    // Missing coins are rounded up to whole intervals and the time already gathered is taken off:
    // 60 lacks 40, so 4 x 60 - 10 = 230. 95 lacks 5, which still takes one interval, so 60 - 10 =
    // 50. At or above the maximum the result is 0, not a negative time.
    for (const Case& c : std::vector<Case>{{60, 10, 230}, {0, 0, 600}, {95, 10, 50}, {100, 10, 0}, {120, 10, 0}}) {
        SCOPED_TRACE(c.amount);
        Store(c.amount, c.secondsAgo);
        EXPECT_EQ(counter->GetRemainingTimeUntilFull(), c.remaining);
    }
}

TEST_F(IdleRewardCounterTest, TheFlowerShopsSlotHoldsTheCounterWhichShowsItsCollectedLookWhileThereIsAReward) {
    Store(20, 250);
    // The facility has to be owned before the slot is reloaded. The counter found in the slot is
    // another object than the fixture's, but both work on the flower shop's one stored record.
    ASSERT_TRUE(
        Data().Storages()->Facility().CollectFacility(kCounterSlot, kCounterFacility, Managed::CollectHow::Test));
    FacilityLayoutObject* slot = WorldManager::Instance()->ReloadFacility(static_cast<int>(kCounterSlot));
    ASSERT_NE(slot, nullptr);
    auto* standing = dynamic_cast<IdleRewardCounter*>(slot->Facility());
    ASSERT_NE(standing, nullptr);
    ASSERT_NE(standing->balloon, nullptr);
    // The four intervals away are caught up when the slot loads (the counter's own row adds to the rates too).
    EXPECT_GE(Amount(), 60);
    EXPECT_EQ(Stamp(), now - 10);
    EXPECT_TRUE(standing->balloon->gameObject().activeSelf());
    ASSERT_GT(standing->SpriteSetCount(), 0);
    EXPECT_EQ(standing->MainSpriteSet()->Resolver()->GetCategory(), IdleRewardCounter::SPRITE_COLLECTED_CATEGORY);
    EXPECT_TRUE(standing->IsTouchableState());

    standing->OnInputTap({0.0f, 0.0f});
    ASSERT_TRUE(UI().Close("AdsReward", Panel::Results{Panel::Code::BasicReward}));
    EXPECT_EQ(Amount(), 0);
    EXPECT_EQ(standing->MainSpriteSet()->Resolver()->GetCategory(), SpriteComponentSet::SPRITE_DEFAULT_CATEGORY);
    EXPECT_FALSE(standing->balloon->gameObject().activeSelf());
}

TEST_F(IdleRewardCounterTest, AFriendsCounterGathersAndShowsNothing) {
    Store(20, 250);
    Data().SetVisitMode(true);
    counter->Initialize(0.0f);
    EXPECT_FALSE(counter->IsAccruing());
    EXPECT_FALSE(BalloonShown());
    // 61 s would bring an addition if the counter ran, and the 250 s in the stamp would bring four
    // at the start. Both the amount and the stamp must stay as stored.
    Play(61.0);
    Data().SetVisitMode(false);
    EXPECT_EQ(Amount(), 20);
    EXPECT_EQ(Stamp(), now - 250);
}

} // namespace
