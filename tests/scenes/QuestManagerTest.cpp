/*
 * Checks how quests are built from a table, advance on game events, pay out and restart with a new
 * day. A test first builds its own table, then creates the manager and loads it; changes to stored
 * records or manager settings go in before the load, since that is when they are read. Progress
 * comes in through the manager's static calls, and results are read from the stored records or the
 * manager's queries. The date is set by hand, and the periodic check gets its turn by running the
 * engine for a while.
 */
#include "scenes/QuestTestSupport.h"

#include "game/scenes/quests/BaseQuest.h"

#include "engine/time/Runtime.h"

#include <string>

namespace {

using QuestCategory = Quest::Category;
using Quest::Condition;

// Two daily quests that differ in what a new day does to them: the first is set to Maintain and
// keeps its progress, the second loses it. Each is met by a single event of its own kind, so a
// test can move one without the other.
std::vector<std::shared_ptr<QuestTableUnit>> DailyRows() {
    auto maintain = QuestTest::Row(QuestCategory::Daily, 1, Condition::ShowRewardedAd, 1);
    maintain->affectingNext = Quest::AffectingNext::Maintain;
    maintain->maxRewarded = 0;
    return {maintain, QuestTest::Row(QuestCategory::Daily, 2, Condition::ReceiveDailyBonus, 1)};
}

TEST_F(QuestTest, ANewPlayersFirstCheckRestartsTheDailyQuestsAtOnce) {
    Build([](QuestTable& table) { SetRows(table, DailyRows()); });
    std::vector<std::string> events;
    // Subscribed before the load because the first check runs inside it. The shared list also
    // records the order: the refresh is announced before the new day.
    QuestManager::OnRefreshPeriodMissions.Subscribe(
        [&](QuestCategory category) { events.push_back("refresh " + Quest::ToString(category)); });
    QuestManager::OnDayHasPassed.Subscribe([&] { events.push_back("day"); });
    // A stamp of 0 means no reset has happened yet, so the first check counts as a new day. It
    // then stores the moment of the check, here noon, and not the midnight before it.
    ASSERT_EQ(storages->Contents().Data().resetDailyQuestTimeStamp, 0);

    ASSERT_TRUE(MakeManager()->Load());
    EXPECT_EQ(events, (std::vector<std::string>{"refresh Daily", "day"}));
    EXPECT_EQ(storages->Contents().Data().resetDailyQuestTimeStamp, LocalStamp(2026, 5, 10, 12, 0, 0));
    EXPECT_TRUE(Logged("기간 퀘스트 리셋"));
}

TEST_F(QuestTest, TheDailyQuestsRestartAtTheFirstCheckAfterLocalMidnight) {
    Build([](QuestTable& table) { SetRows(table, DailyRows()); });
    ASSERT_TRUE(MakeManager()->Load());
    int refreshes = 0;
    // The load has already made the new player's first reset. Counting starts after it, so the
    // numbers below are for later resets alone.
    QuestManager::OnRefreshPeriodMissions.Subscribe([&](QuestCategory) { ++refreshes; });
    QuestManager::ShowRewardedAd();
    QuestManager::ReceiveDailyBonus(false);
    // Leaves the two quests in different states before midnight, one waiting to be collected and
    // one already paid, to show that both go back to Ongoing.
    ASSERT_TRUE(quests->CollectReward(QuestCategory::Daily, 2));
    ASSERT_EQ(Stored(QuestCategory::Daily, 1)->state, Quest::State::Rewardable);
    ASSERT_EQ(Stored(QuestCategory::Daily, 2)->state, Quest::State::Rewarded);

    SetNow(LocalStamp(2026, 5, 10, 23, 59, 0));
    // Setting the clock resets nothing by itself. The 61 seconds let the periodic check come round
    // and compare the new time with the stored stamp.
    engine::Runtime::RunFor(engine::Runtime::Seconds(61));
    EXPECT_EQ(refreshes, 0) << "the same local day";

    SetNow(LocalStamp(2026, 5, 11, 0, 0, 30));
    engine::Runtime::RunFor(engine::Runtime::Seconds(61));
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(Stored(QuestCategory::Daily, 1)->state, Quest::State::Ongoing) << "the waiting reward is dropped";
    EXPECT_EQ(Stored(QuestCategory::Daily, 1)->numValue, 1) << "Maintain keeps its progress";
    EXPECT_EQ(Stored(QuestCategory::Daily, 2)->state, Quest::State::Ongoing);
    EXPECT_EQ(Stored(QuestCategory::Daily, 2)->numValue, 0);
    EXPECT_EQ(Stored(QuestCategory::Daily, 2)->rewardedCount, 1) << "the reward count is never reset";
    // The kept progress of 1 does not make the quest Rewardable by itself after the reset. It
    // takes a new event for the state to be worked out again.
    QuestManager::ShowRewardedAd();
    EXPECT_EQ(Stored(QuestCategory::Daily, 1)->state, Quest::State::Rewardable);

    // The clock still shows the day of the last reset, so another round of the check finds nothing
    // to do.
    engine::Runtime::RunFor(engine::Runtime::Seconds(61));
    EXPECT_EQ(refreshes, 1) << "one reset per day";
}

TEST_F(QuestTest, TheAllClearBonusIsPaidOncePerDay) {
    Build([](QuestTable& table) { SetRows(table, DailyRows()); });
    ASSERT_TRUE(MakeManager()->Load());
    const Managed::Item bonus = tables->Quest().clearAllDailyQuestsReward;
    EXPECT_FALSE(quests->IsRewardableOrRewardedAllDailyQuests());
    QuestManager::ShowRewardedAd();
    QuestManager::ReceiveDailyBonus(true);
    ASSERT_TRUE(quests->IsRewardableOrRewardedAllDailyQuests()) << "Rewardable and Rewarded both count as cleared";

    const std::int64_t before = data->GetCollectedAmount(bonus.code, bonus.id);
    quests->CollectClearAllDailyQuestsReward();
    EXPECT_EQ(data->GetCollectedAmount(bonus.code, bonus.id), before + bonus.amount);
    // Once the bonus is taken the query turns false although the quests are still cleared. The
    // second collect therefore pays nothing, and the balance stays at one bonus above the start.
    EXPECT_FALSE(quests->IsRewardableOrRewardedAllDailyQuests());
    quests->CollectClearAllDailyQuestsReward();
    EXPECT_EQ(data->GetCollectedAmount(bonus.code, bonus.id), before + bonus.amount);

    SetNow(LocalStamp(2026, 5, 11, 9, 0, 0));
    // Asks for the day check directly instead of waiting for the periodic one. The quest that
    // keeps its progress is Ongoing again as well, so both need a new event before the bonus is
    // open.
    quests->TryRefreshTimeQuests(false);
    EXPECT_FALSE(quests->IsRewardableOrRewardedAllDailyQuests()) << "the new day's quests are not cleared yet";
    QuestManager::ShowRewardedAd();
    QuestManager::ReceiveDailyBonus(false);
    EXPECT_TRUE(quests->IsRewardableOrRewardedAllDailyQuests()) << "the bonus can be earned again the next day";
}

TEST_F(QuestTest, WithoutDailyQuestsTheBonusWaitsUntilTaken) {
    Build([](QuestTable& table) { SetRows(table, {Row(QuestCategory::Repeat, 1, Condition::ShowRewardedAd, 1)}); });
    ASSERT_TRUE(MakeManager()->Load());
    // With no daily row in the table there is nothing left to clear, so the bonus counts as earned
    // right after the load. Taking it closes it like on any other day.
    EXPECT_TRUE(quests->IsRewardableOrRewardedAllDailyQuests());
    quests->CollectClearAllDailyQuestsReward();
    EXPECT_FALSE(quests->IsRewardableOrRewardedAllDailyQuests());
}

// The line's current step is the first live tutorial quest in the table's order, asked before the quests are built
// (none), after they are (the first row), and as each step is taken until the line is done.
TEST_F(QuestTest, TheCurrentTutorialStepFollowsTheTableFromBeforeTheLoadToTheLastStep) {
    Build([](QuestTable& table) {
        // The ids run against the table's order on purpose. A lookup that went by the lowest id
        // would return 1 first and fail here.
        SetRows(table, {Row(QuestCategory::Tutorial, 2, Condition::ShowRewardedAd, 1),
                        Row(QuestCategory::Tutorial, 1, Condition::ShowRewardedAd, 1)});
    });
    MakeManager();
    EXPECT_EQ(quests->GetAliveTutorialByOrder(), nullptr) << "no quest is built yet";
    ASSERT_TRUE(quests->Load());
    ASSERT_NE(quests->GetAliveTutorialByOrder(), nullptr);
    EXPECT_EQ(quests->GetAliveTutorialByOrder()->TableUnit()->id, 2);

    // One view completes both steps, including the one that is not current yet. The loop then just
    // collects, and each reward taken moves the line on to the next row: 2, then 1, then none.
    QuestManager::ShowRewardedAd();
    for (int id : {2, 1}) {
        ASSERT_NE(quests->GetAliveTutorialByOrder(), nullptr) << "before step " << id << " is taken";
        EXPECT_EQ(quests->GetAliveTutorialByOrder()->TableUnit()->id, id);
        ASSERT_TRUE(quests->CollectReward(QuestCategory::Tutorial, id));
    }
    EXPECT_EQ(quests->GetAliveTutorialByOrder(), nullptr) << "the line is done";
}

TEST_F(QuestTest, LoadBuildsOneNamedObjectPerRecordAndSkipsWhatItCannotBuild) {
    Build([](QuestTable& table) {
        // Each row has its part: two tutorial quests that get built, a third that is marked as
        // finished below, one with condition None that has no quest to build, and an achievement
        // whose object name is checked.
        SetRows(table, {Row(QuestCategory::Tutorial, 2, Condition::OpenArea, 0, 101, 1),
                        Row(QuestCategory::Tutorial, 1, Condition::ShowRewardedAd, 1),
                        Row(QuestCategory::Tutorial, 3, Condition::ShowRewardedAd, 1),
                        Row(QuestCategory::Repeat, 10, Condition::None, 1),
                        Row(QuestCategory::Achievement, 30, Condition::GainExp, 5)});
    });
    // A finished tutorial quest gets no object.
    ContentsStorage::QuestData done = *Stored(QuestCategory::Tutorial, 3);
    // Changes a copy and writes it back before the manager loads, because the load decides from
    // the stored state which quests get an object.
    done.state = Quest::State::Rewarded;
    ASSERT_TRUE(storages->Contents().UpdateQuest(QuestCategory::Tutorial, done));
    MakeManager();
    // Has to be set between creating the manager and loading it, as the load starts the time
    // check. The interval of 0 is refused with a log line, and the load still succeeds.
    quests->timeCheckingInterval = 0;

    ASSERT_TRUE(quests->Load());
    EXPECT_TRUE(Logged("QuestManager::CreateQuest: Can't find quest. type=Repeat id=10"));
    EXPECT_TRUE(Logged("QuestManager::BeginCheckTime: invalid interval=0"));
    EXPECT_EQ(quests->GetQuestCount(QuestCategory::Tutorial), 2);
    EXPECT_EQ(quests->GetQuestWidhID(QuestCategory::Tutorial, 3), nullptr);
    EXPECT_EQ(quests->GetQuestCount(QuestCategory::Repeat), 0);
    EXPECT_EQ(quests->GetQuestWidhID(QuestCategory::Achievement, 30)->gameObject().Name(), "Quest_GainExp");
    EXPECT_EQ(quests->GetAliveTutorialByOrder()->TableUnit()->id, 2) << "the table's order decides";
    EXPECT_EQ(quests->GetQuests(QuestCategory::None, false), nullptr);
    EXPECT_EQ(quests->GetQuestWidhIndex(QuestCategory::Tutorial, -1), nullptr);
    // Two tutorial quests were built, so the valid indexes are 0 and 1. An index of 2 is one past
    // the end and gives null, as -1 does.
    EXPECT_EQ(quests->GetQuestWidhIndex(QuestCategory::Tutorial, 2), nullptr);
    // A number outside the known states gets the fallback 999 instead of failing.
    EXPECT_EQ(QuestManager::GetSortOrderNumber(static_cast<Quest::State>(7)), 999);

    QuestManager::ShowRewardedAd();
    // The view completes quest 1, while quest 2 waits for an area to open and stays as it was.
    // Sorting by state therefore puts 1 ahead of 2, the reverse of the table's order.
    std::vector<BaseQuest*>* sorted = quests->GetQuests(QuestCategory::Tutorial, true);
    ASSERT_EQ(sorted->size(), 2u);
    EXPECT_EQ((*sorted)[0]->TableUnit()->id, 1) << "the Rewardable quest sorts first";
    EXPECT_TRUE(quests->Load()) << "a second load builds nothing anew";
    EXPECT_EQ(quests->GetQuestCount(QuestCategory::Tutorial), 2);
}

} // namespace
