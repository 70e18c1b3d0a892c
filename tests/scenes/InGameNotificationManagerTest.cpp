/*
 * Checks which game events turn each notification badge on or off, and how often the single redraw
 * event is raised on the way. Every test calls Start to build the game and the badge manager, then
 * either invokes the static storage, quest, mail and social events by hand or changes the real
 * storages and lets them do it. The badge queries are read back after each step. The raise counter
 * runs on through a whole test, so expected counts are cumulative and adding, removing or
 * reordering a step shifts the numbers after it.
 */
#include "scenes/QuestTestSupport.h"

#include "game/scenes/InGameNotificationManager.h"
#include "game/scenes/MailHandler.h"
#include "game/scenes/SocialHandler.h"

#include "game/data/storages/StaffStorage.h"
#include "game/data/storages/UserStorage.h"

#include <string>

namespace {

using Tab = UIInventoryPopup::Category;
using Quest::Category;
using Quest::Condition;

// One consumable for each of three inventory tabs: the tests expect the first under Harvest, the
// second under Fishing and the third under Etc.
constexpr int kInGameNotificationManagerBouquet = 800101;
constexpr int kFishingLine = 800201;
constexpr int kSkipAds = 810101;

// The badges over a new player, with the quest manager they ask; raises counts the one redraw event.
class BadgeTest : public QuestTest {
protected:
    // Has to run first in every test, since badges is null until then. The counter is subscribed
    // last, so raises counts only what happens after Initialize.
    void Start() {
        // Replaces the quest rows with three small ones. The Daily and the Repeat quest share the
        // rewarded-ad condition with a goal of 1, so a single ad completes both at once.
        Build([](QuestTable& table) {
            SetRows(table, {Row(Category::Daily, 1, Condition::ShowRewardedAd, 1),
                            Row(Category::Repeat, 2, Condition::ShowRewardedAd, 1),
                            Row(Category::Achievement, 3, Condition::ReceiveDailyBonus, 1)});
        });
        ASSERT_TRUE(MakeManager()->Load());
        badges = engine::GameObject::Create("InGameNotificationManager")->AddComponent<InGameNotificationManager>();
        badges->Initialize();
        InGameNotificationManager::OnUpdateInGameNotification.Subscribe([this] { ++raises; });
    }

    // A farm and an aquarium product of the shipped tables.
    int ProductOf(Managed::AreaCode area) const {
        // Takes the first row of the area, in table order. With no such row the result is 0, which
        // the caller has to rule out before using it as an id.
        for (const auto& row : tables->AreaProduct().MakeList())
            if (row->areaCode == area)
                return row->id;
        return 0;
    }

    InGameNotificationManager* badges = nullptr;
    int raises = 0;
};

TEST_F(BadgeTest, InitialiseSetsTheDataFlagsWithoutRedrawing) {
    Start();
    EXPECT_EQ(raises, 0);
    EXPECT_TRUE(badges->IsDailyBonusOn()) << "a new player's first bonus is due";
    EXPECT_FALSE(badges->IsQuestOn());
}

TEST_F(BadgeTest, AQuestMarkFollowsTheDailyAndAchievementStatesOnly) {
    Start();
    // One ad makes Daily 1 and Repeat 2 collectable together, yet the count goes from 0 to 1 and
    // not to 2, because only the Daily state feeds a mark.
    QuestManager::ShowRewardedAd();
    EXPECT_TRUE(badges->IsDailyQuestOn());
    EXPECT_EQ(raises, 1) << "the Repeat quest that turned Rewardable with it changes no mark";
    QuestManager::ReceiveDailyBonus(false);
    EXPECT_TRUE(badges->IsAchievementOn());
    EXPECT_EQ(raises, 2);
    // Collecting empties the daily mark, while achievement 3 is still waiting. That is why the
    // combined quest mark stays on.
    ASSERT_TRUE(quests->CollectReward(Category::Daily, 1));
    EXPECT_FALSE(badges->IsDailyQuestOn());
    EXPECT_TRUE(badges->IsQuestOn());
}

TEST_F(BadgeTest, InventoryMarksComeWithGainsAndGoWhenUsedUp) {
    Start();
    const int farm = ProductOf(Managed::AreaCode::Farm);
    ASSERT_GT(farm, 0);
    // The last two arguments are the change and the amount then held: +2 gives 2, +2 gives 4, and
    // further down -1 leaves 3 and -3 leaves 0. The mark depends on the amount left, so only the 0
    // clears it.
    AreaProductStorage::OnHarvest.Invoke(farm, 2, 2);
    AreaProductStorage::OnHarvest.Invoke(farm, 2, 4);
    EXPECT_EQ(raises, 2) << "every harvest redraws";
    EXPECT_TRUE(badges->IsInventoryItemExists(Tab::Harvest, Managed::Code::AreaProduct, farm));
    AreaProductStorage::OnUpdate.Invoke(farm, -1, 3);
    EXPECT_TRUE(badges->IsHarvestItemOn()) << "some left keeps the mark";
    AreaProductStorage::OnUpdate.Invoke(farm, -3, 0);
    EXPECT_FALSE(badges->IsHarvestItemOn());

    ConsumablesStorage::OnCollectConsumables.Invoke(kInGameNotificationManagerBouquet, 1, 1,
                                                    Managed::CollectHow::ItemMaking);
    ConsumablesStorage::OnCollectConsumables.Invoke(kFishingLine, 1, 1, Managed::CollectHow::Test);
    ConsumablesStorage::OnCollectConsumables.Invoke(kSkipAds, 1, 1, Managed::CollectHow::Test);
    EXPECT_TRUE(
        badges->IsInventoryItemExists(Tab::Harvest, Managed::Code::Consumables, kInGameNotificationManagerBouquet));
    EXPECT_TRUE(badges->IsInventoryItemExists(Tab::Fishing, Managed::Code::Consumables, kFishingLine));
    EXPECT_TRUE(badges->IsInventoryItemExists(Tab::Etc, Managed::Code::Consumables, kSkipAds));
    // The skip-ads item was the only entry under Etc, so using it up switches off the mark of the
    // whole tab.
    ConsumablesStorage::OnConsumeConsumables.Invoke(kSkipAds, 0, 1, Managed::ConsumeWhere::CallVisitor);
    EXPECT_FALSE(badges->IsEtcItemOn());

    // The inventory panel opening an item.
    const int before = raises;
    // The first call removes the entry and the second finds nothing, but both raise the event.
    // Visitors and animals behave differently: there, removing something unlisted is silent.
    badges->RemoveInventoryItem(Tab::Fishing, Managed::Code::Consumables, kFishingLine);
    badges->RemoveInventoryItem(Tab::Fishing, Managed::Code::Consumables, kFishingLine);
    EXPECT_FALSE(badges->IsFishingItemOn());
    EXPECT_EQ(raises, before + 2) << "a removal redraws even when nothing was marked";
}

TEST_F(BadgeTest, ThePanelsClearVisitorAnimalAndStaffMarks) {
    Start();
    // The count up to the check of 5 is add visitor 1, story off 2, add again 3, remove visitor 4,
    // first animal 5. The second add of the same animal contributes nothing.
    badges->AddVisitor(601001, true);
    badges->SetVisitorStory(601001, false);
    EXPECT_FALSE(badges->IsVisitorStoryExists(601001));
    badges->AddVisitor(601001, true);
    EXPECT_TRUE(badges->IsVisitorStoryExists(601001)) << "a new story marks the entry again";
    badges->RemoveVisitor(601001);
    EXPECT_FALSE(badges->IsCollectionOn());
    badges->AddAnimal(701001);
    badges->AddAnimal(701001);
    EXPECT_EQ(raises, 5) << "an animal already listed is not added again";
    badges->RemoveAnimal(701001);
    badges->RemoveAnimal(701001);
    badges->RemoveVisitor(601001);
    badges->SetVisitorStory(601001, true);
    EXPECT_EQ(raises, 6) << "removing what is not listed redraws nothing";

    // The arguments are staff member, story and dress, with 0 standing for none of that kind.
    // After story 11 is removed the entry still holds story 12 and dress 21; the last removal
    // takes both and the entry disappears.
    badges->AddStaffContents(401001, 11, 0);
    badges->AddStaffContents(401001, 12, 21);
    badges->RemoveStaffContents(401001, 11, 0);
    EXPECT_TRUE(badges->IsStaffStoryExists(401001, 12));
    EXPECT_TRUE(badges->IsStaffDressOn(401001));
    badges->RemoveStaffContents(401001, 12, 21);
    EXPECT_FALSE(badges->IsStaffOn()) << "an entry with nothing left is dropped";
}

// Only the mark of either pass redraws the menus; each pass's own tab flag follows along without a redraw.
TEST_F(BadgeTest, ThePassMarkRedrawsOnlyWhenEitherPassChangesIt) {
    Start();
    ContentsStorage& contents = storages->Contents();
    EXPECT_FALSE(badges->IsPassOn());
    // 12,000 is enough to leave a basic reward waiting in both passes. Both flags switch on, but
    // the shared mark changes once, so there is one raise.
    storages->User().IncreaseExp(12000, Managed::CollectHow::Test);
    EXPECT_TRUE(badges->isFirstPassOn());
    EXPECT_TRUE(badges->isSecondPassOn());
    EXPECT_EQ(raises, 1);

    // Every basic reward of Exp01 taken: its flag goes off while Exp02 keeps the mark.
    const auto [premium, steps] = contents.GetPassInfo(Pass::Category::Exp01);
    ASSERT_FALSE(premium);
    ASSERT_NE(steps, nullptr);
    // A copy, because steps points into data held elsewhere and the loops call back into that
    // storage while they iterate. The same list is used again for the premium rewards.
    const std::vector<ContentsStorage::PassData> first = *steps;
    for (const auto& step : first)
        ASSERT_TRUE(contents.SetRewarded(Pass::Category::Exp01, step.value, Pass::Grade::Basic, true));
    EXPECT_FALSE(badges->isFirstPassOn());
    EXPECT_TRUE(badges->IsPassOn());
    EXPECT_EQ(raises, 1) << "a change of Exp01 alone raises nothing";
    contents.SetPremiumPass(Pass::Category::Exp01, true);
    EXPECT_TRUE(badges->isFirstPassOn()) << "the premium rewards wait";
    EXPECT_EQ(raises, 1);

    // At 12,000 experience Exp02 has reached only its first step, so taking this one basic reward
    // is enough to switch its flag off.
    ASSERT_TRUE(contents.SetRewarded(Pass::Category::Exp02, 12000, Pass::Grade::Basic, true));
    EXPECT_FALSE(badges->isSecondPassOn());
    EXPECT_EQ(raises, 1) << "Exp01 still keeps the mark";
    for (const auto& step : first)
        ASSERT_TRUE(contents.SetRewarded(Pass::Category::Exp01, step.value, Pass::Grade::Premium, true));
    EXPECT_FALSE(badges->IsPassOn());
    EXPECT_EQ(raises, 2);

    // Goes from 12,000 down to 11,900 and then up by 2,100 to 14,000. The mark was off before
    // this, so reaching the next step raises the event a third time.
    ASSERT_TRUE(storages->User().DecreaseExp(100).first);
    storages->User().IncreaseExp(2100, Managed::CollectHow::Test);
    EXPECT_TRUE(badges->isSecondPassOn()) << "14,000 reaches the second step of Exp02";
    EXPECT_EQ(raises, 3);
}

// One item to collect and the staff member it should mark. The staffID is the expected answer and
// is not passed to the collecting call, so the badge manager has to find it itself.
struct StaffContentsCase {
    const char* name;
    Managed::Code code;
    int id;
    int staffID;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const StaffContentsCase& c, std::ostream* out) {
    *out << c.name;
}

class BadgeStaffTest : public BadgeTest, public ::testing::WithParamInterface<StaffContentsCase> {};

TEST_P(BadgeStaffTest, AStoryOrDressGainedInTheStorageMarksItsStaffMember) {
    const StaffContentsCase& c = GetParam();
    const bool story = c.code == Managed::Code::StaffStory;
    // Reads badges only when called, which is why it can be defined before Start has set the
    // pointer.
    auto marked = [&] {
        return story ? badges->IsStaffStoryExists(c.staffID, c.id) : badges->IsStaffDressExists(c.staffID, c.id);
    };
    Start();
    ASSERT_TRUE(data->CollectManagedItem(c.code, c.id, 1, Managed::CollectHow::QuestReward));
    EXPECT_TRUE(marked());
    EXPECT_TRUE(story ? badges->IsStaffStoryOn(c.staffID) : badges->IsStaffDressOn(c.staffID));
    EXPECT_FALSE(story ? badges->IsStaffDressOn(c.staffID) : badges->IsStaffStoryOn(c.staffID));
    EXPECT_TRUE(badges->IsStaffOn());
    EXPECT_EQ(raises, 1);
    if (!story) {
        // The expected text stops after "staffCode=", so the value logged there is left open.
        EXPECT_TRUE(
            Logged("InGameNotificationManager::OnCollectDress: dressID=" + std::to_string(c.id) + ", staffCode="));
    }
    EXPECT_FALSE(data->CollectManagedItem(c.code, c.id, 1, Managed::CollectHow::QuestReward));
    EXPECT_EQ(raises, 1) << "what the player already has raises no storage event";

    // The staff panel showing it.
    badges->RemoveStaffContents(c.staffID, story ? c.id : 0, story ? 0 : c.id);
    EXPECT_FALSE(badges->IsStaffOn());
}

// The case names become part of the test names, so GoogleTest needs them to be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    ByKind, BadgeStaffTest,
    ::testing::Values(StaffContentsCase{"CleanersStory", Managed::Code::StaffStory, 403001, 401001},
                      StaffContentsCase{"CashiersStory", Managed::Code::StaffStory, 403002, 401002},
                      StaffContentsCase{"CleanersDress", Managed::Code::StaffDress, 402001, 401001},
                      StaffContentsCase{"CashiersDress", Managed::Code::StaffDress, 402002, 401002}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BadgeTest, AStaffStoryOrDressWithoutATableRowMarksNothing) {
    Start();
    // Both ids are accepted by the storage, but with no table row there is no staff member to
    // attach a mark to.
    ASSERT_TRUE(storages->Staff().AddStory(403999, Managed::CollectHow::Test));
    ASSERT_TRUE(storages->Staff().AddDress(402999, Managed::CollectHow::Test));
    EXPECT_FALSE(badges->IsStaffOn());
    EXPECT_EQ(raises, 0);
}

TEST_F(BadgeTest, TheDailyBonusMarkGoesWithTodaysBonusAndComesBackWithTheNextRound) {
    Start();
    ContentsStorage& contents = storages->Contents();
    ASSERT_TRUE(badges->IsDailyBonusOn());
    ASSERT_TRUE(contents.SetDailyBonusRewarded(1));
    EXPECT_FALSE(badges->IsDailyBonusOn());
    EXPECT_EQ(raises, 1);

    // The rest of the round taken the same day (as a developer does): the mark stays off without redrawing.
    const int days = tables->DailyBonus().GetUnitCount();
    // Day 1 was taken above, so the loop starts at 2. The mark is already off and stays off, hence
    // no further raise.
    for (int day = 2; day <= days; ++day)
        ASSERT_TRUE(contents.SetDailyBonusRewarded(day));
    EXPECT_FALSE(badges->IsDailyBonusOn());
    EXPECT_EQ(raises, 1);

    // The next day the bonus panel's look starts the round again from day 1, and the mark follows.
    SetNow(LocalStamp(2026, 5, 11, 8, 0, 0));
    // This query is a step and not only a check: it restarts the round, so it has to come before
    // the mark is read.
    EXPECT_EQ(contents.GetTodayDailyBonusState(), DailyBonus::State::Rewardable);
    EXPECT_TRUE(badges->IsDailyBonusOn());
    EXPECT_EQ(raises, 2);
}

TEST_F(BadgeTest, FriendAndMailCountsChangeAMarkOnlyWhenPendingChanges) {
    Start();
    SocialHandler::OnUpdateRequestFriend.Invoke(3);
    EXPECT_TRUE(badges->IsSocialOn());
    SocialHandler::OnUpdateRequestFriend.Invoke(5);
    EXPECT_EQ(raises, 1) << "3 to 5: the mark stays and nothing is raised";
    SocialHandler::OnUpdateRequestFriend.Invoke(0);
    EXPECT_FALSE(badges->IsSocialOn());
    EXPECT_EQ(raises, 2);

    // Two zero counts mean nothing is pending. With 1 and 2 the mark switches on, and with 0 and 1
    // it stays on, so one non-zero count is enough and the total moves only from 2 to 3.
    MailHandler::OnUpdateRecieveMail.Invoke(0, 0);
    EXPECT_EQ(raises, 2);
    MailHandler::OnUpdateRecieveMail.Invoke(1, 2);
    MailHandler::OnUpdateRecieveMail.Invoke(0, 1);
    EXPECT_TRUE(badges->IsMailOn());
    EXPECT_EQ(raises, 3);
}

TEST_F(BadgeTest, NoEventChangesAMarkWhileVisitingAFriend) {
    Start();
    // Set after Start, so the badges exist and are listening. The friend, bouquet and ad events
    // below do set marks in the tests above; here the visit alone holds them back.
    data->SetVisitMode(true);
    SocialHandler::OnUpdateRequestFriend.Invoke(3);
    AnimalStorage::OnCollect.Invoke(701001);
    ConsumablesStorage::OnCollectConsumables.Invoke(kInGameNotificationManagerBouquet, 1, 1, Managed::CollectHow::Test);
    QuestManager::ShowRewardedAd();
    EXPECT_EQ(raises, 0);
    EXPECT_FALSE(badges->IsSocialOn());
    EXPECT_FALSE(badges->IsAnimalOn());
    EXPECT_FALSE(badges->IsDailyQuestOn());
    data->SetVisitMode(false);
}

} // namespace
