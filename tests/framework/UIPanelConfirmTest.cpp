/*
 * Checks what a confirm box shows, plays and hands back when it is opened directly, without a
 * manager's stack around it. Each test builds a box, opens it with texts and a callback, and then
 * clicks or closes it. Clicks come after 0.6 s of game time, when the opening is over. The results
 * of a click reach the callback given to the open that was accepted, and the next accepted open
 * clears them.
 */
#include "UIPanelTestSupport.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SpawnBatch.h"
#include "vantor/Sound/MusicBox.h"
#include "vantor/UI/UIConfirmPanel.h"
#include "vantor/UI/UIConfirmPanelBuilder.h"

#include <any>
#include <string>
#include <vector>

using Vantor::UI::UIConfirmPanel;
using Vantor::UI::UIConfirmPanelBuilder;

namespace {

class ConfirmPanelTest : public UIPanelTest {
protected:
    UIConfirmPanel* Build(bool withTitle = true, bool withCancel = true) {
        // Loaded on every call, so that a box built after Restart has its default texts again.
        UseTexts({{"Popup/Title", "Notice"}, {"Popup/OK", "OK"}, {"Popup/Cancel", "Cancel"}});
        UIConfirmPanelBuilder::Options options;
        options.withTitle = withTitle;
        options.withCancel = withCancel;
        options.sfxOpen = engine::AudioClip::Create("SFX/Popup", 0.5f);
        return UIConfirmPanelBuilder::Build(canvas, options);
    }
    static std::string Shown(const engine::Handle<engine::Text>& label) { return label ? label->text() : "<none>"; }
};

TEST_F(ConfirmPanelTest, EmptyTextsShowTheLocalisedDefaults) {
    struct Case {
        const char* name;
        std::string title, confirm, cancel;
        std::string shownTitle, shownConfirm, shownCancel;
    };
    const std::vector<Case> cases = {
        {"all given", "Sell?", "Yes", "No", "Sell?", "Yes", "No"},
        {"all empty", "", "", "", "Notice", "OK", "Cancel"},
        {"only the title empty", "", "Yes", "No", "Notice", "Yes", "No"},
        {"only the confirm text empty", "Sell?", "", "No", "Sell?", "OK", "No"},
        {"only the cancel text empty", "Sell?", "Yes", "", "Sell?", "Yes", "Cancel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        UIConfirmPanel* box = Build();
        box->Open("Sell the shell?", c.title, c.confirm, c.cancel, nullptr);
        EXPECT_EQ(Shown(box->txtNotification), "Sell the shell?");
        EXPECT_EQ(Shown(box->txtTitle), c.shownTitle);
        EXPECT_EQ(Shown(box->txtConfirm), c.shownConfirm);
        EXPECT_EQ(Shown(box->txtCancel), c.shownCancel);
    }
}

TEST_F(ConfirmPanelTest, AMessageBoxWithoutTitleAndCancelShowsWhatItHas) {
    UIConfirmPanel* box = Build(false, false);
    ASSERT_FALSE(box->txtTitle);
    ASSERT_FALSE(box->btnCancel);
    // Texts for the two widgets that are not there must be passed over without harm, while the
    // empty confirm text still falls back to the localised "OK".
    box->Open("Saved.", "Ignored title", "", "Ignored cancel", nullptr);
    EXPECT_EQ(Shown(box->txtNotification), "Saved.");
    EXPECT_EQ(Shown(box->txtConfirm), "OK");
    EXPECT_TRUE(box->gameObject().activeSelf());
}

TEST_F(ConfirmPanelTest, AnEmptyNotificationOpensNothingAndNeverCallsBack) {
    UIConfirmPanel* box = Build();
    bool called = false;
    // An empty notification is refused before the box becomes active. The callback is not kept
    // either, so the later Close has nobody to call.
    box->Open("", "Title", "", "", [&called](const std::any&) { called = true; });
    Advance(1.0);
    EXPECT_FALSE(box->gameObject().activeSelf());
    box->Close();
    EXPECT_FALSE(called);
}

TEST_F(ConfirmPanelTest, EveryOpenPlaysItsSoundAndShowsItsTextsAlsoDuringTheOpeningAnimation) {
    engine::AudioSource* source = nullptr;
    {
        engine::SpawnBatch batch;
        engine::GameObject* root = engine::GameObject::Create("MusicBox");
        engine::GameObject* sfx = engine::GameObject::Create("SFX", root);
        source = sfx->AddComponent<engine::AudioSource>();
        // The sound object is handed over before the batch ends, so the music box is complete by
        // then.
        root->AddComponent<Vantor::Sound::MusicBox>()->goSfx = sfx;
    }
    UIConfirmPanel* box = Build();
    std::vector<std::string> calls;
    box->Open("First", "", "", "", [&calls](const std::any&) { calls.push_back("first"); });
    EXPECT_EQ(source->clip(), box->sfxOpen);

    // Emptying the source first means that only the second Open can put the clip back, so the next
    // check cannot pass on what the first one left.
    source->Stop();
    source->SetClip(nullptr);
    Advance(0.2);
    box->Open("Second", "Again", "", "", [&calls](const std::any&) { calls.push_back("second"); });
    EXPECT_EQ(source->clip(), box->sfxOpen) << "the sound plays although the open itself is ignored";
    EXPECT_EQ(Shown(box->txtNotification), "Second");
    EXPECT_EQ(Shown(box->txtTitle), "Again");

    // The first Open is now 0.8 s old, so the box takes the click. The second Open changed the
    // texts but not the callback, hence the single "first".
    Advance(0.6);
    box->btnOK->Click();
    EXPECT_EQ(calls, std::vector<std::string>{"first"}) << "the callback of the accepted open stays";
}

TEST_F(ConfirmPanelTest, ResultsAreClearedByTheNextOpen) {
    UIConfirmPanel* box = Build();
    std::vector<bool> answers;
    auto record = [&answers](const std::any& results) {
        // The cast by value throws if the box hands over anything but its Results, so a wrong or
        // empty content cannot pass as a refusal.
        answers.push_back(std::any_cast<UIConfirmPanel::Results>(results).isConfirm);
    };
    box->Open("One", "", "", "", record);
    Advance(0.6);
    box->btnOK->Click();
    Advance(0.6);
    box->Open("Two", "", "", "", record);
    // Checked right after Open and before any click: the confirmation from the first round must
    // not be readable as an answer to the second question.
    EXPECT_FALSE(box->CurrentResults().has_value());
    Advance(0.6);
    box->btnCancel->Click();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

} // namespace
