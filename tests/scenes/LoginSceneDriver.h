#pragma once

#include "game/data/AppDataManager.h"
#include "game/data/settings/AppSettingContainer.h"
#include "game/scenes/login/LoginSceneBuilder.h"
#include "game/scenes/login/LoginSceneMain.h"
#include "game/scenes/login/ui/LoginUIManager.h"
#include "game/scenes/login/ui/UIAuthLoginPanel.h"
#include "game/scenes/login/ui/UIMappingPopup.h"
#include "game/scenes/login/ui/UINicknamePanel.h"
#include "game/tables/AppDefines.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/events/Event.h"
#include "engine/localization/Localization.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Runtime.h"
#include "engine/time/WallClock.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// Drives the login scene as the game builds it, on the shipped content and an in-memory preferences store, with a
// device clock the test moves and a marker standing in for the play scene. Every wait is bounded in frames; with
// `pace` each frame also sleeps a little, so that a server process gets to answer.
class LoginSceneDriver {
public:
    using State = LoginSceneMain::State;
    static constexpr int kMaxFrames = 3000;

    // `freshPreferences`: a new in-memory preferences store; otherwise the one the test prepared.
    explicit LoginSceneDriver(bool freshPreferences = true) {
        if (freshPreferences)
            engine::PlayerPrefs::UseMemory();
        engine::Localization::Initialize();
        engine::WallClock::SetSource([this] { return now; });
        _states = engine::Subscription(LoginSceneMain::OnUpdateSceneState, [this](State state) {
            states.push_back(state);
            if (onState)
                onState(state);
        });
        // The play scene itself is not under test here: a marker stands for it.
        engine::SceneManager::Register(std::string(AppDefines::SCENE_PLAY),
                                       [](engine::Scene&) { engine::GameObject::Create("PlaySceneMarker"); });
    }

    // Builds the data manager with the settings as the test wants them, then loads the login scene.
    void Load(const std::function<void(AppSettingContainer&)>& adjust, std::int64_t minAuthLoginTime = 0) {
        if (adjust)
            AppDataManager::CreateFromContent(adjust);
        LoginSceneBuilder::Register(LoginSceneBuilder::Options{minAuthLoginTime});
        ASSERT_TRUE(engine::SceneManager::LoadScene(AppDefines::SCENE_LOGIN));
    }
    // The platform login on, nothing sent to any server.
    void LoadOffline(std::int64_t minAuthLoginTime = 0) {
        Load(
            [](AppSettingContainer& settings) {
                settings.system.disableGamebase.disabled = false;
                settings.system.clientOnly = true;
            },
            minAuthLoginTime);
    }

    bool Frame() const {
        engine::Runtime::Step();
        if (pace)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = kMaxFrames) const {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }
    bool RunUntilState(State state) const {
        return RunUntil([state] { return Main() != nullptr && Main()->GetState() == state; });
    }
    bool RunUntilPlayScene() const {
        return RunUntil([] { return engine::SceneManager::ActiveScene().Name() == AppDefines::SCENE_PLAY; });
    }
    // Until the panel is open and done opening (a moving panel ignores a close).
    bool RunUntilOpen(const Vantor::UI::UIPanel* panel) const {
        return RunUntil([panel] { return panel->isActiveAndEnabled() && !panel->IsOnMoving(); });
    }
    bool RunUntilClosed(const Vantor::UI::UIPanel* panel) const {
        return RunUntil([panel] { return !panel->gameObject().activeSelf(); });
    }

    static LoginSceneMain* Main() { return LoginSceneMain::Instance(); }
    static LoginUIManager& UI() { return *LoginUIManager::Instance(); }
    static UINicknamePanel& Nickname() { return *UI().nickname.Get(); }
    static UIAuthLoginPanel& Providers() { return *UI().ahtuLogin.Get(); }
    static Vantor::UI::UIConfirmPanel& Notification() { return *UI().notification.Get(); }
    static Vantor::UI::UIConfirmPanel& Confirm() { return *UI().confirm.Get(); }
    static std::string NotificationText() { return Notification().txtNotification.Get()->text(); }
    static AppDataManager& Data() { return *AppDataManager::Instance(); }

    // Types a name into the nickname panel as the player does, ends the edit, and presses the button when it is on.
    void TypeNickname(const std::string& name) const {
        engine::InputField* input = Nickname().inputNickname.Get();
        input->ActivateInputField();
        input->InsertText(name);
        input->Submit();
        engine::Button* button = Nickname().btn.Get();
        if (button->IsInteractable())
            button->onClick.Invoke();
    }

    bool Visited(State state) const {
        for (State s : states)
            if (s == state)
                return true;
        return false;
    }

    std::vector<State> states;
    std::function<void(State)> onState;
    engine::WallClock::TimePoint now = std::chrono::system_clock::now();
    bool pace = false;

private:
    engine::Subscription _states;
};
