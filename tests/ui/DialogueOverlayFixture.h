/*
 * Brings the play scene to a quiet state, with no open panel, no running dialogue and an empty
 * log, then lets a test play dialogue phases of its own through the hub. A test describes a phase
 * with PhaseOptions, turns it into a Dialogue::Phase and hands it to the hub together with a Heard
 * that counts the callbacks. The remaining helpers read back the text and screen rectangles to
 * compare. Those that go through the hub need SetUp to have loaded the scene first.
 */
#pragma once

#include "ui/PlayUITestFixture.h"

#include "game/tables/TableContainer.h"
#include "game/ui/dialogue/UIDialogueOverlayPanel.h"

#include "engine/localization/Localization.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

// The play scene with its hub, the intro out of the way, and phases of our own played on the overlay.
class DialogueOverlayTest : public PlayUITest {
protected:
    static constexpr const char* kOverlay = "PlayCanvas/DialogueOverlay";
    static constexpr const char* kWindow = "PlayCanvas/DialogueOverlay/Window";
    static constexpr const char* kBackground = "PlayCanvas/DialogueOverlay/Background";
    static constexpr const char* kNext = "PlayCanvas/DialogueOverlay/Buttons/Next";
    static constexpr const char* kSkip = "PlayCanvas/DialogueOverlay/Buttons/Skip";

    void SetUp() override {
        PlayUITest::SetUp();
        LoadWithHub();
        ASSERT_TRUE(RunUntilPlaying());
        // The notices of the first visitor and the intro: closing the overlay ends the intro with it.
        CloseTheStartsPanels();
        // A fatal failure here in SetUp keeps the test body from running, so no test starts on top
        // of a leftover panel or dialogue.
        ASSERT_EQ(Hub().NumberOpenPanels(), 0);
        ASSERT_FALSE(DialogueManager::Instance()->IsOnDialogue());
        // Cleared last, so lines logged while loading and closing panels don't mix with the test's
        // own.
        logLines.clear();
    }

    // The defaults form a complete one-line phase, so a test sets only the fields it is about.
    struct PhaseOptions {
        Dialogue::ViewType view = Dialogue::ViewType::Basic;
        int lines = 1;
        bool backgroundClickable = true;
        bool dialogClickable = true;
        Dialogue::DialogPosition position = Dialogue::DialogPosition::Bottom;
        bool next = true;
        bool skip = true;
        std::string illustration{};
        std::string character = "character/guide/willow";
        Dialogue::Color tint{0.0f, 0.0f, 0.0f, 0.6f};
    };

    // A phase whose lines are the intro's first lines, so each shows a real text.
    static Dialogue::Phase MakePhase(const PhaseOptions& options) {
        Dialogue::Phase phase;
        phase.view.type = options.view;
        phase.view.spriteReference = options.illustration;
        phase.view.imageSize = {600.0f, 400.0f};
        phase.background.type = Dialogue::BackgroundType::Basic;
        phase.background.clickable = options.backgroundClickable;
        phase.background.backGroundColor = options.tint;
        phase.dialog.type = Dialogue::DialogType::Basic;
        phase.dialog.position = options.position;
        phase.dialog.clickable = options.dialogClickable;
        phase.dialog.character = options.character;
        // Keys count from 1: with lines = 2 the phase gets Dialogue/Event/1/1 and
        // Dialogue/Event/1/2; with 0 it has no text.
        for (int line = 1; line <= options.lines; ++line)
            phase.dialog.localContents.emplace_back(Vantor::Localization::LocalizationTable::Dialogue,
                                                    "Dialogue/Event/1/" + std::to_string(line));
        phase.button.isNextButtonOn = options.next;
        phase.button.isSkipButtonOn = options.skip;
        return phase;
    }

    // Builds the same 1-based key as MakePhase, so Line(2) is the expected text of a phase's
    // second line.
    static std::string Line(int line) {
        return engine::Localization::GetLocalizedString("Dialogue", "Dialogue/Event/1/" + std::to_string(line));
    }

    // What the overlay reported to its opener.
    struct Heard {
        int endPhases = 0;
        int skips = 0;
    };
    // The callbacks hold heard by reference, so it must outlive every call they can still receive.
    static void Play(const Dialogue::Phase& phase, Heard& heard) {
        Hub().OpenDialogue(
            phase, [&heard] { ++heard.endPhases; }, [&heard] { ++heard.skips; }, nullptr);
    }
    static void Show(const Dialogue::Phase& phase, Heard& heard) {
        Hub().UpdateDialogue(
            phase, [&heard] { ++heard.endPhases; }, [&heard] { ++heard.skips; });
    }

    static UIDialogueOverlayPanel& Overlay() { return *Hub().dialogue.Get(); }
    // Takes the first entry of the list, which must not be empty.
    static UIDialogueWindow& Window() { return *Overlay().windowList.front().uiWindow.Get(); }
    static std::string ShownText() { return Window().txtContent.Get()->text(); }

    // The widget's rectangle on the screen as (left, bottom, right, top).
    static std::vector<float> ScreenBox(std::string_view path) {
        // Corners 0 and 2 are diagonal opposites, enough for the whole box; the path must exist,
        // since the result is dereferenced unchecked.
        const auto corners = FindPath(path)->GetComponent<engine::RectTransform>()->GetScreenCorners();
        return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
    }

    void TearDown() override {
        Hub().CloseAll();
        PlayUITest::TearDown();
    }
};
