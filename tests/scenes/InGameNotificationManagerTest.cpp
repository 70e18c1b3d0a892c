#include "scenes/QuestTestSupport.h"

#include "game/scenes/InGameNotificationManager.h"
#include "game/scenes/MailHandler.h"
#include "game/scenes/SocialHandler.h"

namespace {

using Tab = UIInventoryPopup::Category;
using Quest::Category;
using Quest::Condition;

constexpr int kBouquet = 800101;
constexpr int kFishingLine = 800201;
constexpr int kSkipAds = 810101;

// The badges over a new player, with the quest manager they ask; raises counts the one redraw event.
class BadgeTest : public QuestTest {
protected:
    void Start() {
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
    QuestManager::ShowRewardedAd();
    EXPECT_TRUE(badges->IsDailyQuestOn());
    EXPECT_EQ(raises, 1) << "the Repeat quest that turned Rewardable with it changes no mark";
    QuestManager::ReceiveDailyBonus(false);
    EXPECT_TRUE(badges->IsAchievementOn());
    EXPECT_EQ(raises, 2);
    ASSERT_TRUE(quests->CollectReward(Category::Daily, 1));
    EXPECT_FALSE(badges->IsDailyQuestOn());
    EXPECT_TRUE(badges->IsQuestOn());
}

TEST_F(BadgeTest, InventoryMarksComeWithGainsAndGoWhenUsedUp) {
    Start();
    const int farm = ProductOf(Managed::AreaCode::Farm);
    ASSERT_GT(farm, 0);
    AreaProductStorage::OnHarvest.Invoke(farm, 2, 2);
    AreaProductStorage::OnHarvest.Invoke(farm, 2, 4);
    EXPECT_EQ(raises, 2) << "every harvest redraws";
    EXPECT_TRUE(badges->IsInventoryItemExists(Tab::Harvest, Managed::Code::AreaProduct, farm));
    AreaProductStorage::OnUpdate.Invoke(farm, -1, 3);
    EXPECT_TRUE(badges->IsHarvestItemOn()) << "some left keeps the mark";
    AreaProductStorage::OnUpdate.Invoke(farm, -3, 0);
    EXPECT_FALSE(badges->IsHarvestItemOn());

    ConsumablesStorage::OnCollectConsumables.Invoke(kBouquet, 1, 1, Managed::CollectHow::ItemMaking);
    ConsumablesStorage::OnCollectConsumables.Invoke(kFishingLine, 1, 1, Managed::CollectHow::Test);
    ConsumablesStorage::OnCollectConsumables.Invoke(kSkipAds, 1, 1, Managed::CollectHow::Test);
    EXPECT_TRUE(badges->IsInventoryItemExists(Tab::Harvest, Managed::Code::Consumables, kBouquet));
    EXPECT_TRUE(badges->IsInventoryItemExists(Tab::Fishing, Managed::Code::Consumables, kFishingLine));
    EXPECT_TRUE(badges->IsInventoryItemExists(Tab::Etc, Managed::Code::Consumables, kSkipAds));
    ConsumablesStorage::OnConsumeConsumables.Invoke(kSkipAds, 0, 1, Managed::ConsumeWhere::CallVisitor);
    EXPECT_FALSE(badges->IsEtcItemOn());

    // The inventory panel opening an item.
    const int before = raises;
    badges->RemoveInventoryItem(Tab::Fishing, Managed::Code::Consumables, kFishingLine);
    badges->RemoveInventoryItem(Tab::Fishing, Managed::Code::Consumables, kFishingLine);
    EXPECT_FALSE(badges->IsFishingItemOn());
    EXPECT_EQ(raises, before + 2) << "a removal redraws even when nothing was marked";
}

TEST_F(BadgeTest, ThePanelsClearVisitorAnimalAndStaffMarks) {
    Start();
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

    badges->AddStaffContents(401001, 11, 0);
    badges->AddStaffContents(401001, 12, 21);
    badges->RemoveStaffContents(401001, 11, 0);
    EXPECT_TRUE(badges->IsStaffStoryExists(401001, 12));
    EXPECT_TRUE(badges->IsStaffDressOn(401001));
    badges->RemoveStaffContents(401001, 12, 21);
    EXPECT_FALSE(badges->IsStaffOn()) << "an entry with nothing left is dropped";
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

    MailHandler::OnUpdateRecieveMail.Invoke(0, 0);
    EXPECT_EQ(raises, 2);
    MailHandler::OnUpdateRecieveMail.Invoke(1, 2);
    MailHandler::OnUpdateRecieveMail.Invoke(0, 1);
    EXPECT_TRUE(badges->IsMailOn());
    EXPECT_EQ(raises, 3);
}

TEST_F(BadgeTest, NoEventChangesAMarkWhileVisitingAFriend) {
    Start();
    data->SetVisitMode(true);
    SocialHandler::OnUpdateRequestFriend.Invoke(3);
    AnimalStorage::OnCollect.Invoke(701001);
    ConsumablesStorage::OnCollectConsumables.Invoke(kBouquet, 1, 1, Managed::CollectHow::Test);
    QuestManager::ShowRewardedAd();
    EXPECT_EQ(raises, 0);
    EXPECT_FALSE(badges->IsSocialOn());
    EXPECT_FALSE(badges->IsAnimalOn());
    EXPECT_FALSE(badges->IsDailyQuestOn());
    data->SetVisitMode(false);
}

} // namespace
