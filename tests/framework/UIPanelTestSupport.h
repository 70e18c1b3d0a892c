#pragma once

#include "engine/EngineTestFixture.h"
#include "engine/animation/AnimatorControllerAsset.h"
#include "engine/animation/AnimatorControllerRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/time/Runtime.h"
#include "engine/time/Time.h"
#include "vantor/UI/UIPanel.h"
#include "vantor/UI/WidgetFactory.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

// The engine fixture with a screen canvas, the panels' animation controller and a content folder of its own for
// localised texts.
class UIPanelTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _contentDir =
            std::filesystem::temp_directory_path() / ("petaltown-uipanel-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        Prepare();
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(_contentDir, ignored);
        EngineTest::TearDown();
    }

    // A fresh engine state for the next case of a table (the captured log goes on).
    void Restart() {
        engine::Runtime::ResetAll();
        logLines.clear();
        Prepare();
    }

    void Prepare() {
        // A controller with the one parameter the panels drive; its states do not matter to the panels.
        engine::AnimatorControllerRegistry::Register(
            "Panel", engine::AnimatorControllerAsset::Parse(
                         R"({"name":"Panel","parameters":[{"name":"Open","type":"Bool"}],
                             "layers":[{"name":"Base Layer","states":[{"name":"Closed"}]}]})",
                         "Panel"));
        canvas = Vantor::UI::WidgetFactory::CreateScreenCanvas("Canvas", 0);
    }

    // Loads English UI texts.
    void UseTexts(const std::map<std::string, std::string>& entries) {
        const auto folder = _contentDir / "localization" / "en";
        std::filesystem::create_directories(folder);
        std::string json = "{";
        for (const auto& [key, value] : entries)
            json += (json.size() > 1 ? "," : "") + ("\"" + key + "\":\"" + value + "\"");
        json += "}";
        std::ofstream(folder / "UI.json", std::ios::binary) << json;
        engine::Localization::Initialize(_contentDir.string());
        engine::Localization::SetSelectedLocale("en");
    }

    // Scaled game time in frames of 50 ms.
    static void Advance(double seconds) {
        engine::Runtime::RunFor(engine::Runtime::Seconds(seconds), engine::Runtime::Seconds(0.05));
    }

    enum class PanelState { Closed, Opening, Open, Closing };
    static const char* Name(PanelState state) {
        switch (state) {
        case PanelState::Closed:
            return "closed";
        case PanelState::Opening:
            return "opening";
        case PanelState::Open:
            return "open";
        case PanelState::Closing:
            return "closing";
        }
        return "?";
    }
    static PanelState StateOf(const Vantor::UI::UIPanel& panel) {
        if (!panel.gameObject().activeSelf())
            return PanelState::Closed;
        if (!panel.IsOnMoving())
            return PanelState::Open;
        const engine::Animator* animator = panel.animator.Get();
        return animator && animator->GetBool("Open") ? PanelState::Opening : PanelState::Closing;
    }

    engine::GameObject* canvas = nullptr;

private:
    std::filesystem::path _contentDir;
};
