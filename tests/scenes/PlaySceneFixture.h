#pragma once

#include "engine/EngineTestFixture.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/PlaySceneBuilder.h"
#include "game/scenes/PlaySceneMain.h"
#include "game/scenes/PlayUIStandIn.h"
#include "game/tables/AppDefines.h"

#include "engine/core/ObjectRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/localization/Localization.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The play scene as the game builds it, on the shipped content and an in-memory preferences store. Every wait is
// bounded in frames.
class PlaySceneTest : public EngineTest {
protected:
    // Loading ends a few frames after the scene load; fades take a second of game time.
    static constexpr int kMaxFrames = 600;

    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::UseMemory();
        engine::Localization::Initialize();
        _states = PlaySceneMain::OnUpdateSceneState.Subscribe(
            [this](PlaySceneMain::State state) { states.push_back(state); });
    }

    // Registers the scene with panels that wait for the test (or closing at the end of the frame) and loads it.
    void LoadPlayScene(bool closePanelsAtEndOfFrame = false) {
        PlaySceneBuilder::Options options;
        options.closePanelsAtEndOfFrame = closePanelsAtEndOfFrame;
        LoadPlayScene(options);
    }
    void LoadPlayScene(const PlaySceneBuilder::Options& options) {
        PlaySceneBuilder::Register(options);
        ASSERT_TRUE(engine::SceneManager::LoadScene(AppDefines::SCENE_PLAY));
    }

    bool RunUntilPlaying() {
        return engine::Runtime::RunUntil(
            [] { return PlaySceneMain::Instance() != nullptr && PlaySceneMain::Instance()->IsOnPlaying(); },
            kMaxFrames);
    }

    // The scene after a reload: a new scene main, playing.
    bool RunUntilReloadedAndPlaying(const PlaySceneMain* old) {
        return engine::Runtime::RunUntil(
            [old] {
                PlaySceneMain* main = PlaySceneMain::Instance();
                return main != nullptr && main != old && main->IsOnPlaying();
            },
            kMaxFrames);
    }

    static PlaySceneMain& Main() { return *PlaySceneMain::Instance(); }
    static AppDataManager& Data() { return *AppDataManager::Instance(); }
    static PlayUIStandIn& UI() { return *engine::FindObjectOfType<PlayUIStandIn>(); }

    // Log lines (without their level) that contain any of the fragments, in order.
    std::vector<std::string> LinesWith(const std::vector<std::string>& fragments) const {
        std::vector<std::string> out;
        for (const std::string& line : logLines)
            for (const std::string& fragment : fragments)
                if (line.find(fragment) != std::string::npos) {
                    out.push_back(line.substr(line.find(": ") + 2));
                    break;
                }
        return out;
    }

    // The open panels without the newspapers of visitors unlocked at start.
    static std::vector<PlayUIStandIn::Opened> PanelsBesidesNewspaper() {
        std::vector<PlayUIStandIn::Opened> panels;
        for (const auto& opened : UI().OpenPanels())
            if (opened.panel != "Newspaper")
                panels.push_back(opened);
        return panels;
    }

    std::vector<PlaySceneMain::State> states;

private:
    engine::EventToken _states = 0;
};
