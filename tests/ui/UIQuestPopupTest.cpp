/*
 * Drives the quest popup inside the loaded play scene and checks what it draws, pays and reloads.
 * Quests are advanced through QuestManager, the hub opens the popup, and the tests then read list
 * rows, cells, tabs and the all-clear bonus back from it. Buttons are pressed by scene path, while
 * the answer of the reward choice is handed straight to UIQuestScrollerCell::Claim. Progress is
 * made either before Open or followed by ReloadView or SetRewardUI, so that the view reflects it.
 * Payment is judged by the difference in held amounts, and panels by the hub's count, where 1 is
 * the popup alone.
 */
#include "ui/PlayUITestFixture.h"

#include "game/ui/quest/UIQuestPopup.h"
#include "game/ui/quest/UIQuestScrollerCell.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/QuestManager.h"
#include "game/scenes/UIAdsRewardPanelTypes.h"
#include "game/tables/QuestTable.h"
#include "game/tables/TableContainer.h"

#include "engine/ui/RecyclingScrollList.h"

#include <algorithm>
#include <any>
#include <string>
#include <vector>

namespace {

using QuestPopupCode = UIAdsRewardPanelTypes::Code;
using QuestCategory = Quest::Category;

constexpr const char* kQuestPopup = "PlayCanvas/QuestPopup/Frame/Body";

// The play scene with its hub, the start's notices closed, and the quest popup's helpers.
class UIQuestPopupTest : public PlayUITest {
protected:
    // The log is cleared last, so that lines written while the scene starts cannot satisfy a later
    // Logged check.
    void SetUp() override {
        PlayUITest::SetUp();
        LoadWithHub();
        ASSERT_TRUE(RunUntilPlaying());
        CloseEverything();
        logLines.clear();
    }

    // Zero open panels is the baseline for every later count: the popup makes it 1, and a reward
    // choice or reward on top makes it 2.
    void CloseEverything() {
        CloseTheStartsPanels();
        ASSERT_EQ(Hub().NumberOpenPanels(), 0);
    }

    // Closes the top panel (the reward choice's or the reward's stand-in) and waits for it to go.
    static void CloseTop() {
        // Run before closing as well, so a panel opened just now gets its opening transition
        // before it is told to go.
        RunTransition();
        Hub().CloseLastOpenedPanel();
        RunTransition();
    }

    static QuestManager& Quests() { return *QuestManager::Instance(); }
    // Reads the hub's own reference to the popup, not Hub().Quest(), which is null once the popup
    // is closed.
    static UIQuestPopup& Popup() { return *Hub().questPopup.Get(); }
    // Hands out the table's shared row, not a copy. Tests write to it to change a quest's goal,
    // claim limit or reward, and the popup and the quest service then work with the changed row.
    static std::shared_ptr<QuestTableUnit> Row(QuestCategory category, int id) {
        return Data().Tables()->Quest().GetUnit(category, id);
    }
    // A reference to the quest's current record, so a state read after a claim is the new one. The
    // id must belong to a quest the manager holds, because the result is dereferenced at once.
    static const ContentsStorage::QuestData& Record(QuestCategory category, int id) {
        return Quests().GetQuestWidhID(category, id)->GetQuestData();
    }
    static std::int64_t Held(Managed::Code code, int id) { return Data().GetCollectedAmount(code, id); }

    // Progress as far as the goal (or `value` when given), then Rewardable when that reaches it.
    static void Progress(QuestCategory category, int id, std::int64_t value = -1) {
        // Any negative value means "up to the goal", so 0 is a real value. With a goal of 10,
        // passing 3 leaves the quest ongoing, and passing nothing sets 10 and makes it claimable.
        BaseQuest* quest = Quests().GetQuestWidhID(category, id);
        ASSERT_NE(quest, nullptr) << id;
        const QuestTableUnit& row = *quest->TableUnit();
        // A count goal wins over an item goal. A row with neither, such as a named goal, gets no
        // value here and goes straight to TryRewardable.
        if (row.numValue >= 1)
            quest->SetNumberValue(value < 0 ? row.numValue : value);
        else if (row.itemValue.amount > 0)
            quest->SetItemAmount(row.itemValue.id, value < 0 ? row.itemValue.amount : value);
        quest->TryRewardable();
        // Follows TryRewardable, so any change of state is already made when the storage is
        // updated.
        quest->UpdateStorage();
    }
    // Claims through the quest manager directly, without the cell's button or the reward choice.
    static void ClaimNow(QuestCategory category, int id) {
        Progress(category, id);
        ASSERT_TRUE(Quests().CollectReward(category, id));
    }

    static void Open() {
        Hub().OpenQuestPopup(nullptr);
        RunTransition();
    }
    // Any category other than Daily is looked up on the achievement page. The path is resolved on
    // each call, and the page must exist, since the result is dereferenced.
    static UIQuestScrollerController& List(QuestCategory category) {
        const char* page = category == QuestCategory::Daily ? "DailyList" : "AchievementList";
        return *FindPath(std::string(kQuestPopup) + "/" + page)->GetComponent<UIQuestScrollerController>();
    }
    // The cell of a quest, the list scrolled to it; none when the list does not hold it.
    static UIQuestScrollerCell* CellOf(QuestCategory category, int id) {
        const auto& rows = List(category).Rows();
        const auto row = std::find_if(rows.begin(), rows.end(), [id](const auto& r) { return r.QuestId == id; });
        if (row == rows.end())
            return nullptr;
        // A recycling list keeps cells only for the rows around its view, so the row has to be
        // scrolled in before a cell for it can be found. The distance from the first row is its
        // data index.
        List(category).scroller->JumpToDataIndex(static_cast<int>(row - rows.begin()), 0.5f, 0.5f);
        // Cells are reused for different rows, so the match is made on the quest id a cell holds
        // now, not on its position among the active cells.
        for (engine::RecyclingCellView* view : List(category).scroller->ActiveCellViews())
            if (auto* cell = dynamic_cast<UIQuestScrollerCell*>(view); cell != nullptr && cell->Data().QuestId == id)
                return cell;
        return nullptr;
    }
    // Calling CellOf scrolls the quest into view, so the path can be clicked right away. Build it
    // anew for each use: after a scroll or reload the same cell object may show another quest.
    // Without a cell the path ends in "none" instead of dereferencing null.
    static std::string CellPath(QuestCategory category, int id) {
        UIQuestScrollerCell* cell = CellOf(category, id);
        const char* page = category == QuestCategory::Daily ? "DailyList" : "AchievementList";
        return std::string(kQuestPopup) + "/" + page + "/Scroller/Content/" +
               (cell ? cell->gameObject().Name() : "none");
    }
};

TEST_F(UIQuestPopupTest, TheEntryOpensOnTheDailyTabAndLogsItsLines) {
    Open();
    EXPECT_TRUE(Logged("PlayUIManager::OpenQuestPopup: stackCount=1"));
    EXPECT_EQ(Popup().CurrentCategory(), UIQuestPopup::Category::Daily);
    EXPECT_EQ(Hub().Quest(), &Popup());
    // The daily list has as many rows as the quest table has daily quests, so claimed or ongoing
    // ones are not filtered out.
    EXPECT_EQ(List(QuestCategory::Daily).Rows().size(), Data().Tables()->Quest().GetList(QuestCategory::Daily)->size());
    ASSERT_TRUE(Click("PlayCanvas/QuestPopup/Frame/Close"));
    RunTransition();
    EXPECT_TRUE(Logged("PlayUIManager::OpenQuestPopup: Closed. stackCount=0"));
    EXPECT_EQ(Hub().Quest(), nullptr) << "the popup is given only while it is shown";
}

TEST_F(UIQuestPopupTest, AListHoldsRewardableQuestsFirstThenOngoingThenRewarded) {
    // Leaves 3001 claimed and 3007 and 3003 claimable, with the rest untouched. The expected order
    // is the two claimable ones, then the ongoing ones, then 3001; which of the two claimable
    // quests leads is not fixed.
    ClaimNow(QuestCategory::Daily, 3001);
    Progress(QuestCategory::Daily, 3007);
    Progress(QuestCategory::Daily, 3003);
    Open();
    std::vector<int> ids;
    std::vector<Quest::State> states;
    for (const UIQuestScrollerData& row : List(QuestCategory::Daily).Rows()) {
        ids.push_back(row.QuestId);
        states.push_back(Record(QuestCategory::Daily, row.QuestId).state);
    }
    // Fatal, because back() and the first three states are read below.
    ASSERT_GE(ids.size(), 3u);
    EXPECT_EQ(ids.back(), 3001) << "the claimed quest comes last";
    // Compares sort order numbers rather than the enum's own values. Neighbours with equal numbers
    // pass, so the order within one state is left open.
    EXPECT_TRUE(std::is_sorted(states.begin(), states.end(), [](Quest::State a, Quest::State b) {
        return QuestManager::GetSortOrderNumber(a) < QuestManager::GetSortOrderNumber(b);
    }));
    EXPECT_EQ(states[0], Quest::State::Rewardable);
    EXPECT_EQ(states[1], Quest::State::Rewardable);
    EXPECT_EQ(states[2], Quest::State::Ongoing);
}

// Each kind of goal draws its own progress: a count and an item amount against their targets, a named goal full only
// while it waits to be claimed.
TEST_F(UIQuestPopupTest, TheProgressOfEachKindOfGoalIsDrawn) {
    // A named goal: the daily bonus quest read as one, with a progress text of its own.
    auto named = Row(QuestCategory::Daily, 3002);
    // With no count to reach, Progress and the cell treat the row as a named goal. The row is
    // changed before Open so the cells are first drawn from it.
    named->numValue = 0;
    named->stringValue = "FlowerShop";
    // Borrows another quest's description, so the expected text in the table of cases comes from
    // the same localized string the cell should draw.
    named->localProgress = Row(QuestCategory::Daily, 3001)->localDescription;
    struct Case {
        const char* name;
        QuestCategory category;
        int id;
        std::int64_t value; // -1: up to the goal
        std::string text;
        float normalised;
        bool claimable;
        bool advance = true;
    };
    // The bar is the value over the goal: 3 of 10 gives 0.3, and 2500 of 100000 gives 0.025. The
    // finished item amount passes -1, so Progress fills it to 10 of 10, and it is the one case
    // whose button can be pressed.
    const std::vector<Case> cases = {
        {"a count at 3 of 10", QuestCategory::Daily, 3001, 3, "3/10", 0.3f, false},
        {"a count without a progress text", QuestCategory::Daily, 3004, 0, "", 0.0f, false},
        {"an item amount", QuestCategory::Achievement, 4003, 2500, "2500/100000", 0.025f, false},
        {"a finished item amount", QuestCategory::Achievement, 4024, -1, "10/10", 1.0f, true},
        {"a named goal still ongoing", QuestCategory::Daily, 3002, 0, named->localProgress.GetLocalizedString(), 0.0f,
         false, false},
    };
    // The named goal is skipped here: Progress would take it straight to Rewardable, as the end of
    // this test does on purpose, and the ongoing case could not be seen.
    for (const Case& c : cases)
        if (c.advance)
            Progress(c.category, c.id, c.value);
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Tabs are clicked only when the category changes, which happens at the first achievement
        // and again at the last case, which is daily.
        if (c.category == QuestCategory::Achievement &&
            Popup().CurrentCategory() != UIQuestPopup::Category::Achievement) {
            ASSERT_TRUE(Click(std::string(kQuestPopup) + "/Tabs/Tab 1"));
        }
        if (c.category == QuestCategory::Daily && Popup().CurrentCategory() != UIQuestPopup::Category::Daily) {
            ASSERT_TRUE(Click(std::string(kQuestPopup) + "/Tabs/Tab 0"));
        }
        UIQuestScrollerCell* cell = CellOf(c.category, c.id);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->txtProgress->text(), c.text);
        EXPECT_NEAR(cell->progressSlider->normalizedValue(), c.normalised, 0.001f);
        EXPECT_EQ(cell->rewardBtn->interactable(), c.claimable);
        EXPECT_FALSE(cell->rewardedImage->activeSelf());
    }

    // The named goal reached: a full bar while it waits to be claimed.
    ASSERT_TRUE(Click(std::string(kQuestPopup) + "/Tabs/Tab 0"));
    Progress(QuestCategory::Daily, 3002);
    ASSERT_EQ(Record(QuestCategory::Daily, 3002).state, Quest::State::Rewardable);
    // The quest advanced while the popup was open, so the list is redrawn and the cell is looked
    // up again afterwards.
    Popup().ReloadView();
    UIQuestScrollerCell* cell = CellOf(QuestCategory::Daily, 3002);
    ASSERT_NE(cell, nullptr);
    EXPECT_FLOAT_EQ(cell->progressSlider->normalizedValue(), 1.0f);
    EXPECT_TRUE(cell->rewardBtn->interactable());
}

// The claim button offers the choice; the plain reward pays the row's amount, the advert twice it, and the row
// keeps its amount, so a repeated quest's next plain claim pays the row's amount again.
TEST_F(UIQuestPopupTest, AClaimPaysTheRewardOrTwiceItAfterAnAdvertAndTheRowKeepsItsAmount) {
    auto row = Row(QuestCategory::Daily, 3001);
    row->maxRewarded = 0; // repeated, so one quest is claimed in turn with every answer
    // A copy taken before any claim. A reference would follow the row, and the check that the row
    // keeps its amount could not fail.
    const Managed::Item reward = row->reward;
    struct Case {
        QuestPopupCode code;
        std::int64_t paid;
        bool shown;
    };
    // For an amount of 100 the payments are 200, 100, 0 and 200. The second advert shows that
    // doubling does not build up: had the first one changed the row, later payments would be
    // larger.
    const std::vector<Case> cases = {
        {QuestPopupCode::AdReward, reward.amount * 2, true},
        {QuestPopupCode::BasicReward, reward.amount, true},
        {QuestPopupCode::None, 0, false},
        {QuestPopupCode::AdReward, reward.amount * 2, true},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        // Each round makes the quest claimable again and redraws the list, so that the claim
        // button can be pressed.
        Progress(QuestCategory::Daily, 3001);
        Popup().ReloadView();
        ASSERT_TRUE(Click(CellPath(QuestCategory::Daily, 3001) + "/Claim"));
        EXPECT_EQ(Hub().NumberOpenPanels(), 2) << "the reward choice opens over the popup";
        // Copied out of the cell, because a claim reloads the list and may give the cell other
        // data.
        const UIQuestScrollerData data = CellOf(QuestCategory::Daily, 3001)->Data();
        // Closes the reward choice, so the panel count starts from the popup alone and a second
        // panel after the claim can only be the reward.
        CloseTop();
        const std::int64_t before = Held(reward.code, reward.id);
        // Passes the result the choice would have returned, wrapped in std::any as Claim takes it.
        UIQuestScrollerCell::Claim(data, std::any(UIAdsRewardPanelTypes::Results{c.code}));
        EXPECT_EQ(Held(reward.code, reward.id) - before, c.paid);
        EXPECT_EQ(row->reward.amount, reward.amount) << "the row keeps its amount";
        EXPECT_EQ(Hub().NumberOpenPanels(), c.shown ? 2 : 1) << "the reward shows only when it was paid";
        if (c.shown)
            CloseTop();
        // An answer of None leaves the quest claimable, which the last round then uses.
        if (c.code == QuestPopupCode::None) {
            EXPECT_EQ(Record(QuestCategory::Daily, 3001).state, Quest::State::Rewardable) << "nothing claimed";
        }
    }
}

// Here maxRewarded stays as the table has it, and a single claim is enough to reach the limit.
TEST_F(UIQuestPopupTest, AQuestAtItsClaimLimitShowsTheMarkAndADisabledButton) {
    Progress(QuestCategory::Daily, 3001);
    Open();
    const UIQuestScrollerData data = CellOf(QuestCategory::Daily, 3001)->Data();
    UIQuestScrollerCell::Claim(data, std::any(UIAdsRewardPanelTypes::Results{QuestPopupCode::BasicReward}));
    CloseTop();
    // Looked up again after the claim, since the reload may have put the quest in a different cell
    // and, being claimed, at a different row.
    UIQuestScrollerCell* cell = CellOf(QuestCategory::Daily, 3001);
    ASSERT_NE(cell, nullptr) << "the list was reloaded and still holds the quest";
    EXPECT_TRUE(cell->rewardedImage->activeSelf());
    EXPECT_FALSE(cell->rewardBtn->interactable());
    // The cell was found above, so this path names a real button and not the "none" placeholder.
    EXPECT_FALSE(Reachable(CellPath(QuestCategory::Daily, 3001) + "/Claim"));
}

// A claim the quest service refuses (a reward the player data cannot take, a quest no longer claimable) pays and
// shows nothing, and the list is reloaded.
TEST_F(UIQuestPopupTest, ARefusedClaimShowsNoRewardAndReloadsTheList) {
    Progress(QuestCategory::Daily, 3001);
    Progress(QuestCategory::Daily, 3003);
    Open();
    const UIQuestScrollerData unpayable = CellOf(QuestCategory::Daily, 3001)->Data();
    // The reward is swapped after the cell's data was copied, so the claim starts from a claimable
    // quest and is refused over its payment. The quest stays Rewardable.
    Row(QuestCategory::Daily, 3001)->reward = {Managed::Code::Area, 104, 1};
    const std::int64_t coins = Held(Managed::Code::Currency, 1);
    UIQuestScrollerCell::Claim(unpayable, std::any(UIAdsRewardPanelTypes::Results{QuestPopupCode::AdReward}));
    EXPECT_EQ(Held(Managed::Code::Currency, 1), coins);
    EXPECT_EQ(Hub().NumberOpenPanels(), 1) << "no reward popup";
    EXPECT_EQ(Record(QuestCategory::Daily, 3001).state, Quest::State::Rewardable);

    // Keeps the data from when the quest was still claimable, then claims it behind the cell's
    // back, so the next Claim acts on an outdated row.
    const UIQuestScrollerData stale = CellOf(QuestCategory::Daily, 3003)->Data();
    ASSERT_TRUE(Quests().CollectReward(QuestCategory::Daily, 3003));
    // Read after the direct claim, so that its payment is not mistaken for one made by the refused
    // claim.
    const std::int64_t gems = Held(Managed::Code::Currency, 101);
    UIQuestScrollerCell::Claim(stale, std::any(UIAdsRewardPanelTypes::Results{QuestPopupCode::BasicReward}));
    EXPECT_EQ(Held(Managed::Code::Currency, 101), gems);
    EXPECT_EQ(Hub().NumberOpenPanels(), 1);
    EXPECT_TRUE(CellOf(QuestCategory::Daily, 3003)->rewardedImage->activeSelf()) << "the list was reloaded";
}

TEST_F(UIQuestPopupTest, TheAllClearBonusWaitsForEveryDailyQuestAndIsTakenOnce) {
    const std::string claim = std::string(kQuestPopup) + "/AllClear/Claim";
    const Managed::Item bonus = Data().Tables()->Quest().clearAllDailyQuestsReward;
    Open();
    auto* lock = FindPath(std::string(kQuestPopup) + "/AllClear/Locked");
    auto* taken = FindPath(std::string(kQuestPopup) + "/AllClear/Claimed");
    EXPECT_TRUE(lock->activeSelf());
    EXPECT_FALSE(taken->activeSelf());
    EXPECT_FALSE(Reachable(claim));

    const auto* dailies = Data().Tables()->Quest().GetList(QuestCategory::Daily);
    // Stops one short of the end, leaving the last daily quest open: with five quests, indices 0
    // to 3 are advanced. Writing i + 1 avoids subtracting from an unsigned size.
    for (std::size_t i = 0; i + 1 < dailies->size(); ++i)
        Progress(QuestCategory::Daily, (*dailies)[i]->id);
    Popup().SetRewardUI();
    EXPECT_TRUE(lock->activeSelf()) << "one daily quest is still open";
    // Calls the handler directly, since the button cannot be reached while locked. The handler
    // must refuse by itself: no panel joins the popup.
    Popup().OnClickClearRewardBtn();
    EXPECT_EQ(Hub().NumberOpenPanels(), 1);

    // Only this quest is claimed; the others have just reached their goals. The lock opening shows
    // that a claimable quest already counts as done.
    ClaimNow(QuestCategory::Daily, dailies->back()->id);
    Popup().SetRewardUI();
    EXPECT_FALSE(lock->activeSelf());
    // Taken after the last quest's own reward was paid, so the difference is the bonus alone.
    const std::int64_t before = Held(bonus.code, bonus.id);
    ASSERT_TRUE(Click(claim));
    EXPECT_EQ(Held(bonus.code, bonus.id) - before, bonus.amount);
    EXPECT_TRUE(taken->activeSelf());
    EXPECT_FALSE(lock->activeSelf());
    EXPECT_EQ(Hub().NumberOpenPanels(), 2) << "the bonus is shown";
    CloseTop();
    // Goes past the button once more: a second call must neither pay nor open a panel.
    Popup().OnClickClearRewardBtn();
    EXPECT_EQ(Held(bonus.code, bonus.id) - before, bonus.amount) << "taken once";
    EXPECT_EQ(Hub().NumberOpenPanels(), 1);
}

TEST_F(UIQuestPopupTest, ATabChangeShowsItsListAndAReopenedPopupKeepsTheLastTab) {
    // Done before Open, so the badge on the unselected tab is already due when the popup appears
    // on the daily page.
    Progress(QuestCategory::Achievement, 4024);
    Open();
    EXPECT_TRUE(FindPath(std::string(kQuestPopup) + "/Tabs/Tab 1/Badge")->activeSelf())
        << "the achievements' badge shows a claimable achievement";
    ASSERT_TRUE(Click(std::string(kQuestPopup) + "/Tabs/Tab 1"));
    EXPECT_TRUE(Logged("OnToggleValueChanged _category=Achievement, ison=True"));
    EXPECT_TRUE(FindPath(std::string(kQuestPopup) + "/AchievementList")->activeSelf());
    EXPECT_FALSE(FindPath(std::string(kQuestPopup) + "/DailyList")->activeSelf());
    EXPECT_EQ(List(QuestCategory::Achievement).Rows().front().QuestId, 4024) << "the claimable one first";
    ASSERT_TRUE(Click("PlayCanvas/QuestPopup/Frame/Close"));
    RunTransition();
    // Opens without choosing a tab, so the category found next can only come from the earlier
    // selection.
    Open();
    EXPECT_EQ(Popup().CurrentCategory(), UIQuestPopup::Category::Achievement);
    EXPECT_TRUE(FindPath(std::string(kQuestPopup) + "/AchievementList")->activeSelf());
}

} // namespace
