#pragma once

#include "scenes/PlaySceneFixture.h"

#include "game/dev/UIClicker.h"
#include "game/scenes/DialogueManager.h"
#include "game/ui/PlayUIBuilder.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UIObjectPath.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIRaycaster.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

// The play scene with its interface hub in place of the stand-in.
class PlayUITest : public PlaySceneTest {
protected:
    // A panel's animation lasts half a second; this is a little more.
    static constexpr int kTransitionFrames = 40;

    void LoadWithHub() {
        PlaySceneBuilder::Options options;
        options.closePanelsAtEndOfFrame = false;
        options.buildInterface = [] { PlayUIBuilder::Build(); };
        LoadPlayScene(options);
    }

    static PlayUIManager& Hub() { return *PlayUIManager::Instance(); }

    // The object at a path of names from a root of the loaded scenes ("PlayCanvas/Confirm/Box/OK"), active or not.
    static engine::GameObject* FindPath(std::string_view path) { return UIObjectPath::Find(path); }

    // Whether a click at the widget's screen centre would reach it: it exists, is shown, enabled, on screen and on top
    // there.
    static ::testing::AssertionResult Reachable(std::string_view path, engine::Vector2* centreOut = nullptr) {
        const UIClicker::Reach reach = UIClicker::Check(path);
        if (!reach)
            return ::testing::AssertionFailure() << reach.reason;
        if (centreOut != nullptr)
            *centreOut = reach.centre;
        return ::testing::AssertionSuccess();
    }

    static engine::Vector2 ScreenCentre(const engine::RectTransform& rect) { return UIClicker::ScreenCentre(rect); }

    // Whether `object` is `widget` or lies inside it.
    static bool Within(engine::GameObject* object, const engine::GameObject* widget) {
        return UIClicker::Within(object, widget);
    }

    // A mouse click at the widget's screen centre, routed by the event system as a player's would be. Fails, naming
    // the path, when the widget is missing, hidden, disabled, off screen or covered by another one.
    static ::testing::AssertionResult Click(std::string_view path) {
        if (const UIClicker::Reach reach = UIClicker::Click(path); !reach)
            return ::testing::AssertionFailure() << reach.reason;
        return ::testing::AssertionSuccess();
    }

    // Frames until the widget can be clicked (the scene's fade-in, a panel's opening), at most `maxFrames`.
    static ::testing::AssertionResult RunUntilReachable(std::string_view path, int maxFrames = kMaxFrames) {
        engine::Runtime::RunUntil([path] { return static_cast<bool>(Reachable(path)); }, maxFrames);
        return Reachable(path);
    }

    static void RunTransition() { engine::Runtime::RunFrames(kTransitionFrames); }

    // The start's panels (the first visitor's newspaper and card, the intro) closed as they come, so a case begins on
    // the bare main panel.
    static void CloseTheStartsPanels() {
        for (int round = 0; round < 10 && Hub().NumberOpenPanels() > 0; ++round) {
            RunTransition();
            Hub().CloseAll();
            RunTransition();
        }
    }

    // Plays the shown dialogue to its end as a player would: the next button, or the text window where the phase has
    // no next button, at most `maxClicks` times. Fails, naming what blocks, when a click cannot reach them.
    static ::testing::AssertionResult FinishDialogue(int maxClicks = 80) {
        for (int click = 0; click < maxClicks; ++click) {
            DialogueManager* dialogues = DialogueManager::Instance();
            if (dialogues == nullptr || !dialogues->IsOnDialogue())
                return ::testing::AssertionSuccess();
            const char* next = "PlayCanvas/DialogueOverlay/Buttons/Next";
            const char* window = "PlayCanvas/DialogueOverlay/Window";
            if (::testing::AssertionResult clicked = Click(Reachable(next) ? next : window); !clicked)
                return clicked;
        }
        return ::testing::AssertionFailure() << "the dialogue did not end in " << maxClicks << " clicks";
    }
};
