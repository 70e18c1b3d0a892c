#include "engine/EngineTestFixture.h"

#include "game/scenes/IPlayUIManager.h"
#include "game/scenes/PlayUIStandIn.h"
#include "game/scenes/UIADMusicianPopupTypes.h"

#include "engine/core/GameObject.h"
#include "engine/time/Runtime.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <any>
#include <functional>
#include <vector>

namespace {

class PlayUIStandInTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ui = engine::GameObject::Create("PlayUIManager")->AddComponent<PlayUIStandIn>();
        // One frame lets the new component start before a test uses it.
        engine::Runtime::Step();
    }

    PlayUIStandIn* ui = nullptr;
};

// How the dialogue manager walks a script through the overlay: each ended phase shows the next, and the last one
// closes it.
struct ScriptedDialogue {
    int phases = 3;
    int shown = 0;
    bool closed = false;

    void Play(IPlayUIManager& ui) {
        // Opening already shows the first phase, so the count starts at one.
        shown = 1;
        // The close callback is given only here, not with later updates, so the panel has to keep
        // it through every phase. The callbacks hold this object and the interface by address;
        // both must outlive the dialogue.
        ui.OpenDialogue(
            {}, [this, &ui] { Next(ui); }, [&ui] { ui.CloseDialogue(); }, [this](const std::any&) { closed = true; });
    }
    void Next(IPlayUIManager& ui) {
        // With three phases, the first two endings show phases 2 and 3, and the third ending
        // closes the overlay.
        if (shown == phases) {
            ui.CloseDialogue();
            return;
        }
        ++shown;
        ui.UpdateDialogue(
            {}, [this, &ui] { Next(ui); }, [&ui] { ui.CloseDialogue(); });
    }
};

TEST_F(PlayUIStandInTest, IsFoundAsTheScenesOneInterface) {
    EXPECT_EQ(IPlayUIManager::Instance(), static_cast<IPlayUIManager*>(ui));
    EXPECT_EQ(ui->MainPanel(), static_cast<IPlayMainPanel*>(ui));
}

TEST_F(PlayUIStandInTest, ARunEndsEachDialoguePhaseAtTheEndOfItsFrameUntilTheIntroIsOver) {
    ScriptedDialogue intro;
    intro.Play(*IPlayUIManager::Instance());
    EXPECT_TRUE(ui->IsOpen(PlayUIStandIn::DialoguePanel));
    // One phase ends per frame, so three phases fit well within ten frames.
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return intro.closed; }, 10));
    EXPECT_EQ(intro.shown, 3) << "every phase was shown";
    EXPECT_FALSE(ui->IsOpen(PlayUIStandIn::DialoguePanel));
}

TEST_F(PlayUIStandInTest, ARunClosesPanelsWithTheirNeutralResults) {
    std::vector<std::any> results;
    auto keep = [&results](const std::any& result) { results.push_back(result); };
    ui->OpenConfirm("Sell it?", "", "", "", keep);
    ui->OpenADMusicianPopup("Max", 3, keep);
    ui->OpenNotification("Hello", "", "", keep);
    engine::Runtime::Step();

    // The results arrive in closing order, the last opened panel first: notice, musician popup,
    // confirmation.
    ASSERT_EQ(results.size(), 3u);
    EXPECT_FALSE(results[0].has_value()) << "the notice closes with none";
    EXPECT_FALSE(std::any_cast<UIADMusicianPopupTypes::Results>(results[1]).isOpenAD);
    EXPECT_FALSE(std::any_cast<Vantor::UI::UIConfirmPanel::Results>(results[2]).isConfirm) << "a confirmation says no";
    EXPECT_TRUE(ui->OpenPanels().empty());
}

TEST_F(PlayUIStandInTest, TestsCloseEachPanelWithTheirOwnResultAndAnOpenPanelIgnoresASecondOpen) {
    ui->closeAtEndOfFrame = false;
    int calls = 0;
    bool confirmed = false;
    auto onClose = [&](const std::any& result) {
        ++calls;
        confirmed = std::any_cast<Vantor::UI::UIConfirmPanel::Results>(result).isConfirm;
    };
    ui->OpenConfirm("Sell it?", "", "", "", onClose);
    ui->OpenConfirm("Sell this too?", "", "", "", onClose);
    // With automatic closing on, the first of these frames would already have closed the panel.
    engine::Runtime::RunFrames(3);
    ASSERT_EQ(ui->OpenPanels().size(), 1u);
    EXPECT_EQ(ui->OpenPanels()[0].detail, "Sell it?");

    EXPECT_TRUE(ui->Close("Confirm", Vantor::UI::UIConfirmPanel::Results{true}));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(confirmed);
    // Nothing is open under that name any more, so closing reports false.
    EXPECT_FALSE(ui->Close("Confirm"));
    // The ignored second opening leaves no entry in the history.
    EXPECT_EQ(ui->History(), (std::vector<std::string>{"Confirm: Sell it?"}));
}

} // namespace
