/*
 * Raises the static events that quest trackers listen to and checks the quest data that results.
 * Parameter tables supply the cases: which events a tracker counts or turns away, what a claim
 * does to the progress, and what a refused reward must leave untouched. In the tests that load a
 * QuestManager, rows are chosen during Build, Load creates the quests, events move them towards
 * Rewardable, and CollectReward then pays. Results are read from the stored quest data and the
 * currency balance, so a check covers the whole path from event to storage.
 */
#include "scenes/QuestTestSupport.h"

#include "game/data/storages/AreaProductStorage.h"
#include "game/data/storages/ConsumablesStorage.h"
#include "game/data/storages/CurrencyStorage.h"
#include "game/data/storages/DeliveryOrderStorage.h"
#include "game/data/storages/FacilityStorage.h"
#include "game/data/storages/StaffStorage.h"
#include "game/data/storages/UserStorage.h"
#include "game/data/storages/VisitorStorage.h"
#include "game/data/storages/WorldStorage.h"
#include "game/scenes/VisitorManager.h"
#include "game/scenes/quests/BaseQuest.h"
#include "game/scenes/quests/QuestTrackers.h"

#include <string>

namespace {

using QuestCategory = Quest::Category;
using Quest::Condition;
using C = Managed::CollectHow;
using W = Managed::ConsumeWhere;

constexpr int kQuestID = 4901;
constexpr int kBouquetItem = 800101;
constexpr int kFishingBait = 800301;
// Made from items just as bait is, but not counted as bait: it is the refused event of
// MakingFishingBait.
constexpr int kQuestObjectsFishingLine = 800201;
constexpr int kPromotionalTicket = 810201;
// The wrong item for the promotional ticket tracker, spent at the right place.
constexpr int kQuestObjectsSkipAds = 810101;

// One tracker kind: the event that advances it, one that its filter turns away, and what a passing event adds.
struct TrackerCase {
    // Serves three ends: the suffix of the test's name, which gtest needs unique and made of
    // letters, digits or underscores; the printed form of the case; and, after "Quest_", the name
    // expected of the tracker's game object. Renaming a case therefore fails the object name
    // check.
    const char* name;
    Condition condition;
    int itemID; // 0: a counting quest
    // The target is twice this value, so CollectCurrency with 25 aims at 50 and GainExp with 40
    // aims at 80.
    std::int64_t added;
    std::function<void()> passes;
    std::function<void()> refused; // none: every event passes
};

// gtest finds this function by argument-dependent lookup and prints the parameter of a failing
// case with it; without it the struct would be dumped as raw bytes. It has to stay in the
// namespace of TrackerCase.
void PrintTo(const TrackerCase& c, std::ostream* out) {
    *out << c.name;
}

// The lambdas capture nothing and use only static events and functions, so the table can be built
// before a fixture exists; nothing is raised until a test calls passes or refused. The amount in
// an event is not always the amount counted: a harvest event carrying 9 or the making of 3
// bouquets adds 1, while 25 coins add 25 and 4 consumables add 4.
const std::vector<TrackerCase>& TrackerCases() {
    // Several cases share one event and differ only in the filter. Facility 300102 collected by
    // purchase is refused by CollectFacility, which wants id 300101, but counted by BuyFacility,
    // which looks at the reason and accepts an id its row never names.
    static const std::vector<TrackerCase> cases{
        {"OpenArea", Condition::OpenArea, 104, 1, [] { WorldStorage::OnOpenArea.Invoke(Managed::AreaCode::Farm); },
         [] { WorldStorage::OnOpenArea.Invoke(Managed::AreaCode::Aquarium); }},
        {"CollectCurrency", Condition::CollectCurrency, 1, 25,
         [] { CurrencyStorage::OnCollectCurrency.Invoke(Managed::CurrencyCode::Coin, 25, 25); },
         [] { CurrencyStorage::OnCollectCurrency.Invoke(Managed::CurrencyCode::Gem, 25, 25); }},
        {"CollectFacility", Condition::CollectFacility, 300101, 1,
         [] { FacilityStorage::OnCollectFacility.Invoke(300101, C::Test); },
         [] { FacilityStorage::OnCollectFacility.Invoke(300102, C::BuyFacility); }},
        {"CollectStaff", Condition::CollectStaff, 401001, 1, [] { StaffStorage::OnCollectStaff.Invoke(401001); },
         [] { StaffStorage::OnCollectStaff.Invoke(401002); }},
        {"CollectVisitor", Condition::CollectVisitor, 601001, 1, [] { VisitorStorage::OnCollect.Invoke(601001); },
         [] { VisitorStorage::OnCollect.Invoke(601002); }},
        {"CollectStaffDress", Condition::CollectStaffDress, 7, 1, [] { StaffStorage::OnCollectDress.Invoke(7); },
         [] { StaffStorage::OnCollectDress.Invoke(8); }},
        {"CollectStaffStory", Condition::CollectStaffStory, 7, 1, [] { StaffStorage::OnCollectStory.Invoke(7); },
         [] { StaffStorage::OnCollectStory.Invoke(8); }},
        {"CollectVisitorStory", Condition::CollectVisitorStory, 7, 1, [] { VisitorStorage::OnCollectStory.Invoke(7); },
         [] { VisitorStorage::OnCollectStory.Invoke(8); }},
        {"CollectAreaProduct", Condition::CollectAreaProduct, 200102, 1,
         [] { AreaProductStorage::OnCollect.Invoke(200102); }, [] { AreaProductStorage::OnCollect.Invoke(200103); }},
        {"CollectConsumables", Condition::CollectConsumables, kBouquetItem, 4,
         [] { ConsumablesStorage::OnCollectConsumables.Invoke(kBouquetItem, 4, 4, C::Test); },
         [] { ConsumablesStorage::OnCollectConsumables.Invoke(kFishingBait, 4, 4, C::Test); }},
        {"KickOutVisitor", Condition::KickOutVisitor, 602001, 1, [] { QuestManager::KickOutVisitor(602001); },
         [] { QuestManager::KickOutVisitor(602002); }},
        {"CallFlowerBuyers", Condition::CallFlowerBuyers, 0, 1,
         [] {
             // A manual call is enough here, whereas CallFlowerBuyersByAd listens to another event
             // and turns a manual call away.
             WorldStorage::OnAddFlowerBuyer.Invoke({601001, Visitor::CallType::Manual});
         },
         nullptr},
        {"Harvest", Condition::Harvest, 0, 1, [] { AreaProductStorage::OnHarvest.Invoke(400101, 9, 9); }, nullptr},
        {"DeliveryBouquet", Condition::DeliveryBouquet, 0, 1,
         [] {
             // Both calls of this case name the same order and differ only in the state, so it is
             // the step to Rewarded that counts.
             DeliveryOrderStorage::OnUpdateDelivery.Invoke(DeliveryOrder::Category::Bouquet, 1, 2,
                                                           DeliveryOrder::State::Rewarded);
         },
         [] {
             // An order whose reward is still waiting to be collected adds nothing.
             DeliveryOrderStorage::OnUpdateDelivery.Invoke(DeliveryOrder::Category::Bouquet, 1, 2,
                                                           DeliveryOrder::State::Rewardable);
         }},
        {"MakingBouquet", Condition::MakingBouquet, 0, 1,
         [] { ConsumablesStorage::OnCollectConsumables.Invoke(kBouquetItem, 3, 3, C::ItemMaking); },
         [] { ConsumablesStorage::OnCollectConsumables.Invoke(kBouquetItem, 3, 3, C::Test); }},
        {"MakingFishingBait", Condition::MakingFishingBait, 0, 1,
         [] { ConsumablesStorage::OnCollectConsumables.Invoke(kFishingBait, 3, 3, C::ItemMaking); },
         [] { ConsumablesStorage::OnCollectConsumables.Invoke(kQuestObjectsFishingLine, 3, 3, C::ItemMaking); }},
        {"Fishing", Condition::Fishing, 0, 1, [] { AreaProductStorage::OnFishing.Invoke(500101, 1, 1); }, nullptr},
        {"PuttingFishInTank", Condition::PuttingFishInTank, 0, 1, [] { WorldStorage::OnAddFishInTank.Invoke(1, 5); },
         nullptr},
        {"BuyingAtPlazaShop", Condition::BuyingAtPlazaShop, 0, 1,
         [] { QuestManager::BuyAtPlazaShop(Managed::Code::Consumables, kBouquetItem, 2); }, nullptr},
        {"GainExp", Condition::GainExp, 0, 40, [] { UserStorage::OnUpdateExp.Invoke(140, 40); },
         [] {
             // The second argument is the change, 40 in the passing event. A loss of 40 and a
             // change of 0 must both leave the progress at 0, so only gains count.
             UserStorage::OnUpdateExp.Invoke(100, -40);
             UserStorage::OnUpdateExp.Invoke(100, 0);
         }},
        {"BuyFacility", Condition::BuyFacility, 0, 1,
         [] { FacilityStorage::OnCollectFacility.Invoke(300102, C::BuyFacility); },
         [] { FacilityStorage::OnCollectFacility.Invoke(300102, C::QuestReward); }},
        {"CallFlowerBuyersByAd", Condition::CallFlowerBuyersByAd, 0, 1,
         [] { VisitorManager::OnVisitorCall.Invoke(Visitor::CallType::Ad, Managed::AreaCode::FlowerShop, 10); },
         [] { VisitorManager::OnVisitorCall.Invoke(Visitor::CallType::Manual, Managed::AreaCode::FlowerShop, 1); }},
        {"CallFlowerBuyersByPromotionalTicket", Condition::CallFlowerBuyersByPromotionalTicket, 0, 1,
         [] { ConsumablesStorage::OnConsumeConsumables.Invoke(kPromotionalTicket, 0, 1, W::CallVisitor); },
         [] {
             // Each refused call breaks one half of the filter: first the wrong item at the right
             // place, then the right item at the wrong place. A tracker that tested just one of
             // the two would count one of them.
             ConsumablesStorage::OnConsumeConsumables.Invoke(kQuestObjectsSkipAds, 0, 1, W::CallVisitor);
             ConsumablesStorage::OnConsumeConsumables.Invoke(kPromotionalTicket, 0, 1, W::Harvest);
         }},
        {"ShowRewardedAd", Condition::ShowRewardedAd, 0, 1, [] { QuestManager::ShowRewardedAd(); }, nullptr},
        {"AcquireStaffDress", Condition::AcquireStaffDress, 0, 1, [] { StaffStorage::OnCollectDress.Invoke(3); },
         nullptr},
        {"AcquireStaffStory", Condition::AcquireStaffStory, 0, 1, [] { StaffStorage::OnCollectStory.Invoke(3); },
         nullptr},
        {"AcquireVisitorStory", Condition::AcquireVisitorStory, 0, 1, [] { VisitorStorage::OnCollectStory.Invoke(3); },
         nullptr},
        {"ReceiveDailyBonus", Condition::ReceiveDailyBonus, 0, 1, [] { QuestManager::ReceiveDailyBonus(true); },
         nullptr},
        {"ReceiveBasicPassReward", Condition::ReceiveBasicPassReward, 0, 1,
         [] { QuestManager::ReceivePassReward(Pass::Category::Exp02, Pass::Grade::Basic); },
         [] { QuestManager::ReceivePassReward(Pass::Category::Exp01, Pass::Grade::Premium); }},
    };
    return cases;
}

class QuestTrackerTest : public QuestTest, public ::testing::WithParamInterface<TrackerCase> {};

// The area row of the farm, whose id an open-area quest names.
int FarmRowID(const TableContainer& tables) {
    // A table without a farm row gives -1, which the test below does not take for an item id
    // because it accepts only values above 0.
    auto row = tables.Area().GetUnit(Managed::AreaCode::Farm);
    return row != nullptr ? row->id : -1;
}

// Each case runs the same sequence: refused event, three passing events, claim, one more passing
// event. For GainExp the progress reads 0, 40, 80, 80 and then stays as the claim left it.
TEST_P(QuestTrackerTest, CountsItsEventThroughItsFilterUntilTheTargetIsReached) {
    const TrackerCase& c = GetParam();
    // A copy, because the parameter is const and OpenArea replaces the id below. The Build
    // callback and progress capture it by reference, so both work with the final value.
    int itemID = c.itemID;
    Build([&](QuestTable& table) {
        // Build assigns tables before it runs this callback, so the area row can be looked up
        // here; storages and data are still null at this point.
        if (c.condition == Condition::OpenArea)
            itemID = FarmRowID(*tables);
        // Two passing events reach the target.
        auto row = Row(QuestCategory::Achievement, kQuestID, c.condition, itemID > 0 ? 0 : 2 * c.added, itemID,
                       itemID > 0 ? 2 * c.added : 0);
        SetRows(table, {row});
    });
    ASSERT_TRUE(MakeManager()->Load());
    BaseQuest* quest = quests->GetQuestWidhID(QuestCategory::Achievement, kQuestID);
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->gameObject().Name(), "Quest_" + std::string(c.name)) << "the object keeps its tracker's name";
    // An item quest keeps its progress in itemValue.amount and a counting quest in numValue. The
    // stored quest is looked up again on each call, so no pointer is held across an event or a
    // claim.
    auto progress = [&] {
        const auto* stored = Stored(QuestCategory::Achievement, kQuestID);
        return itemID > 0 ? stored->itemValue.amount : stored->numValue;
    };

    if (c.refused) {
        // The refused event comes first, while the progress is still 0, so anything the filter
        // lets through shows at once.
        c.refused();
        EXPECT_EQ(progress(), 0) << "the filter turns the event away";
    }
    c.passes();
    EXPECT_EQ(progress(), c.added);
    EXPECT_EQ(Stored(QuestCategory::Achievement, kQuestID)->state, Quest::State::Ongoing);
    // The second event lands exactly on the target, 25 + 25 = 50 for the coins, and that alone
    // turns the quest Rewardable, before any claim.
    c.passes();
    EXPECT_EQ(progress(), 2 * c.added);
    EXPECT_EQ(Stored(QuestCategory::Achievement, kQuestID)->state, Quest::State::Rewardable);
    c.passes();
    EXPECT_EQ(progress(), 2 * c.added) << "with affectingNext None the progress stops at the target";

    // Row sets maxRewarded to 1, so this first claim is also the last.
    ASSERT_TRUE(quests->CollectReward(QuestCategory::Achievement, kQuestID));
    // Read after the claim and not before it, because the claim itself may change the progress:
    // its reward is 100 coins, the very thing the CollectCurrency case counts.
    const std::int64_t after = progress();
    c.passes();
    EXPECT_EQ(progress(), after) << "after its last reward the quest ignores every event";
}

INSTANTIATE_TEST_SUITE_P(EveryTracker, QuestTrackerTest, ::testing::ValuesIn(TrackerCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Works on the tracker component directly, without a QuestManager. The spend must match both the
// item of the row and one of the reasons listed in the row's JSON text.
TEST_F(QuestTest, ASpendCountsOnlyForTheListedReasonsOfItsRow) {
    Build();
    auto* object = engine::GameObject::Create("Quest_ConsumeConsumablesWithListedActions");
    // The row is set by hand: no condition names this tracker.
    SetRows(tables->Quest(), {Row(QuestCategory::Achievement, kQuestID, Condition::None, 0, kBouquetItem, 5)});
    // Index 3 is the Achievement group, because SetRows always writes the groups in the order
    // Tutorial, Repeat, Daily, Achievement. Changing that order would make this line reach for
    // another group.
    tables->Quest().categoryDataList[3].list[0]->stringValue = R"({"consumeWhereList":[5,13]})";
    // With no manager to do it, the test registers the stored quest first, then adds the component
    // and initialises it with the same category and id.
    storages->Contents().RegisterQuest(QuestCategory::Achievement, kQuestID);
    auto* quest = object->AddComponent<Quest_ConsumeConsumablesWithListedActions>();
    quest->Initialize(QuestCategory::Achievement, kQuestID);

    // Each of the first two spends fails one condition: the right item for an unlisted reason,
    // then a listed reason with another item. The third meets both and adds the 2 units spent.
    ConsumablesStorage::OnConsumeConsumables.Invoke(kBouquetItem, 0, 2, W::Harvest);
    ConsumablesStorage::OnConsumeConsumables.Invoke(kFishingBait, 0, 2, W::CallVisitor);
    EXPECT_EQ(quest->GetQuestData().itemValue.amount, 0);
    ConsumablesStorage::OnConsumeConsumables.Invoke(kBouquetItem, 0, 2, W::CallVisitor);
    EXPECT_EQ(quest->GetQuestData().itemValue.amount, 2);

    // The text changes after Initialize and the next spend already obeys it, so the list is not
    // fixed at initialisation. The target of 5 cannot be what stops the count, since 2 + 2 is only
    // 4.
    tables->Quest().categoryDataList[3].list[0]->stringValue = "not an object";
    ConsumablesStorage::OnConsumeConsumables.Invoke(kBouquetItem, 0, 2, W::CallVisitor);
    EXPECT_EQ(quest->GetQuestData().itemValue.amount, 2) << "an unreadable list counts nothing";
}

// ---- Repetition

struct RepeatCase {
    const char* name;
    Quest::AffectingNext affectingNext;
    // True counts coins in itemValue.amount, false counts rewarded ads in numValue; both aim at 5.
    bool itemQuest;
    int events; // of one each, toward a target of 5
    // What is left after one claim. With Rest, 7 events leave 7 - 5 = 2; with Maintain they leave
    // 7.
    std::int64_t progressAfter;
    Quest::State stateAfter;
};

class QuestRepeatTest : public QuestTest, public ::testing::WithParamInterface<RepeatCase> {};

// Overshoots or doubles the target before a single claim, so that the three carry-over rules give
// different results.
TEST_P(QuestRepeatTest, ARepetitionCarriesTheProgressAsItsRowSays) {
    const RepeatCase& c = GetParam();
    Build([&](QuestTable& table) {
        // The two kinds of row put their target of 5 in different fields: an item quest in the
        // item amount, with numValue 0, and a counting quest in numValue.
        auto row = c.itemQuest ? Row(QuestCategory::Repeat, kQuestID, Condition::CollectCurrency, 0, 1, 5)
                               : Row(QuestCategory::Repeat, kQuestID, Condition::ShowRewardedAd, 5);
        row->affectingNext = c.affectingNext;
        // With 0 the quest goes on after its first reward, whereas the 1 set by Row would end it
        // there and leave no repetition to look at.
        row->maxRewarded = 0;
        // Gems: a coin reward would count for the coin quest itself.
        row->reward = {Managed::Code::Currency, 101, 100};
        SetRows(table, {row});
    });
    ASSERT_TRUE(MakeManager()->Load());
    for (int i = 0; i < c.events; ++i)
        c.itemQuest ? CurrencyStorage::OnCollectCurrency.Invoke(Managed::CurrencyCode::Coin, i, 1)
                    : QuestManager::ShowRewardedAd();
    // Taken just before the claim, so the check compares the difference of 100 and does not depend
    // on what a new player starts with.
    const std::int64_t gems = data->GetCollectedAmount(Managed::Code::Currency, 101);
    bool paid = false;
    ASSERT_TRUE(quests->CollectReward(QuestCategory::Repeat, kQuestID, &paid));
    EXPECT_TRUE(paid);
    EXPECT_EQ(data->GetCollectedAmount(Managed::Code::Currency, 101), gems + 100);
    const auto* stored = Stored(QuestCategory::Repeat, kQuestID);
    EXPECT_EQ(c.itemQuest ? stored->itemValue.amount : stored->numValue, c.progressAfter);
    EXPECT_EQ(stored->state, c.stateAfter);
    // One claim counts as one reward, even when 10 events have earned the target twice: the second
    // reward waits for a claim of its own.
    EXPECT_EQ(stored->rewardedCount, 1);
}

// Traced against the target of 5: None drops everything, so 7 events end at 0; Rest subtracts 5,
// so 7 leave 2 and 10 leave 5, which is Rewardable again; Maintain subtracts nothing, so 7 stays
// above the target and Rewardable.
INSTANTIATE_TEST_SUITE_P(
    ByAffectingNext, QuestRepeatTest,
    ::testing::Values(
        RepeatCase{"NoneStartsAgain", Quest::AffectingNext::None, false, 7, 0, Quest::State::Ongoing},
        RepeatCase{"RestCarriesTheExcess", Quest::AffectingNext::Rest, false, 7, 2, Quest::State::Ongoing},
        RepeatCase{"RestReachingTheTargetAgain", Quest::AffectingNext::Rest, false, 10, 5, Quest::State::Rewardable},
        RepeatCase{"MaintainKeepsAll", Quest::AffectingNext::Maintain, false, 7, 7, Quest::State::Rewardable},
        // Item progress follows the same rules, so a repeated item quest is earned again.
        RepeatCase{"ItemNoneStartsAgain", Quest::AffectingNext::None, true, 7, 0, Quest::State::Ongoing},
        RepeatCase{"ItemRestCarriesTheExcess", Quest::AffectingNext::Rest, true, 7, 2, Quest::State::Ongoing},
        RepeatCase{"ItemMaintainKeepsAll", Quest::AffectingNext::Maintain, true, 7, 7, Quest::State::Rewardable}),
    [](const auto& info) { return std::string(info.param.name); });

// Two quests with the same condition and a target of 1 share a single ad event, and differ only in
// their limit.
TEST_F(QuestTest, MaxRewardedLimitsTheRewardsAndNoLimitRepeatsForever) {
    Build([](QuestTable& table) {
        auto limited = Row(QuestCategory::Repeat, 1, Condition::ShowRewardedAd, 1);
        // Maintain keeps the progress at 1 after a claim, so the quest is Rewardable again without
        // another event and the limit is the only thing that can stop it.
        limited->affectingNext = Quest::AffectingNext::Maintain;
        limited->maxRewarded = 3;
        auto endless = Row(QuestCategory::Repeat, 2, Condition::ShowRewardedAd, 1);
        endless->affectingNext = Quest::AffectingNext::Maintain;
        // A limit of -1 never ends the quest, so the ten claims below all succeed.
        endless->maxRewarded = -1;
        SetRows(table, {limited, endless});
    });
    ASSERT_TRUE(MakeManager()->Load());
    QuestManager::ShowRewardedAd();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(quests->CollectReward(QuestCategory::Repeat, 1)) << i;
    // The third claim reaches the limit and moves the quest to Rewarded instead of back to
    // Rewardable, which is why the fourth is refused.
    EXPECT_EQ(Stored(QuestCategory::Repeat, 1)->state, Quest::State::Rewarded);
    EXPECT_FALSE(quests->CollectReward(QuestCategory::Repeat, 1)) << "a quest that is not Rewardable pays nothing";
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(quests->CollectReward(QuestCategory::Repeat, 2)) << i;
    EXPECT_EQ(Stored(QuestCategory::Repeat, 2)->rewardedCount, 10);
    EXPECT_EQ(Stored(QuestCategory::Repeat, 2)->state, Quest::State::Rewardable);
}

// One claim can pay a multiple of the row's reward (an advert claim pays twice); the row and the next claim keep the
// row's own amount, and a refused grant reports nothing paid whatever the factor.
TEST_F(QuestTest, APayoutFactorMultipliesThatClaimOnly) {
    // Kept outside the callback because the table shares this very object: a later change to the
    // reward is seen by the next claim without rebuilding anything.
    std::shared_ptr<QuestTableUnit> row;
    Build([&](QuestTable& table) {
        row = Row(QuestCategory::Repeat, kQuestID, Condition::ShowRewardedAd, 1);
        row->affectingNext = Quest::AffectingNext::Maintain;
        row->maxRewarded = 0;
        row->reward = {Managed::Code::Currency, 101, 100};
        SetRows(table, {row});
    });
    ASSERT_TRUE(MakeManager()->Load());
    QuestManager::ShowRewardedAd();
    const std::int64_t gems = data->GetCollectedAmount(Managed::Code::Currency, 101);
    bool paid = false;
    // A factor of 2 turns the row's 100 into 200 for this claim. The next call leaves the factor
    // out and pays 100, which brings the gain to 300.
    ASSERT_TRUE(quests->CollectReward(QuestCategory::Repeat, kQuestID, &paid, 2));
    EXPECT_TRUE(paid);
    EXPECT_EQ(data->GetCollectedAmount(Managed::Code::Currency, 101), gems + 200);
    EXPECT_EQ(row->reward.amount, 100);
    ASSERT_TRUE(quests->CollectReward(QuestCategory::Repeat, kQuestID, &paid));
    EXPECT_EQ(data->GetCollectedAmount(Managed::Code::Currency, 101), gems + 300);

    row->reward = {Managed::Code::Area, 104, 1};
    // An area cannot be granted as a reward. paid is still true from the claim before, so finding
    // it false proves that a refused claim writes it too, and the count stays at the two paid
    // claims.
    EXPECT_FALSE(quests->CollectReward(QuestCategory::Repeat, kQuestID, &paid, 2));
    EXPECT_FALSE(paid);
    EXPECT_EQ(Stored(QuestCategory::Repeat, kQuestID)->rewardedCount, 2);
}

// ---- A reward the player data refuses

struct RefusedCase {
    const char* name;
    QuestCategory category;
    Quest::AffectingNext affectingNext;
    bool itemQuest;
    // Decides what a successful claim would do: 1 would end the quest, while 0 and the higher
    // limits used below let it go on.
    int maxRewarded;
    int events; // of one each, toward a target of 5
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class QuestRefusedRewardTest : public QuestTest, public ::testing::WithParamInterface<RefusedCase> {};

// Whatever a collection would do next (end the quest, start it again, carry or keep its progress), a refused grant
// does none of it: the quest waits, Rewardable, for a collection that pays.
TEST_P(QuestRefusedRewardTest, ARefusedRewardLeavesTheQuestClaimableAndSavesNothing) {
    const RefusedCase& c = GetParam();
    std::shared_ptr<QuestTableUnit> row;
    Build([&](QuestTable& table) {
        // Assigned to the outer variable so that the test can swap the reward after the refusal;
        // the table holds the same row.
        row = c.itemQuest ? Row(c.category, kQuestID, Condition::CollectCurrency, 0, 1, 5)
                          : Row(c.category, kQuestID, Condition::ShowRewardedAd, 5);
        row->affectingNext = c.affectingNext;
        row->maxRewarded = c.maxRewarded;
        row->reward = {Managed::Code::Area, 104, 1}; // an area is never granted as an item
        // The second quest of the category gives the tutorial line somewhere to go, so finding the
        // first one still current later shows that the line did not move.
        SetRows(table, {row, Row(c.category, kQuestID + 1, Condition::ShowRewardedAd, 1)});
    });
    ASSERT_TRUE(MakeManager()->Load());
    for (int i = 0; i < c.events; ++i)
        c.itemQuest ? CurrencyStorage::OnCollectCurrency.Invoke(Managed::CurrencyCode::Coin, i, 1)
                    : QuestManager::ShowRewardedAd();
    // A copy by value, since a pointer into the storage would show later changes and the
    // comparison would always agree.
    const ContentsStorage::QuestData before = *Stored(c.category, kQuestID);
    ASSERT_EQ(before.state, Quest::State::Rewardable);
    // The serialised contents as last saved; comparing the whole text catches a save that changed
    // any part of it.
    const std::string saved = engine::PlayerPrefs::GetString("Contents");
    auto progress = [&](const ContentsStorage::QuestData& quest) {
        return c.itemQuest ? quest.itemValue.amount : quest.numValue;
    };

    // Starts out true so that the check below fails unless the call itself writes false.
    bool paid = true;
    EXPECT_FALSE(quests->CollectReward(c.category, kQuestID, &paid));
    EXPECT_FALSE(paid);
    // Looks at the storage's entry and at the data the live quest object works with, so a change
    // made to only one of them is caught.
    for (const ContentsStorage::QuestData* quest :
         {Stored(c.category, kQuestID), &quests->GetQuestWidhID(c.category, kQuestID)->GetQuestData()}) {
        EXPECT_EQ(quest->state, Quest::State::Rewardable);
        EXPECT_EQ(progress(*quest), progress(before));
        EXPECT_EQ(quest->rewardedCount, 0);
    }
    EXPECT_EQ(engine::PlayerPrefs::GetString("Contents"), saved) << "nothing is saved";
    if (c.category == QuestCategory::Tutorial) {
        EXPECT_EQ(quests->GetAliveTutorialByOrder()->TableUnit()->id, kQuestID) << "the line waits at the quest";
    }

    // Once the reward can be granted, the same collection pays and moves the quest on.
    row->reward = {Managed::Code::Currency, 101, 100};
    // The balance is read after the refusal, so the 100 gained belongs to the second claim alone.
    const std::int64_t gems = data->GetCollectedAmount(Managed::Code::Currency, 101);
    EXPECT_TRUE(quests->CollectReward(c.category, kQuestID, &paid));
    EXPECT_TRUE(paid);
    EXPECT_EQ(data->GetCollectedAmount(Managed::Code::Currency, 101), gems + 100);
    EXPECT_EQ(Stored(c.category, kQuestID)->rewardedCount, 1);
    EXPECT_NE(engine::PlayerPrefs::GetString("Contents"), saved) << "a paid reward is saved at once";
}

// Each row would move differently if it were paid: the tutorial would end, None would fall to 0,
// and Rest would carry 7 - 5 = 2 or 8 - 5 = 3. After the refusal the progress must still be the
// full 5, 7 or 8.
INSTANTIATE_TEST_SUITE_P(
    ByWhatCollectingWouldDo, QuestRefusedRewardTest,
    ::testing::Values(
        RefusedCase{"LastRewardOfATutorial", QuestCategory::Tutorial, Quest::AffectingNext::None, false, 1, 5},
        RefusedCase{"NoneStartsAgain", QuestCategory::Repeat, Quest::AffectingNext::None, false, 0, 5},
        RefusedCase{"RestCarriesTheExcess", QuestCategory::Repeat, Quest::AffectingNext::Rest, false, 0, 7},
        RefusedCase{"MaintainStaysRewardable", QuestCategory::Daily, Quest::AffectingNext::Maintain, false, 3, 7},
        RefusedCase{"ItemNoneStartsAgain", QuestCategory::Achievement, Quest::AffectingNext::None, true, 0, 5},
        RefusedCase{"ItemRestCarriesTheExcess", QuestCategory::Achievement, Quest::AffectingNext::Rest, true, 2, 8}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks the shipped table itself, since a quest with such a reward could be completed but never
// claimed.
TEST_F(QuestTest, NoShippedQuestRewardIsOfAKindThePlayerDataRefuses) {
    Build();
    // The kinds are written out here and not asked of the data manager, so this list has to follow
    // by hand when the kinds it refuses change.
    auto refused = [](Managed::Code code) {
        return code == Managed::Code::None || code == Managed::Code::Area || code == Managed::Code::Visitor ||
               code == Managed::Code::Animal;
    };
    // Counts the rows so that an empty table fails the test instead of passing with nothing
    // checked.
    int rows = 0;
    for (const auto& row : tables->Quest().MakeList()) {
        ++rows;
        EXPECT_FALSE(refused(row->reward.code)) << "quest " << row->id;
    }
    EXPECT_GT(rows, 0);
    // The reward for clearing all daily quests is stored beside the rows and not in one, so the
    // loop does not reach it.
    EXPECT_FALSE(refused(tables->Quest().clearAllDailyQuestsReward.code));
}

// Raises no event by hand: the coins go in through the data manager, which has to raise the
// collecting event that the tracker hears.
TEST_F(QuestTest, TheCoinsCollectedThroughTheDataManagerAdvanceTheShippedCurrencyQuest) {
    // Tied to the shipped table: this id must stay a coin-collecting achievement there.
    constexpr int kCoinAchievement = 4003; // collect 100,000 coins
    Build();
    ASSERT_TRUE(MakeManager()->Load());
    BaseQuest* quest = quests->GetQuestWidhID(QuestCategory::Achievement, kCoinAchievement);
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->gameObject().Name(), "Quest_CollectCurrency");
    // Two collections show that amounts add up, 35 + 15 = 50, far below the target.
    ASSERT_TRUE(data->CollectManagedItem(Managed::Code::Currency, 1, 35, Managed::CollectHow::PickedUpFromField));
    ASSERT_TRUE(data->CollectManagedItem(Managed::Code::Currency, 1, 15, Managed::CollectHow::PickedUpFromField));
    EXPECT_EQ(Stored(QuestCategory::Achievement, kCoinAchievement)->itemValue.amount, 50);
    EXPECT_EQ(Stored(QuestCategory::Achievement, kCoinAchievement)->itemValue.id, 1);
    // The balance falls by 20 but the progress holds at 50, since the quest follows what was
    // collected and not what is owned.
    ASSERT_TRUE(data->ConsumeManagedItem(Managed::Code::Currency, 1, 20, Managed::ConsumeWhere::BuyArea));
    EXPECT_EQ(Stored(QuestCategory::Achievement, kCoinAchievement)->itemValue.amount, 50) << "spending counts nothing";
}

} // namespace
