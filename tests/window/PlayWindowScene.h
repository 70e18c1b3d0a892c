#pragma once

#include "game/scenes/PlaySceneBuilder.h"
#include "game/scenes/PlaySceneMain.h"
#include "game/scenes/VisitorManager.h"
#include "game/tables/AppDefines.h"
#include "game/ui/PlayUIBuilder.h"
#include "game/ui/PlayUIManager.h"

#include "engine/time/Runtime.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

// The play scene of the screenshot tests: a new player's world with the real interface hub, in the open window.
// Call through ASSERT_NO_FATAL_FAILURE.
class PlayWindowScene {
public:
    // Registers the play scene with the hub, its panels left open at the end of a frame as in the game.
    static void RegisterWithHub() {
        PlaySceneBuilder::Options options;
        options.closePanelsAtEndOfFrame = false;
        options.buildInterface = [] { PlayUIBuilder::Build(); };
        PlaySceneBuilder::Register(options);
    }

    // Closes every panel that is open (the start's notices and popups), waiting out their animations.
    static void CloseOpenPanels() {
        PlayUIManager& hub = *PlayUIManager::Instance();
        for (int round = 0; round < 10 && hub.NumberOpenPanels() > 0; ++round) {
            engine::Runtime::RunFrames(40);
            hub.CloseAll();
            engine::Runtime::RunFrames(40);
        }
        ASSERT_EQ(hub.NumberOpenPanels(), 0);
    }

    // Loads the scene and plays until the start's panels can be closed: no automatic buyers, nothing open.
    static void Start() {
        RegisterWithHub();
        ASSERT_TRUE(engine::SceneManager::LoadScene(AppDefines::SCENE_PLAY));
        ASSERT_TRUE(engine::Runtime::RunUntil(
            [] { return PlaySceneMain::Instance() != nullptr && PlaySceneMain::Instance()->IsOnPlaying(); }, 600));
        VisitorManager::Instance()->StopAutoCallCoroutine();
        CloseOpenPanels();
    }
};
