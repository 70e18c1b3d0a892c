/*
 * Turns the login scene's state announcements into sign-ins on the device account. A state that
 * needs one starts the SignIn routine, which waits a frame, calls the account and passes the
 * answer to Finish; Finish stores the user and moves the scene on, or reports the failure. The
 * scene can change state in between, so the event handlers and the routine compare it again before
 * they act.
 */
#include "game/scenes/login/PlatformLoginService.h"

#include "game/data/AppDataManager.h"

#include "engine/core/GameObject.h"
#include "engine/events/ProcessReset.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"

#include <functional>
#include <utility>

PlatformLoginService* PlatformLoginService::Instance() {
    // The static's initialiser runs once, so the reset is registered on the first call and later
    // calls just read the handle.
    static const int resetId = engine::ProcessReset::Register([] { _instance.Reset(); });
    static_cast<void>(resetId);
    return _instance.Get();
}

void PlatformLoginService::Awake() {
    PlatformLoginService* current = Instance();
    // A second service leaves before it binds, so one scene state does not start two sign-ins.
    if (current != nullptr && current != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    _instance = this;
    BindWhileEnabled(LoginSceneMain::OnUpdateSceneState, [this](LoginSceneMain::State state) { OnSceneState(state); });
    BindWhileEnabled(LoginSceneMain::OnSelectProvider,
                     [this](const std::string& provider) { OnSelectProvider(provider); });
}

void PlatformLoginService::OnDestroy() {
    // A duplicate destroyed by Awake must not clear the handle that points to the first service.
    if (_instance.Get() == this)
        _instance.Reset();
}

void PlatformLoginService::OnSceneState(LoginSceneMain::State state) {
    LoginSceneMain* main = LoginSceneMain::Instance();
    // An announcement can arrive late: if the enter of one state already set the next, the first
    // announcement finds the scene in the later state and is dropped.
    if (main == nullptr || main->GetState() != state)
        return;
    switch (state) {
    case LoginSceneMain::State::InitializeGamebase:
        main->SetState(_account.HasKeptAccount() ? LoginSceneMain::State::TryAuthLogin
                                                 : LoginSceneMain::State::AuthLogin);
        break;
    case LoginSceneMain::State::TryAuthLogin:
    case LoginSceneMain::State::AuthLoggingIn:
    case LoginSceneMain::State::LinkProvider:
        StartRoutine(SignIn(state, main->TryProvider()));
        break;
    default:
        break;
    }
}

void PlatformLoginService::OnSelectProvider(const std::string& provider) {
    LoginSceneMain* main = LoginSceneMain::Instance();
    if (main != nullptr && main->GetState() == LoginSceneMain::State::AuthLogin)
        main->LoginProvider(provider);
}

engine::Routine PlatformLoginService::SignIn(LoginSceneMain::State state, std::string provider) {
    co_await engine::NextFrame{};
    LoginSceneMain* main = LoginSceneMain::Instance();
    // The scene moved on meanwhile (a duplicated notice, a new scene): nothing is signed in for it.
    if (main == nullptr || main->GetState() != state)
        co_return;
    // The callback below writes into this local by reference and Finish reads it straight after
    // the call, so the account has to answer before its call returns.
    Services::PlatformLogin::Result result;
    // Held as a std::function: a lambda's own type would live in the routine's frame, a type with no linkage.
    std::function<void(const Services::PlatformLogin::Result&)> keep =
        [&result](const Services::PlatformLogin::Result& answer) { result = answer; };
    if (state == LoginSceneMain::State::TryAuthLogin)
        _account.LoginWithKept(keep);
    else if (state == LoginSceneMain::State::AuthLoggingIn)
        _account.LoginProvider(provider, keep);
    else
        _account.LinkProvider(provider, keep);
    Finish(result);
}

void PlatformLoginService::Finish(const Services::PlatformLogin::Result& result) {
    LoginSceneMain* main = LoginSceneMain::Instance();
    if (main == nullptr)
        return;
    if (!result.success) {
        engine::Log::Warning(
            engine::Format("{0}::{1}: the platform login failed. code({2})", ClassName, "Finish", result.errorCode));
        main->SetPlatformLoginError(result.errorCode, result.errorMessage);
        return;
    }
    // Stored before EndAuth is entered, so that whatever this state starts can already read the
    // user.
    if (AppDataManager* data = AppDataManager::Instance()) {
        data->SetUserID(result.userId);
        data->SetGuest(result.isGuest);
    }
    main->SetState(LoginSceneMain::State::EndAuth);
}
