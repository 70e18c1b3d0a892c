/*
 * Checks how drops on the field come back from storage, appear as time passes and are found again.
 * A case puts records, a last drop time and settings in place, drives DropItemManager through a
 * start, a direct drop, a pause notice or a run of frames, and then compares the objects on the
 * field with the stored records. The device clock stands still unless a case moves it, so time
 * away is made by setting the stamp back, while the waits of a running routine pass with the
 * frames. Preparations come before Initialize(), which lays the stored drops and starts the timed
 * ones.
 */
#include "scenes/DropFieldTestSupport.h"

#include "engine/sprite/SpriteRenderer.h"
#include "engine/time/Application.h"
#include "vantor/Effect/FXController.h"

namespace {

using DropItem::Kind;
using Seconds = engine::Runtime::Seconds;

class DropItemManagerTest : public DropFieldTest {
protected:
    // The base runs first because it builds the app whose contents and tables are used here. The
    // case about the first garbage takes this dialogue mark away again.
    void SetUp() override {
        DropFieldTest::SetUp();
        // The first garbage drop's dialogue would hold back the drops behind it; most cases are about the numbers.
        app.storages->Contents().AddDialogue(app.manager->Tables()->Dialogue().GetUnit(Dialogue::Code::FirstDropGarbage)->id);
    }
    // Leaves only a record, with no object on the field, as an earlier session would; Lay() makes
    // both. The manager has to turn the record into an object itself.
    void Store(Kind kind, Managed::Item item, engine::Vector2 at) {
        World().AddDroppedItem({at.x, at.y, 0.0f}, kind, item, kNow);
    }
    PlaySettings& Play() { return app.settings->play; }
    // No drop lies on the field and none is stored.
    void ClearField() {
        // Objects and records are cleared separately, since ending an object is not relied on to
        // remove its record. The registry is copied so that the loop does not walk the spawner's
        // own while drops end, and a handle whose object is gone is skipped.
        for (Kind kind : {Kind::Payment, Kind::Garbage, Kind::FishingBait}) {
            const LoadedObjectManager::Registry spawned = *spawner->GetDropItems(kind);
            for (const auto& [id, handle] : spawned)
                if (SpriteObject* drop = handle.Get())
                    drop->End();
        }
        // A copy, because RemoveDroppedItem() changes the list being walked.
        const auto stored = World().Data().droppedItems;
        for (const auto& drop : stored)
            World().RemoveDroppedItem(drop.dataID);
    }
};

TEST_F(DropItemManagerTest, StoredDropsAreLaidAgainAtStartWithEqualPaymentsMerged) {
    Store(Kind::Payment, Coin(10), {1.0f, 1.0f});
    Store(Kind::Garbage, Coin(5), {4.0f, 4.0f});
    Store(Kind::Payment, Coin(5), {1.2f, 1.0f});
    // A stamp of 0 counts as no earlier drop: read as a real time it would fill the field, but the
    // one garbage expected below is the stored one.
    World().SetAutoDropTime(Kind::Garbage, 0);

    drops->Initialize();
    EXPECT_TRUE(drops->IsInitialized());
    ASSERT_EQ(drops->GetDropItemCount(Kind::Payment), 1);
    ASSERT_EQ(drops->GetDropItemCount(Kind::Garbage), 1);
    DropItemObject* payment = drops->GetClosestDropItem(Kind::Payment, {0.0f, 0.0f});
    ASSERT_NE(payment, nullptr) << "laid and touchable";
    // 10 + 5 = 15, laid where the first record was; the second lay 0.2 away. The two records
    // become one as well.
    EXPECT_EQ(payment->ManagedItem(), Coin(15));
    EXPECT_NEAR(payment->Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(payment->Position().y, 1.0f, 1e-4f);
    EXPECT_EQ(World().GetDroppedItemCount(Kind::Payment), 1);
    DropItemObject* garbage = drops->GetClosestDropItem(Kind::Garbage, {0.0f, 0.0f});
    ASSERT_NE(garbage, nullptr);
    // The laid object carries the ID of the record it came from, so field and storage keep
    // speaking of the same drop.
    EXPECT_EQ(garbage->StorageID(), World().GetDroppedItems(Kind::Garbage).front().dataID);
    EXPECT_NEAR(garbage->Position().x, 4.0f, 1e-4f);
}

TEST_F(DropItemManagerTest, RestoredGarbageLiesQuietlyWhileNewGarbageShowsWhereItAppearsAndEachShowsItsLook) {
    Store(Kind::Garbage, Coin(5), {4.0f, 4.0f});
    Store(Kind::Payment, Coin(5), {1.0f, 1.0f});
    World().SetAutoDropTime(Kind::Garbage, 0);
    drops->Initialize();
    // The search point tells the two garbage drops apart: (4, 4) finds the restored one, the
    // garbage placement at (-3, -2) the new one.
    DropItemObject* restored = drops->GetClosestDropItem(Kind::Garbage, {4.0f, 4.0f});
    ASSERT_NE(restored, nullptr);
    auto* restoredFx = restored->gameObject().GetComponent<FXController>();
    ASSERT_NE(restoredFx, nullptr);
    EXPECT_EQ(restoredFx->PlayingEffect("FxSpawn"), nullptr);

    drops->AutoDrop(Kind::Garbage);
    DropItemObject* fresh = drops->GetClosestDropItem(Kind::Garbage, kGarbagePlace);
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, restored);
    EXPECT_NE(fresh->gameObject().GetComponent<FXController>()->PlayingEffect("FxSpawn"), nullptr);

    // The looks load from the catalogue a few frames later.
    engine::Runtime::RunFrames(5);
    const DropItemObject* coin = drops->GetClosestDropItem(Kind::Payment, {1.0f, 1.0f});
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->gameObject().GetComponent<engine::SpriteRenderer>()->sprite(),
              "field/dropitem/sprite/coin/Idle/Entry");
    EXPECT_EQ(fresh->gameObject().GetComponent<engine::SpriteRenderer>()->sprite(),
              "field/dropitem/sprite/garbage/Idle/Entry");
}

TEST_F(DropItemManagerTest, TheTimeAwayIsCaughtUpToTheMaximumKeepingThePartialInterval) {
    // The input is the seconds since the last stamp and the drops already stored; the result is
    // the number of new drops and the stamp left behind.
    struct Case {
        const char* name;
        std::int64_t away;
        int lying;
        int dropped;
        std::int64_t stampAfter;
    };
    // With 1800 s and a maximum of 6: 36000 s is 20 whole intervals, but two lying leave room for
    // 4, and the unused intervals are not saved up. 2500 s is one interval with 700 s over, so the
    // stamp lands 700 s back. With a full field, or less than one interval, nothing drops and the
    // stamp stays as it was.
    const std::vector<Case> cases{
        {"ten hours with two lying", 36000, 2, 4, kNow},
        {"2500 s with none lying", 2500, 0, 1, kNow - 700},
        {"a full field", 4000, 6, 0, kNow - 4000},
        {"less than an interval", 1000, 0, 0, kNow - 1000},
    };
    Play().garbage.generationIntervalSec = 1800;
    Play().garbage.maxNumDrop = 6;
    for (const Case& c : cases) {
        // The cases share one field, so what the last one left would otherwise count as lying
        // here.
        ClearField();
        for (int i = 0; i < c.lying; ++i)
            Store(Kind::Garbage, Coin(5), {static_cast<float>(i), 0.0f});
        World().SetAutoDropTime(Kind::Garbage, kNow - c.away);
        // Lays the stored drops without catching up, so the count before the catch-up can be
        // checked by itself.
        drops->SpawnDropedItem();
        ASSERT_EQ(drops->GetDropItemCount(Kind::Garbage), c.lying) << c.name;

        drops->AutoDropDuringOutOfPlay(Kind::Garbage);
        EXPECT_EQ(drops->GetDropItemCount(Kind::Garbage), c.lying + c.dropped) << c.name;
        EXPECT_EQ(World().GetDroppedItemCount(Kind::Garbage), c.lying + c.dropped) << c.name;
        EXPECT_EQ(World().TryGarbageDropTimeStamp(), c.stampAfter) << c.name;
    }
}

TEST_F(DropItemManagerTest, AtStartAFullFieldTakesItsTurnAtOnceAndTheNextDropWaitsTheRestOfTheInterval) {
    for (int i = 0; i < 6; ++i)
        Store(Kind::Garbage, Coin(5), {static_cast<float>(i), 0.0f});
    // 4000 s is more than two intervals, yet the field is full. The catch-up alone would leave
    // this stamp, as the case above shows; it is the routine's turn that moves it to kNow.
    World().SetAutoDropTime(Kind::Garbage, kNow - 4000);
    drops->Initialize();
    EXPECT_EQ(drops->GetDropItemCount(Kind::Garbage), 6);
    EXPECT_EQ(World().TryGarbageDropTimeStamp(), kNow) << "the routine's turn came at once and dropped nothing";
    EXPECT_TRUE(drops->IsAutoDropRunning(Kind::Garbage));

    // Room again (a staff member cleans one up): the next drop comes a whole interval after that turn.
    drops->GetClosestDropItem(Kind::Garbage, {0.0f, 0.0f})->Release(false);
    // 1790 s is still short of the 1800 s interval; the 20 s after it make 1810 s and bring the
    // drop.
    engine::Runtime::RunFor(Seconds(1790.0), Seconds(5.0));
    EXPECT_EQ(drops->GetDropItemCount(Kind::Garbage), 5);
    engine::Runtime::RunFor(Seconds(20.0), Seconds(5.0));
    EXPECT_EQ(drops->GetDropItemCount(Kind::Garbage), 6);
}

TEST_F(DropItemManagerTest, ANewPlayersFirstDropsComeOneIntervalAfterStartAndNeverBeyondTheMaximum) {
    Play().garbage.maxNumDrop = 2;
    drops->Initialize();
    EXPECT_EQ(World().TryGarbageDropTimeStamp(), kNow) << "the routine sets the first stamp";
    EXPECT_EQ(drops->GetDropItemCount(Kind::Garbage), 0);
    EXPECT_EQ(drops->GetDropItemCount(Kind::FishingBait), 0);

    // Three intervals and 10 s would be enough for three drops, so the count of two comes from the
    // maximum.
    engine::Runtime::RunFor(Seconds(1800.0 * 3 + 10.0), Seconds(10.0));
    EXPECT_EQ(drops->GetDropItemCount(Kind::Garbage), 2);
    EXPECT_EQ(drops->GetDropItemCount(Kind::FishingBait), 0) << "no bait while the aquarium is closed";
    EXPECT_EQ(World().TryFishingBaitDropTimeStamp(), kNow) << "its turns pass all the same";
    for (const auto& garbage : World().GetDroppedItems(Kind::Garbage)) {
        EXPECT_EQ(garbage.item, Coin(5)) << "the reward for the new player's experience";
        EXPECT_LE(engine::Vector2::Distance(garbage.position, kGarbagePlace), DropItemManager::DropRadius + 1e-4f);
    }
}

TEST_F(DropItemManagerTest, BaitDropsByTheAquariumOnceItIsOpen) {
    // Bait is withheld while this area is closed, so it has to be opened before the drop.
    World().OpenArea(Managed::AreaCode::Aquarium);
    drops->AutoDrop(Kind::FishingBait);
    ASSERT_EQ(World().GetDroppedItemCount(Kind::FishingBait), 1);
    const auto bait = World().GetDroppedItems(Kind::FishingBait).front();
    EXPECT_EQ(bait.item, Play().fishingBait.item);
    EXPECT_LE(engine::Vector2::Distance(bait.position, kBaitPlace), DropItemManager::DropRadius + 1e-4f);
    EXPECT_EQ(World().TryFishingBaitDropTimeStamp(), kNow);
}

TEST_F(DropItemManagerTest, TheFirstGarbagePlaysItsDialogueAndNoGarbageDropsWhileOnePlays) {
    // Undoes the mark made in SetUp(), so the dialogue counts as not yet shown.
    app.storages->Contents().RemoveDialogue(
        app.manager->Tables()->Dialogue().GetUnit(Dialogue::Code::FirstDropGarbage)->id);
    drops->AutoDrop(Kind::Garbage);
    EXPECT_EQ(World().GetDroppedItemCount(Kind::Garbage), 1);
    EXPECT_TRUE(dialogues->IsOnDialogue());
    // AutoDrop() made the first drop directly; TryAutoDrop() looks at the dialogue first and drops
    // nothing while it is on.
    drops->TryAutoDrop(Kind::Garbage);
    EXPECT_EQ(World().GetDroppedItemCount(Kind::Garbage), 1) << "skipped while the dialogue plays";
}

TEST_F(DropItemManagerTest, ReturningToTheForegroundCatchesUpTheTimeInTheBackground) {
    drops->Initialize();
    // 3630 s pass in the background: two whole intervals give two drops, and the stamp moves on by
    // 3600 s, keeping the last 30 s towards the next drop.
    SetClock(kNow + 2 * 1800 + 30);
    engine::Application::NotifyPause(true);
    EXPECT_EQ(drops->GetDropItemCount(Kind::Garbage), 0) << "going to the background does nothing";
    engine::Application::NotifyPause(false);
    EXPECT_EQ(drops->GetDropItemCount(Kind::Garbage), 2);
    EXPECT_EQ(World().TryGarbageDropTimeStamp(), kNow + 2 * 1800);
    EXPECT_TRUE(drops->IsAutoDropRunning(Kind::Garbage));
}

TEST_F(DropItemManagerTest, TheClosestTouchableDropWinsAndTheFirstOnATie) {
    DropItemObject* first = Lay(Kind::Payment, Coin(1), {1.0f, 0.0f});
    DropItemObject* tie = Lay(Kind::Payment, Coin(2), {-1.0f, 0.0f});
    DropItemObject* nearest = Lay(Kind::Payment, Coin(3), {0.1f, 0.0f});
    ASSERT_TRUE(first && tie && nearest);
    EXPECT_EQ(drops->GetClosestDropItem(Kind::Payment, {0.0f, 0.0f}), nearest);
    // A drop whose position is not fixed is not touchable, so the search passes over it and leaves
    // the two at distance 1. It can still be looked up by its ID.
    nearest->UnfixPosition();
    DropItemObject* found = drops->GetClosestDropItem(Kind::Payment, {0.0f, 0.0f});
    // The expected winner is worked out from the instance IDs, as the order in which the pool
    // hands out objects need not be the order of the Lay() calls.
    EXPECT_EQ(found, first->InstanceID() < tie->InstanceID() ? first : tie) << "the first in the spawner's order";
    EXPECT_EQ(drops->GetDropItem(Kind::Payment, nearest->InstanceID()), nearest);
    EXPECT_EQ(drops->GetClosestDropItem(Kind::Garbage, {0.0f, 0.0f}), nullptr);
}

TEST_F(DropItemManagerTest, OtherKindsAreRefusedAndAnIntervalBelowOneNeverDrops) {
    drops->AutoDrop(Kind::Payment);
    EXPECT_TRUE(Logged("DropItemManager::AutoDrop: 자동 드랍 불가능한 아이템 종류. dropKind=Payment"));
    EXPECT_EQ(World().GetDroppedItemCount(Kind::Payment), 0);

    Play().garbage.generationIntervalSec = 0;
    // 100000 s would be 55 whole intervals at 1800 s, so an empty field shows that the interval of
    // 0 stops the catch-up as well as the routine.
    World().SetAutoDropTime(Kind::Garbage, kNow - 100000);
    drops->Initialize();
    EXPECT_FALSE(drops->IsAutoDropRunning(Kind::Garbage));
    EXPECT_EQ(drops->GetDropItemCount(Kind::Garbage), 0);
}

TEST_F(DropItemManagerTest, NothingHappensWhileVisitingAFriend) {
    Store(Kind::Payment, Coin(10), {1.0f, 1.0f});
    // The old stamp and the stored payment both give the manager something to do, so the zero
    // counts below come from the visit mode, at the start and again on returning to the
    // foreground.
    World().SetAutoDropTime(Kind::Garbage, kNow - 100000);
    app.manager->SetVisitMode(true);
    drops->Initialize();
    EXPECT_FALSE(drops->IsInitialized());
    EXPECT_FALSE(drops->IsAutoDropRunning(Kind::Garbage));
    EXPECT_FALSE(drops->IsAutoDropRunning(Kind::FishingBait));
    EXPECT_EQ(drops->GetDropItemCount(Kind::Payment), 0);
    engine::Application::NotifyPause(false);
    EXPECT_EQ(drops->GetDropItemCount(Kind::Garbage), 0);
    app.manager->SetVisitMode(false);
}

} // namespace
