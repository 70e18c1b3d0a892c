/*
 * Checks how locked animals and staff items become available. Animals are granted to the player's
 * storage by a check routine that collect events start, while staff items merely become droppable.
 * The conditions sit in rows of the test's own tables, which have to be in place before a manager
 * is initialised, because its locked list is built then. After that, storage changes and the
 * collect event drive the checks, and frames are stepped by hand to show in which pass an unlock
 * lands.
 */
#include "scenes/WorldTestSupport.h"

#include "game/scenes/AnimalManager.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/scenes/StaffItemManager.h"

#include "engine/core/GameObject.h"
#include "engine/time/Runtime.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

// Animals of the test's own table: one free, one that needs a visitor the player does not own, one out of reach.
constexpr int kFree = 701001;
constexpr int kNeedsVisitor = 701002;
constexpr int kFar = 701003;
constexpr int kGroup = 1;
// Both members of this group start locked, so nothing is callable from it until the locked list
// changes. The other group also holds the free animal.
constexpr int kAllLockedGroup = 2;
constexpr int kVisitor = 601002;

// The condition is met once the player owns one of the item. The flag and the list go together:
// the list names the item and the flag switches the test on. Other conditions keep their defaults.
Conditions::Data NeedsItem(Managed::Code code, int id) {
    Conditions::Data data;
    data.checkItemAmount = true;
    data.itemAmounts = {Managed::Item(code, id, 1)};
    return data;
}

// A threshold of 1'000'000'000 keeps a row locked for a whole test, while 5 is passed by the 10
// points the staff test gives.
Conditions::Data NeedsExp(std::int64_t exp) {
    Conditions::Data data;
    data.checkMoreExp = true;
    data.moreExp = exp;
    return data;
}

class UnlockHandlerTest : public EngineTest {
protected:
    // The managers are created but left uninitialised. Each test calls Initialize itself, after it
    // has set the visit mode or swapped the rows it needs.
    void SetUp() override {
        EngineTest::SetUp();
        app.Build();
        tables = app.manager->Tables();
        // If the new player already owned this visitor, the animal that needs it would unlock for
        // the wrong reason, so the setup stops here.
        ASSERT_FALSE(app.storages->Visitor().ExistVisitor(kVisitor));
        tables->Animal().list = {Animal(kFree, {}), Animal(kNeedsVisitor, NeedsItem(Managed::Code::Visitor, kVisitor)),
                                 Animal(kFar, NeedsExp(1'000'000'000))};
        tables->AnimalCall().list = {Group(kGroup, {{kFree, 5}, {kNeedsVisitor, 0}, {kFar, 5}}),
                                     Group(kAllLockedGroup, {{kNeedsVisitor, 3}, {kFar, 3}})};
        engine::GameObject::Create("LoadedObjectManager")->AddComponent<LoadedObjectManager>();
        animals = engine::GameObject::Create("AnimalManager")->AddComponent<AnimalManager>();
        staffItems = engine::GameObject::Create("StaffItemManager")->AddComponent<StaffItemManager>();
    }

    // Builds a row with nothing but an ID and its conditions. Empty conditions mean the animal
    // unlocks at the first pass.
    static AnimalTable::Row Animal(int id, Conditions::Data conditions) {
        auto row = std::make_shared<AnimalTableUnit>();
        row->id = id;
        row->unlockConditions = std::move(conditions);
        return row;
    }
    static AnimalCallTable::Row Group(int id, std::vector<Animal::Weight> weights) {
        auto row = std::make_shared<AnimalCallTableUnit>();
        row->id = id;
        row->animals = std::move(weights);
        return row;
    }

    // Counts lines, not occurrences, so a fragment found twice in one line counts once. Exact
    // counts in the tests thereby show that a message was written once per refused call.
    std::size_t LinesWith(std::string_view fragment) const {
        std::size_t count = 0;
        for (const std::string& line : logLines)
            count += line.find(fragment) != std::string::npos ? 1 : 0;
        return count;
    }

    WorldTestApp app;
    TableContainer* tables = nullptr;
    AnimalManager* animals = nullptr;
    StaffItemManager* staffItems = nullptr;
};

TEST_F(UnlockHandlerTest, UnlocksWaitForACollectEventAndChainOverConsecutiveFrames) {
    animals->Initialize();
    EXPECT_EQ(animals->LockedIDs(), (std::vector<int>{kFree, kNeedsVisitor, kFar}))
        << "the conditions are not tested at start";
    EXPECT_FALSE(animals->IsCheckRunning());

    // Two collect events in one frame: one routine, whose first pass runs at once.
    app.storages->Visitor().AddItem(kVisitor, Managed::CollectHow::UnlockByCondition);
    AreaProductStorage::OnCollect.Invoke(1);
    EXPECT_TRUE(animals->IsCheckRunning());
    EXPECT_TRUE(app.storages->Animal().ExistAnimal(kFree));
    EXPECT_TRUE(app.storages->Animal().ExistAnimal(kNeedsVisitor)) << "the visitor was owned before the first pass";
    EXPECT_EQ(animals->LockedIDs(), (std::vector<int>{kFar}));
    EXPECT_TRUE(animals->IsDirty()) << "the animals' own collect events ask for one more pass";

    // This step runs the extra pass the dirty flag asked for. It finds nothing to unlock and
    // clears the flag, but the routine needs one more frame to see that and end.
    engine::Runtime::Step();
    EXPECT_FALSE(animals->IsDirty());
    EXPECT_TRUE(animals->IsCheckRunning()) << "the second, empty pass waits for the next frame";
    engine::Runtime::Step();
    EXPECT_FALSE(animals->IsCheckRunning()) << "the routine ends on the first clean frame";
    // The owned two are the free animal and the visitor's animal. The repeated pass must not add
    // them again, and the far one stays out.
    EXPECT_EQ(app.storages->Animal().Data().animals.size(), 2u) << "each animal granted once";
}

TEST_F(UnlockHandlerTest, AChainedUnlockResolvesOnTheFollowingFrame) {
    // The animal needs an animal that is itself unlocked by the first pass.
    tables->Animal().list.push_back(Animal(701004, NeedsItem(Managed::Code::Animal, kFree)));
    // The new row stands last in the table, behind the free animal it depends on, so one walk
    // through the list grants the free animal first and then finds this condition met.
    animals->Initialize();
    AreaProductStorage::OnCollect.Invoke(1);
    EXPECT_TRUE(app.storages->Animal().ExistAnimal(kFree));
    EXPECT_TRUE(app.storages->Animal().ExistAnimal(701004)) << "later in the same pass, after its condition";

    engine::Runtime::RunFrames(3);
    ASSERT_FALSE(animals->IsCheckRunning());

    // Reversed order: the dependent animal is tested first, so it waits for the next frame's pass.
    tables->Animal().list = {Animal(701005, NeedsItem(Managed::Code::Animal, 701006)), Animal(701006, {})};
    // Initialising again rebuilds the locked list from the swapped table. List order decides the
    // outcome: 701005 is tested while 701006 is still missing, then 701006 is granted, and its
    // collect event brings the pass that unlocks 701005.
    animals->Initialize();
    AreaProductStorage::OnCollect.Invoke(1);
    EXPECT_TRUE(app.storages->Animal().ExistAnimal(701006));
    EXPECT_FALSE(app.storages->Animal().ExistAnimal(701005));
    engine::Runtime::Step();
    EXPECT_TRUE(app.storages->Animal().ExistAnimal(701005)) << "the next frame's pass";
    engine::Runtime::RunFrames(2);
    EXPECT_FALSE(animals->IsCheckRunning());
}

TEST_F(UnlockHandlerTest, CallableAnimalsLeaveOutTheLockedOnesAndDrawByWeight) {
    animals->Initialize();
    EXPECT_FALSE(animals->IsExistCallableAnimal(kAllLockedGroup));
    // A group that is empty after filtering gives -1 and writes a log line, so callers have to
    // check for -1 before using the ID.
    EXPECT_EQ(animals->GetRandomCallableAnimalID(kAllLockedGroup), -1);
    EXPECT_EQ(LinesWith("호출 가능한 동물이 없음"), 1u);
    EXPECT_EQ(animals->GetRandomCallableAnimalID(99), -1) << "a group without a row calls nothing";

    // Every animal callable: weights 5, 0, 5 never give the middle one.
    app.storages->Animal().AddItem(kNeedsVisitor, Managed::CollectHow::UnlockByCondition);
    // With no animal rows the rebuilt locked list is empty, and the draw filters by that list, not
    // by ownership. That makes the far animal callable although the player does not own it.
    tables->Animal().list = {};
    animals->Initialize();
    std::map<int, int> drawn;
    for (int i = 0; i < 400; ++i)
        ++drawn[animals->GetRandomCallableAnimalID(kGroup)];
    EXPECT_EQ(drawn.count(kNeedsVisitor), 0u);
    // Weights 5 and 5 give about 200 of 400 draws each, with a standard deviation of 10. A bound
    // of 100 therefore fails on a broken weighting but practically never by chance.
    EXPECT_GT(drawn[kFree], 100);
    EXPECT_GT(drawn[kFar], 100);

    // One callable animal of weight 0 and nothing else: that one.
    tables->Animal().list = {Animal(kFree, {}), Animal(kFar, NeedsExp(1'000'000'000))};
    animals->Initialize();
    // The call rows are looked up at the draw, so replacing them after Initialize takes effect at
    // once. Filtering removes the far animal with its weight of 4 and leaves a total weight of 0,
    // which must still yield the remaining animal.
    tables->AnimalCall().list = {Group(kGroup, {{kNeedsVisitor, 0}, {kFar, 4}})};
    EXPECT_EQ(animals->GetRandomCallableAnimalID(kGroup), kNeedsVisitor);
}

TEST_F(UnlockHandlerTest, WhileVisitingNothingStartsAndEveryAnimalIsCallable) {
    // The visit mode has to be set before Initialize, which then leaves the manager uninitialised
    // and its locked list empty.
    app.manager->SetVisitMode(true);
    animals->Initialize();
    staffItems->Initialize();
    EXPECT_FALSE(animals->IsInitialized());
    EXPECT_TRUE(animals->LockedIDs().empty());
    AreaProductStorage::OnCollect.Invoke(1);
    EXPECT_FALSE(animals->IsCheckRunning()) << "the collect handlers are off";
    EXPECT_FALSE(app.storages->Animal().ExistAnimal(kFree));
    EXPECT_EQ(animals->GetCallableAnimalWeights(kAllLockedGroup).size(), 2u) << "a friend's bowl still calls";
    EXPECT_TRUE(staffItems->LockedDressIDs().empty());
}

TEST_F(UnlockHandlerTest, StaffItemsDropOnceUnlockedWhileNotOwnedAndNotOnTheField) {
    // Taken from the shipped table before its list is replaced below, so the test's free row
    // carries the ID of a real dress.
    const int freeDress = tables->StaffDress().GetList().at(0)->id;
    auto dress = [](int id, Conditions::Data conditions) {
        auto row = std::make_shared<StaffDressTableUnit>();
        row->id = id;
        row->unlockConditions = std::move(conditions);
        return row;
    };
    auto story = [](int id, Conditions::Data conditions) {
        auto row = std::make_shared<StaffStoryTableUnit>();
        row->id = id;
        row->unlockConditions = std::move(conditions);
        return row;
    };
    tables->StaffDress().list = {dress(freeDress, {}), dress(402902, NeedsItem(Managed::Code::Visitor, kVisitor)),
                                 dress(402903, NeedsExp(5))};
    tables->StaffStory().list = {story(403901, NeedsItem(Managed::Code::Visitor, kVisitor))};
    staffItems->Initialize();
    // The free dress is already missing from the locked list here. This differs from the animals,
    // whose free row stays locked until a collect event.
    EXPECT_EQ(staffItems->LockedDressIDs(), (std::vector<int>{402902, 402903})) << "conditions tested at start";

    EXPECT_TRUE(staffItems->IsDropable(Managed::Code::StaffDress, freeDress)) << "no event needed";
    EXPECT_FALSE(staffItems->IsDropable(Managed::Code::StaffDress, 402902));
    EXPECT_FALSE(staffItems->IsDropable(Managed::Code::StaffStory, 403901));
    // The two refusals for locked items wrote one line each, and the accepted free dress wrote
    // none.
    EXPECT_EQ(LinesWith("잠금 상태임"), 2u);

    // Experience alone triggers no check; the next collect event does, and both lists are passed.
    app.storages->User().IncreaseExp(10, Managed::CollectHow::None);
    // The 10 points already satisfy the threshold of 5, yet the item stays refused because the
    // locked list has not been walked again.
    EXPECT_FALSE(staffItems->IsDropable(Managed::Code::StaffDress, 402903));
    // This one event releases three items: the visitor satisfies dress 402902 and the story, and
    // the experience gathered earlier satisfies dress 402903.
    app.storages->Visitor().AddItem(kVisitor, Managed::CollectHow::UnlockByCondition);
    EXPECT_TRUE(staffItems->LockedDressIDs().empty());
    EXPECT_TRUE(staffItems->LockedStoryIDs().empty());
    EXPECT_TRUE(staffItems->IsDropable(Managed::Code::StaffStory, 403901));
    EXPECT_FALSE(app.storages->Staff().ExistStory(403901)) << "unlocking grants nothing";

    // The same item on the field as a payment drop, or owned: refused.
    app.storages->World().AddDroppedItem(
        engine::Vector3{}, DropItem::Kind::Payment, Managed::Item(Managed::Code::StaffDress, 402902, 1), 0);
    EXPECT_FALSE(staffItems->IsDropable(Managed::Code::StaffDress, 402902));
    EXPECT_EQ(LinesWith("이미 드랍되어 있음"), 1u);
    // The drop on the field blocks its own ID alone, so the other dress still passes. The next
    // lines then show ownership refusing it by itself.
    EXPECT_TRUE(staffItems->IsDropable(Managed::Code::StaffDress, 402903));
    app.storages->Staff().AddDress(402903, Managed::CollectHow::None);
    EXPECT_FALSE(staffItems->IsDropable(Managed::Code::StaffDress, 402903));

    // Any other code: only the field counts.
    EXPECT_TRUE(staffItems->IsDropable(Managed::Code::Currency, 1));
    app.storages->World().AddDroppedItem(
        engine::Vector3{}, DropItem::Kind::Payment, Managed::Item(Managed::Code::Currency, 1, 10), 0);
    EXPECT_FALSE(staffItems->IsDropable(Managed::Code::Currency, 1));
    EXPECT_FALSE(StaffItemManager::IsStaffItem(Managed::Code::Currency));
    EXPECT_TRUE(StaffItemManager::IsStaffItem(Managed::Code::StaffStory));
}

} // namespace
