/*
 * Drives the experience pass popup inside the running play UI. A test sets experience, premium
 * flags or the advert mode, opens the popup through the hub, clicks objects by their path, and
 * compares the result with the pass table and the storages. The list recycles its cell views, so
 * cells are looked up again after a scroll or a change of track. Opening and closing panels are
 * given their transition frames before the panel stack or the cells are read.
 */
#include "ui/LocalizedUIText.h"
#include "ui/PlayUITestFixture.h"

#include "game/ui/exppass/UIExpPassPopup.h"
#include "game/ui/exppass/UIExpPassScrollerCell.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/QuestManager.h"
#include "game/scenes/RewardedAdHandler.h"
#include "game/tables/PassTable.h"
#include "game/tables/TableContainer.h"
#include "services/PublisherSdk.h"

#include "engine/log/Format.h"
#include "engine/prefs/PlayerPrefs.h"
#include "vantor/Managed/CollectHow.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using PassCategory = Pass::Category;
using AdMode = Services::PublisherSdk::AdMode;

constexpr const char* kPassBody = "PlayCanvas/ExpPassPopup/Frame/Body";

// The play scene with its hub, the start's notices closed, and the publisher's video answering on the next frames.
class UIExpPassPopupTest : public PlayUITest {
protected:
    void SetUp() override {
        PlayUITest::SetUp();
        LoadWithHub();
        ASSERT_TRUE(RunUntilPlaying());
        CloseEverything();
        Services::PublisherSdk::Get().SetVideoDuration(std::chrono::milliseconds(0));
        Services::PublisherSdk::Get().SetAdMode(AdMode::Reward);
        // Cleared last, so that lines logged while the scene started cannot satisfy a later Logged
        // check.
        logLines.clear();
    }

    void CloseEverything() {
        CloseTheStartsPanels();
        ASSERT_EQ(Hub().NumberOpenPanels(), 0);
    }
    // The first transition lets a panel that is still opening settle before it is closed; the
    // second lets the closing finish before the stack is counted.
    static void CloseTop() {
        RunTransition();
        Hub().CloseLastOpenedPanel();
        RunTransition();
    }

    static UIExpPassPopup& Popup() { return *Hub().expPassPopup.Get(); }
    static ContentsStorage& Contents() { return Data().Storages()->Contents(); }
    static std::int64_t Exp() { return Data().Storages()->User().Exp(); }
    static void GainExp(std::int64_t amount) {
        ASSERT_TRUE(Data().CollectManagedItem({Managed::Code::Exp, 0, amount}, Managed::CollectHow::None));
    }
    // Collects the difference, so the gain takes the same route as any other item: at 5
    // experience, SetExp(12) collects 7. A target below the current value would pass a negative
    // amount; the test that has to go down uses DecreaseExp instead.
    static void SetExp(std::int64_t exp) { GainExp(exp - Exp()); }
    static std::shared_ptr<PassTableUnit> Step(PassCategory category, int index) {
        return Data().Tables()->Pass().GetUnitWithIndex(category, index);
    }

    static void Open() {
        Hub().OpenExpPassPopup(nullptr);
        RunTransition();
    }
    static UIExpPassScrollerController& List() {
        return *FindPath(std::string(kPassBody) + "/Steps")->GetComponent<UIExpPassScrollerController>();
    }
    // Rows out of sight have no view, so the row is scrolled to the middle first and then searched
    // for among the active views by data index. Returns null when no view holds the index or the
    // view is of another type. A later jump may bind the same view to another row, so the pointer
    // is good for immediate use.
    static UIExpPassScrollerCell* CellAt(int index) {
        List().scroller->JumpToDataIndex(index, 0.5f, 0.5f);
        for (engine::RecyclingCellView* view : List().scroller->ActiveCellViews())
            if (view->dataIndex() == index)
                return dynamic_cast<UIExpPassScrollerCell*>(view);
        return nullptr;
    }
    // Builds the path from the name of the view that holds the row now. Without a view the path
    // ends in "none" instead of reading a null cell.
    static std::string CellPath(int index) {
        UIExpPassScrollerCell* cell = CellAt(index);
        return std::string(kPassBody) + "/Steps/Scroller/Content/" + (cell ? cell->gameObject().Name() : "none");
    }
    // Both conditions are needed: a locked premium cell still accepts clicks, since that click is
    // what offers the unlock.
    static bool Claimable(const UIExpPassScrollerCell::GradeCell& grade) {
        return !grade.IsLocked() && grade.btn->interactable();
    }

    // Confirms the box on top of the stack through its OK button.
    static void ConfirmTop() {
        RunTransition();
        ASSERT_FALSE(Hub().Opened().empty());
        // Searches depth first from the top panel, so an OK button of a panel underneath is not
        // taken. An object named OK without a button is passed over and its children are searched.
        // The lambda calls itself, which is why it is held in a std::function with a written type.
        std::function<engine::Button*(engine::GameObject*)> find = [&find](engine::GameObject* object) {
            if (object->Name() == "OK")
                if (auto* button = object->GetComponent<engine::Button>())
                    return button;
            for (engine::GameObject* child : object->Children())
                if (engine::Button* found = find(child))
                    return found;
            // The cast keeps all return statements at one type; a bare nullptr would break the
            // deduction of the lambda's return type.
            return static_cast<engine::Button*>(nullptr);
        };
        engine::Button* ok = find(&Hub().Opened().back()->gameObject());
        ASSERT_NE(ok, nullptr);
        ASSERT_TRUE(ok->Click());
        RunTransition();
    }
    // Lets a playing video answer.
    static void Answer() { engine::Runtime::RunFrames(3); }
};

TEST_F(UIExpPassPopupTest, ThePopupOpensOnTheTrackTheExperienceHasReached) {
    const std::int64_t second = Step(PassCategory::Exp02, 0)->value;
    // The boundary belongs to the second track: if its first step stood at 500, 499 would open
    // Exp01 and 500 Exp02. Zero comes last, after the second track was shown, so a track
    // remembered from the previous opening would fail.
    for (const auto& [exp, track] : std::vector<std::pair<std::int64_t, PassCategory>>{
             {second - 1, PassCategory::Exp01}, {second, PassCategory::Exp02}, {0, PassCategory::Exp01}}) {
        SCOPED_TRACE(exp);
        // Brings the experience down to zero first, so the gain that follows lands exactly on the
        // case's value even when the previous case was higher.
        Data().Storages()->User().DecreaseExp(Exp());
        GainExp(exp);
        logLines.clear();
        Open();
        EXPECT_EQ(Popup().CurrentCategory(), track);
        EXPECT_EQ(List().CategoryShown(), track);
        EXPECT_EQ(List().Rows().size(), static_cast<std::size_t>(Data().Tables()->Pass().GetUnitCount(track)));
        EXPECT_TRUE(Logged("UIExpPassPopup::SetCurrentCategory: (")) << "the change of track is logged";
        EXPECT_TRUE(Logged("PlayUIManager::OpenExpPassPopup: stackCount=1"));
        CloseEverything();
    }
}

// A step is reached by the player's experience, as the badge and the tutorial count it; adverts watched do not reach
// it. Reaching it unlocks the basic reward; the premium one also needs the track's premium.
TEST_F(UIExpPassPopupTest, AStepIsReachedByExperienceNotByAdvertsWatched) {
    const std::int64_t first = Step(PassCategory::Exp01, 0)->value;
    // A large advert count is stored before opening, while the experience stays one short of the
    // first step. Were adverts counted, the step would show as reached.
    engine::PlayerPrefs::SetInt(RewardedAdHandler::ShowAdsCountKey, 1000);
    SetExp(first - 1);
    Open();
    UIExpPassScrollerCell* cell = CellAt(0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->indexText->text(), std::to_string(first - 1) + "/" + std::to_string(first));
    EXPECT_TRUE(cell->normalCell.IsLocked());
    EXPECT_TRUE(cell->premiumCell.IsLocked());

    // The popup stays open here, so the new text and lock must come from the list refreshing
    // itself, not from a new opening.
    GainExp(1);
    cell = CellAt(0);
    EXPECT_EQ(cell->indexText->text(), std::to_string(first) + "/" + std::to_string(first));
    EXPECT_FALSE(cell->normalCell.IsLocked()) << "the shown list follows the experience";
    EXPECT_TRUE(cell->premiumCell.IsLocked());
    EXPECT_TRUE(CellAt(1)->normalCell.IsLocked());
    Contents().SetPremiumPass(PassCategory::Exp01, true);
    // Setting the same track again comes before the check, so the test does not demand that the
    // list follows the premium flag by itself.
    Popup().SetCurrentCategory(PassCategory::Exp01);
    EXPECT_FALSE(CellAt(0)->premiumCell.IsLocked());
}

TEST_F(UIExpPassPopupTest, AReachedRewardIsClaimedOnceByAClick) {
    const auto step = Step(PassCategory::Exp01, 0);
    SetExp(step->value);
    // Premium is owned before the popup opens, so both grades of the step can be claimed in one
    // pass of the loop.
    Contents().SetPremiumPass(PassCategory::Exp01, true);
    std::vector<Pass::Grade> reported;
    engine::EventToken token =
        QuestManager::OnReceivePassReward.Subscribe([&](PassCategory, Pass::Grade grade) { reported.push_back(grade); });
    Open();
    struct Case {
        const char* cell;
        Pass::Grade grade;
        Managed::Item reward;
    };
    for (const Case& c : {Case{"Basic", Pass::Grade::Basic, step->basicReward},
                          Case{"Premium", Pass::Grade::Premium, step->premiumReward}}) {
        SCOPED_TRACE(c.cell);
        // Rewards are measured as a difference, so whatever the save already holds of the item
        // does not matter.
        const std::int64_t before = Data().GetCollectedAmount(c.reward.code, c.reward.id);
        ASSERT_TRUE(Click(CellPath(0) + "/" + c.cell));
        EXPECT_EQ(Data().GetCollectedAmount(c.reward.code, c.reward.id) - before, c.reward.amount);
        EXPECT_EQ(Hub().NumberOpenPanels(), 2) << "the reward is shown";
        CloseTop();
        // The record is looked up by the experience value of the step, not by its index in the
        // track.
        const auto* record = Contents().GetPass(PassCategory::Exp01, step->value);
        EXPECT_TRUE(c.grade == Pass::Grade::Basic ? record->normalRewarded : record->premiumRewarded);
        auto& grade = c.grade == Pass::Grade::Basic ? CellAt(0)->normalCell : CellAt(0)->premiumCell;
        EXPECT_FALSE(grade.btn->interactable());
        EXPECT_TRUE(grade.rewardedImage->activeSelf());
        EXPECT_FALSE(Click(CellPath(0) + "/" + c.cell)) << "a claimed reward cannot be claimed again";
        EXPECT_EQ(Data().GetCollectedAmount(c.reward.code, c.reward.id) - before, c.reward.amount);
    }
    // One entry per grade in claiming order also shows that the refused second clicks reported
    // nothing.
    EXPECT_EQ(reported, (std::vector<Pass::Grade>{Pass::Grade::Basic, Pass::Grade::Premium}));
    QuestManager::OnReceivePassReward.Unsubscribe(token);
}

TEST_F(UIExpPassPopupTest, ALockedPremiumOffersTheUnlockOnlyOnAReachedStep) {
    const auto step = Step(PassCategory::Exp01, 1);
    SetExp(step->value - 1);
    Open();
    // The click itself is accepted below the step, so the test tells a button that does nothing
    // from one that cannot be pressed.
    ASSERT_TRUE(Click(CellPath(1) + "/Premium"));
    EXPECT_EQ(Hub().NumberOpenPanels(), 1) << "below the step nothing happens";
    GainExp(1);
    ASSERT_TRUE(Click(CellPath(1) + "/Premium"));
    EXPECT_EQ(Hub().NumberOpenPanels(), 2) << "the unlock is offered";
    EXPECT_FALSE(Contents().GetPass(PassCategory::Exp01, step->value)->premiumRewarded);
}

// Each advert watched through the unlock counts toward the track's premium, shown as n/3; the third grants it, and an
// owned premium is never offered again. A declined video or none at all counts nothing.
TEST_F(UIExpPassPopupTest, ThePremiumCounterRisesWithEachAdvertAndTheThirdUnlocks) {
    struct Case {
        AdMode mode;
        std::vector<int> counts;
        bool premium;
    };
    // The order matters: the two modes that count nothing come first, so each opening still starts
    // at 0/3. With the rewarded case first, the later ones would find the premium owned.
    for (const Case& c : {Case{AdMode::Decline, {0}, false}, Case{AdMode::NoAdvert, {0}, false},
                          Case{AdMode::Reward, {1, 2, 3}, true}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Services::PublisherSdk::Get().SetAdMode(c.mode);
        Open();
        const std::string buy = std::string(kPassBody) + "/Header/BuyPremium";
        EXPECT_EQ(Popup().buyPremiumPassBtnText->text(), engine::Format(UIText("ExpPass/Premium/Counter"), 0));
        for (int count : c.counts) {
            SCOPED_TRACE(count);
            ASSERT_TRUE(Click(buy));
            ConfirmTop();
            Answer();
            engine::Runtime::RunFrames(90); // a missing advert's notice, in real time
            EXPECT_EQ(UIExpPassPopup::PremiumAdvertCount(PassCategory::Exp01), count);
            // At the third advert the button changes from the counter to the owned text, which is
            // checked after the loop.
            if (count < 3) {
                EXPECT_EQ(Popup().buyPremiumPassBtnText->text(),
                          engine::Format(UIText("ExpPass/Premium/Counter"), count));
            }
            // The store's grant after the third advert shows its own notice over the popup.
            while (Hub().NumberOpenPanels() > 1)
                CloseTop();
        }
        EXPECT_EQ(Contents().IsPremiumPass(PassCategory::Exp01), c.premium);
        if (c.premium) {
            EXPECT_EQ(Popup().buyPremiumPassBtnText->text(), UIText("ExpPass/Premium/Owned"));
            EXPECT_FALSE(Reachable(buy));
            // The button can no longer be reached, so the action behind it is invoked directly to
            // check that it refuses too.
            UIExpPassPopup::PopupBuyPremiumPassPopupAction.Invoke();
            EXPECT_EQ(Hub().NumberOpenPanels(), 1) << "an owned premium is not offered again";
            EXPECT_EQ(UIExpPassPopup::PremiumAdvertCount(PassCategory::Exp01), 3);
        }
        CloseEverything();
    }
}

// The tab badges and the claimable cells tell the same at every experience gain, also when only the other track
// becomes claimable.
TEST_F(UIExpPassPopupTest, TheTabBadgesAgreeWithTheCellsAtEachExperienceGain) {
    Open();
    auto* first = FindPath(std::string(kPassBody) + "/Tabs/Tab 0/Badge");
    auto* second = FindPath(std::string(kPassBody) + "/Tabs/Tab 1/Badge");
    const std::int64_t secondStart = Step(PassCategory::Exp02, 0)->value;
    // The values rise and sit on both sides of each track's first step, with one in between where
    // several steps of the first track are reached.
    for (std::int64_t exp : {Step(PassCategory::Exp01, 0)->value - 1, Step(PassCategory::Exp01, 0)->value,
                             Step(PassCategory::Exp01, 3)->value, secondStart - 1, secondStart}) {
        SCOPED_TRACE(exp);
        SetExp(exp);
        ASSERT_TRUE(Click(std::string(kPassBody) + "/Tabs/Tab 0"));
        // Nothing is claimed in this test, so once any step of a track is reached its first basic
        // reward is claimable, and row 0 can speak for the whole track. Clicking the tab first
        // makes row 0 belong to that track.
        EXPECT_EQ(first->activeSelf(), Claimable(CellAt(0)->normalCell));
        ASSERT_TRUE(Click(std::string(kPassBody) + "/Tabs/Tab 1"));
        EXPECT_EQ(second->activeSelf(), Claimable(CellAt(0)->normalCell));
        // Compares with the experience directly, so a badge and a cell that are wrong in the same
        // way do not pass.
        EXPECT_EQ(second->activeSelf(), exp >= secondStart);
    }
}

} // namespace
