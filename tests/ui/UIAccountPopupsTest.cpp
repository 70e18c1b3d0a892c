/*
 * Clicks through the account popups on the real hub: the withdrawal popup's steps, the poll that
 * leads to the review request, and the result the review popup hands to its caller. Each test
 * starts with no panel open, because the number of open panels and what can be reached are part of
 * what is checked. Requests for web pages go to a recorder installed for the test's duration, and
 * the log shows what was asked for but not opened.
 */
#include "ui/PlayUITestFixture.h"

#include "game/ui/account/UIAccountWithdrawPopup.h"
#include "game/ui/account/UIOpinionPollPopup.h"
#include "game/ui/account/UIRequestReviewPopup.h"

#include "engine/web/IUrlOpener.h"
#include "engine/web/UrlOpener.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Flow = UIAccountWithdrawPopup::Flow;

// Answers true without opening anything, so a test run starts no browser and the addresses can be
// looked at afterwards.
class RecordingOpener : public engine::IUrlOpener {
public:
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

class UIAccountPopupsTest : public PlayUITest {
protected:
    static constexpr const char* kWithdraw = "PlayCanvas/AccountWithdraw/Frame/Body";
    static constexpr const char* kPoll = "PlayCanvas/OpinionPoll/Frame/Body";
    static constexpr const char* kReview = "PlayCanvas/RequestReview/Frame/Body";

    void SetUp() override {
        PlayUITest::SetUp();
        LoadWithHub();
        ASSERT_TRUE(RunUntilPlaying());
        ClearStack();
        // Held statically by the engine, so it affects every request from here until TearDown
        // replaces it.
        engine::UrlOpener::SetOpener(opener);
    }
    // Taking the recorder out here keeps later tests in the process from writing to it.
    void TearDown() override {
        engine::UrlOpener::SetOpener(nullptr);
        PlayUITest::TearDown();
    }

    // Closes what play opened at start (the first visitor's notices).
    void ClearStack() {
        CloseTheStartsPanels();
        // A panel left over from the start would lie over the popups and upset the later checks
        // for 0 open panels.
        ASSERT_EQ(Hub().NumberOpenPanels(), 0);
    }

    static UIAccountWithdrawPopup& Withdraw() { return *Hub().accountWithdrawPopup.Get(); }
    static UIOpinionPollPopup& Poll() { return *Hub().opinionPollPopup.Get(); }
    static UIRequestReviewPopup& Review() { return *Hub().requestReviewPopup.Get(); }
    static std::string Path(const char* body, const char* child) { return std::string(body) + "/" + child; }

    // Matches a part of a line. Lines gather over the whole test, so a test that asks about one
    // round has to empty logLines first.
    bool Logged(const std::string& part) const { return !LinesWith({part}).empty(); }

    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
};

// What each step shows, in the order a player meets them; every listed widget is either shown or hidden.
TEST_F(UIAccountPopupsTest, EachWithdrawalStepShowsItsTextAndButtons) {
    struct Step {
        Flow flow;
        const char* textKey;
        // In the order of the visibility checks below: the input field, then the five buttons.
        bool input, cancel, serviceCenter, start, withdraw, end;
    };
    const std::vector<Step> steps = {
        {Flow::ServiceCenterNotification, "Popup/AccountWithdraw/Service", false, true, true, true, false, false},
        {Flow::InputText, "Popup/AccountWithdraw/InputText", true, true, false, false, true, false},
        {Flow::Bye, "Popup/AccountWithdraw/Bye", false, false, false, false, false, true},
    };
    Hub().OpenAccountWithdrawPopup({});
    for (const Step& step : steps) {
        // The first step is not set by hand, since opening the popup has to land on it by itself.
        if (step.flow != Flow::ServiceCenterNotification)
            Withdraw().SetFlow(step.flow);
        engine::Runtime::RunFrames(2);
        SCOPED_TRACE(step.textKey);
        EXPECT_EQ(Withdraw().CurrentFlow(), step.flow);
        const std::string shown = Withdraw().txtNotification.Get()->text();
        const std::string expected =
            Vantor::Localization::LocalizationData(Vantor::Localization::LocalizationTable::UI, step.textKey)
                .GetLocalizedString();
        // Only the beginning is compared, up to six bytes; in UTF-8 that is six Latin letters but
        // just two characters of three bytes each. A shorter text is compared whole.
        EXPECT_EQ(shown.substr(0, 6), expected.substr(0, 6));
        EXPECT_EQ(FindPath(Path(kWithdraw, "InputWithdraw"))->activeInHierarchy(), step.input);
        EXPECT_EQ(FindPath(Path(kWithdraw, "Cancel"))->activeInHierarchy(), step.cancel);
        EXPECT_EQ(FindPath(Path(kWithdraw, "ServiceCenter"))->activeInHierarchy(), step.serviceCenter);
        EXPECT_EQ(FindPath(Path(kWithdraw, "StartWithdraw"))->activeInHierarchy(), step.start);
        EXPECT_EQ(FindPath(Path(kWithdraw, "Withdraw"))->activeInHierarchy(), step.withdraw);
        EXPECT_EQ(FindPath(Path(kWithdraw, "EndWithdraw"))->activeInHierarchy(), step.end);
    }
}

// With the mouse: the notice, then the word step; the withdraw button changes nothing whatever was typed; cancel
// closes, and opening again starts at the notice with the typed text kept and the steps listed once.
TEST_F(UIAccountPopupsTest, TheWithdrawButtonChangesNothingAndReopeningStartsAtTheNotice) {
    Hub().OpenAccountWithdrawPopup({});
    // Being reachable and having finished opening are two things, so the test waits for both
    // before it clicks.
    ASSERT_TRUE(RunUntilReachable(Path(kWithdraw, "StartWithdraw")));
    RunTransition();
    ASSERT_TRUE(Click(Path(kWithdraw, "StartWithdraw")));
    ASSERT_TRUE(RunUntilReachable(Path(kWithdraw, "Withdraw")));
    EXPECT_EQ(Withdraw().CurrentFlow(), Flow::InputText);

    engine::InputField& field = *Withdraw().inputWithdraw.Get();
    const std::string word = Withdraw().withdrawWord.GetLocalizedString();
    // The right word, a wrong one and an empty field: IsWordTyped tells them apart, yet the button
    // leaves the step, the popup and itself as they were in all three rounds.
    for (const std::string& typed : {word, std::string("nope"), std::string()}) {
        SCOPED_TRACE(typed);
        field.SetText(typed);
        EXPECT_EQ(Withdraw().IsWordTyped(), typed == word);
        ASSERT_TRUE(Click(Path(kWithdraw, "Withdraw")));
        engine::Runtime::RunFrames(3);
        EXPECT_EQ(Withdraw().CurrentFlow(), Flow::InputText);
        EXPECT_TRUE(Withdraw().isActiveAndEnabled());
        EXPECT_TRUE(Reachable(Path(kWithdraw, "Withdraw")));
    }
    // The presses must not have led out of the play scene either, not even the one with the right
    // word.
    EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "PlayScene");

    // Differs from all three typed texts, so finding it after reopening shows that the field was
    // really kept.
    field.SetText("kept");
    ASSERT_TRUE(Click(Path(kWithdraw, "Cancel")));
    RunTransition();
    EXPECT_FALSE(Withdraw().isActiveAndEnabled());
    EXPECT_TRUE(Logged("PlayUIManager::OpenAccountWithdrawPopup: Closed."));

    Hub().OpenAccountWithdrawPopup({});
    engine::Runtime::RunFrames(2);
    EXPECT_EQ(Withdraw().CurrentFlow(), Flow::ServiceCenterNotification);
    // This is the second opening; steps added again at each one would make 8 instead of 4.
    EXPECT_EQ(Withdraw().FlowCount(), 4u);
    EXPECT_EQ(field.text(), "kept");
}

// The poll's answer and the review popup's button decide which popups close and whether the store page is asked for.
TEST_F(UIAccountPopupsTest, ThePollLeadsToTheReviewRequest) {
    struct Case {
        const char* name;
        bool positive;
        bool yesOnReview;
        bool pollStaysOpen;
        bool storeAsked;
    };
    // Yes on the review closes the poll too, whatever the poll's answer was, while no leaves it
    // open. The store page is asked for only when both answers are positive, which is the first
    // row alone.
    const std::vector<Case> cases = {
        {"enjoys, reviews", true, true, false, true},
        {"enjoys, later", true, false, true, false},
        {"does not enjoy, ok", false, true, false, false},
        {"does not enjoy, later", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case logs the store's address; left in the log, that line would make the other
        // three look as if they had asked as well.
        logLines.clear();
        Hub().OpenOpinionPopup({});
        ASSERT_TRUE(RunUntilReachable(Path(kPoll, c.positive ? "Yes" : "No")));
        RunTransition();
        ASSERT_TRUE(Click(Path(kPoll, c.positive ? "Yes" : "No")));
        ASSERT_TRUE(RunUntilReachable(Path(kReview, "Yes")));
        RunTransition();
        EXPECT_EQ(Review().IsPositive(), c.positive);
        EXPECT_EQ(FindPath(Path(kReview, "PositiveImage"))->activeInHierarchy(), c.positive);
        EXPECT_EQ(FindPath(Path(kReview, "NegativeImage"))->activeInHierarchy(), !c.positive);
        const auto comment = Vantor::Localization::LocalizationData(Vantor::Localization::LocalizationTable::UI,
                                                                    c.positive ? "Popup/RequestReview/Positive"
                                                                               : "Popup/RequestReview/Negative");
        // Picture and comment both follow the poll's answer, so the answer has to be handed on
        // when the review popup opens.
        EXPECT_EQ(Review().txtComment.Get()->text(), comment.GetLocalizedString());

        ASSERT_TRUE(Click(Path(kReview, c.yesOnReview ? "Yes" : "No")));
        RunTransition();
        EXPECT_FALSE(Review().isActiveAndEnabled());
        EXPECT_EQ(Poll().isActiveAndEnabled(), c.pollStaysOpen);
        // The store's own scheme has no handler here: the opener never gets it and the refusal is logged.
        EXPECT_TRUE(opener->opened.empty());
        EXPECT_EQ(Logged("market://details?id="), c.storeAsked);
        // Only the cases answered with no leave the poll up; it is closed by hand so that the
        // count of 0 below holds for all four.
        if (c.pollStaysOpen) {
            EXPECT_TRUE(Reachable(Path(kPoll, "Yes"))) << "the poll can be answered again";
            Poll().Close();
            RunTransition();
        }
        EXPECT_EQ(Hub().NumberOpenPanels(), 0);
    }
}

// The review popup's result reaches its opener: true only through its yes button.
TEST_F(UIAccountPopupsTest, TheReviewRequestHandsBackWhetherTheReviewWasChosen) {
    // Opened with false both times, so the difference in the result can only come from the button
    // pressed.
    for (const bool yes : {true, false}) {
        // Empty means that no result has arrived, which a plain false could not be told from.
        std::optional<bool> heard;
        Hub().OpenRequestReviewPopup(false, [&heard](const std::any& results) {
            // The pointer form of any_cast gives null for another type instead of throwing; heard
            // then stays empty and the has_value check fails the test.
            if (const auto* r = std::any_cast<UIRequestReviewPopup::Results>(&results))
                heard = r->isOpenReview;
        });
        ASSERT_TRUE(RunUntilReachable(Path(kReview, yes ? "Yes" : "No")));
        RunTransition();
        ASSERT_TRUE(Click(Path(kReview, yes ? "Yes" : "No")));
        RunTransition();
        ASSERT_TRUE(heard.has_value());
        EXPECT_EQ(*heard, yes);
    }
}

} // namespace
