/*
 * Plays the main panel's tutorial line and guide notice through a started game and checks what
 * they show, pay and navigate to. Each test begins with the play started by SetUp and reaches both
 * widgets through the main panel. What the line shows is compared with the quest that the quest
 * manager reports as alive, so the expectations follow the tables and not fixed texts. Buttons are
 * mostly pressed by their path, while states that would take long to play to are set directly on
 * the storage or the widget.
 */
#include "ui/MainPanelFixture.h"

#include "game/scenes/QuestManager.h"
#include "game/scenes/quests/BaseQuest.h"

#include "engine/localization/Localization.h"

#include <string>

namespace {

// Looks the key up in the locale selected at the time of the call, so an expected text has to be
// fetched after the locale is switched.
std::string ModelText(const std::string& key) {
    return engine::Localization::GetLocalizedString("Model", key);
}

class UITutorialMenuTest : public MainPanelTest {
protected:
    void SetUp() override {
        MainPanelTest::SetUp();
        // A fatal assertion inside StartPlay returns only from StartPlay; the wrapper makes SetUp
        // stop as well.
        ASSERT_NO_FATAL_FAILURE(StartPlay());
    }
    void TearDown() override {
        // The locale is set through a static call and outlives the test object, and a failed
        // assertion can leave the language loop halfway, so it is put back here.
        engine::Localization::SetSelectedLocale("en");
        MainPanelTest::TearDown();
    }

    UITutorialMenu& Tutorial() { return *Panel().tutorialMenu.Get(); }
    UIGuideNotification& Guide() { return *Panel().guideNotification.Get(); }
    // Reads the button's own active flag, not its parents': a button under a hidden parent still
    // counts as shown. An empty handle counts as hidden.
    static bool Shown(const engine::Handle<engine::Button>& button) {
        return button.Get() != nullptr && button.Get()->gameObject().activeSelf();
    }
    static BaseQuest* Alive() { return QuestManager::Instance()->GetAliveTutorialByOrder(); }
};

// The line shows the first alive tutorial step; its hint moves the camera while it is under way, the reward button
// takes the hint's place once it is done, and the claim pays once and moves the line to the next step.
TEST_F(UITutorialMenuTest, TheLineNavigatesThenClaimsAndMovesOn) {
    BaseQuest* first = Alive();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Tutorial().QuestID(), first->TableUnit()->id);
    EXPECT_EQ(Tutorial().txtTutorial.Get()->text(), first->TableUnit()->localDescription.GetLocalizedString());
    EXPECT_TRUE(Shown(Tutorial().btnNavigation));
    EXPECT_FALSE(Shown(Tutorial().btnReward));

    ASSERT_TRUE(Click(Path("Tutorial/Go")));
    EXPECT_EQ(World().CurrentArea(), first->TableUnit()->navigation.jumpToTargetArea) << "the hint's area";

    ClearStack();
    // Opening the area in the storage completes the first step without playing up to it.
    Storages().World().OpenArea(Managed::AreaCode::FlowerWorkshop);
    engine::Runtime::RunFor(engine::Runtime::Seconds(1.2));
    // One open panel is expected after the claim, so nothing else may be left on the stack by
    // then.
    ClearStack();
    EXPECT_FALSE(Shown(Tutorial().btnNavigation));
    ASSERT_TRUE(Shown(Tutorial().btnReward)) << "the done step waits for its claim";
    const std::int64_t exp = Storages().User().Exp();
    ASSERT_TRUE(Click(Path("Tutorial/Claim")));
    EXPECT_EQ(Storages().User().Exp(), exp + first->TableUnit()->reward.amount);
    EXPECT_EQ(Hub().NumberOpenPanels(), 1) << "the reward is shown";
    BaseQuest* next = Alive();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first);
    EXPECT_EQ(Tutorial().QuestID(), next->TableUnit()->id);

    // Called directly, so the handler runs whether or not the button is shown.
    Tutorial().OnClickReward();
    EXPECT_EQ(Storages().User().Exp(), exp + first->TableUnit()->reward.amount) << "nothing more is paid";
}

TEST_F(UITutorialMenuTest, ChangingTheLanguageRedrawsTheStepAtOnce) {
    const BaseQuest* quest = Alive();
    ASSERT_NE(quest, nullptr);
    for (const char* locale : {"ko", "id-ID", "zh-Hans", "en"}) {
        SCOPED_TRACE(locale);
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(locale));
        // No frame runs between the switch and this check, so the label must be redrawn within the
        // locale change itself.
        EXPECT_EQ(Tutorial().txtTutorial.Get()->text(), ModelText(quest->TableUnit()->localDescription.key));
    }
    EXPECT_TRUE(Logged("UITutorialMenu::OnChangedLocale: Changed locale to ko."));
}

TEST_F(UITutorialMenuTest, WithNoTutorialLeftTheLineHides) {
    // Null means that no step is alive. The whole object goes inactive, which also puts the hint
    // button out of reach.
    Tutorial().UpdateQuest(nullptr);
    EXPECT_FALSE(Tutorial().gameObject().activeSelf());
    EXPECT_EQ(Tutorial().QuestID(), 0);
    EXPECT_FALSE(Reachable(Path("Tutorial/Go")));
}

// A second notice during the first one's display replaces it after one frame and runs its own full time; a notice
// without an area has no button, the next one with an area shows it again, and the button jumps the camera there.
TEST_F(UITutorialMenuTest, ANewNoticeReplacesTheShownOneAndRunsItsOwnTime) {
    UIGuideNotification& guide = Guide();
    // Fixed times make the waits below exact. At 1.5 s the first notice has 0.5 s left; 1.8 s into
    // the second, 0.2 s remain, and the further 1.0 s covers those and the 0.5 s fade.
    guide.showTime = 2.0f;
    guide.fadeTime = 0.5f;
    guide.ShowFullIdleRewardNotification(Managed::AreaCode::Farm);
    EXPECT_TRUE(guide.IsShowing());
    EXPECT_TRUE(Shown(guide.btnNavigation));
    engine::Runtime::RunFor(engine::Runtime::Seconds(1.5));

    guide.ShowNoProductNotification("Lily", "Rose Bouquet");
    EXPECT_FALSE(guide.IsShowing()) << "the first notice goes at once";
    engine::Runtime::RunFrames(1);
    engine::Runtime::RunFrames(1);
    ASSERT_TRUE(guide.IsShowing());
    EXPECT_EQ(
        guide.txtComment.Get()->text(),
        engine::Format(engine::Localization::GetLocalizedString("UI", "Main/Guide/NoProduct"), "Lily", "Rose Bouquet"));
    EXPECT_FLOAT_EQ(guide.canvasGroup.Get()->alpha(), 1.0f);
    engine::Runtime::RunFor(engine::Runtime::Seconds(1.8));
    EXPECT_TRUE(guide.IsShowing()) << "its own show time, not the rest of the first one's";

    ASSERT_TRUE(Click(Path("Guide/Toast/Go")));
    EXPECT_EQ(World().CurrentArea(), Managed::AreaCode::FlowerShop);
    engine::Runtime::RunFor(engine::Runtime::Seconds(1.0));
    EXPECT_FALSE(guide.IsShowing()) << "faded and gone";

    guide.Show("plain", Managed::AreaCode::None);
    engine::Runtime::RunFrames(1);
    EXPECT_FALSE(Shown(guide.btnNavigation));
    // This replaces a notice still on display, hence two frames, where the plain one came up on an
    // empty guide and needed one.
    guide.ShowApeearanceNotification(Managed::AreaCode::Plaza, "Mimi");
    engine::Runtime::RunFrames(2);
    EXPECT_TRUE(Shown(guide.btnNavigation));
    EXPECT_EQ(guide.txtComment.Get()->text(),
              engine::Format(engine::Localization::GetLocalizedString("UI", "Main/Guide/Appearance"),
                             ModelText("Area/3/Name"), "Mimi"));
    ASSERT_TRUE(Click(Path("Guide/Toast/Go")));
    EXPECT_EQ(World().CurrentArea(), Managed::AreaCode::Plaza);
}

} // namespace
