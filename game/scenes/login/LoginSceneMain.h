#pragma once

#include "game/scenes/StateAnnouncer.h"

#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/fsm/StateMachine.h"
#include "engine/routine/Task.h"
#include "engine/time/DateTime.h"
#include "game/scenes/GameSceneMain.h"
#include "vantor/Localization/LocalizationData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class AppDataManager;

// The controller of the scene "LoginScene", one of the two scenes the game's own start begins with. It brings the
// application's services up, then either goes straight to "PlayScene" (the platform login switched off: the game
// plays from the preferences store alone) or hands over to the platform login, which signs the player in through a
// provider. After a sign-in it logs in to the game's server (signing up with a nickname when the server does not
// know the player), sends the language, synchronises the clock and replaces the storages with the server's copies,
// then loads "PlayScene". Every server failure offers a retry; a login taken over elsewhere ends in a notice that
// quits the game. A start whose data could not be loaded shows what failed and offers a retry or quitting.
class LoginSceneMain : public GameSceneMain {
public:
    enum class State : std::int32_t {
        None = 0,
        Awake = 1,
        Start = 2,
        InitializeSystem = 3,
        InitializeGamebase = 4,
        FailedInitialize = 5,
        RetryState = 6,
        TryAuthLogin = 7,
        AuthLogin = 8,
        AuthLoggingIn = 9,
        LinkProvider = 10,
        EndAuth = 11,
        GetAppStartingInfo = 12,
        Login = 13,
        MakeNickname = 14,
        SetPreference = 15,
        GetDataFromDB = 16,
        Ending = 17,
    };

    static constexpr std::string_view ClassName = "LoginSceneMain";
    // The fade-out before the next scene when the login took long enough.
    static constexpr float EndingFadeTime = 0.5f;

    // Raised after every change, in the order the changes were made (also for changes made inside another's enter).
    static inline engine::Event<State> OnUpdateSceneState;
    // The provider the player chose on the provider panel, for the platform login.
    static inline engine::Event<std::string> OnSelectProvider;

    // Authored: the login duration, in seconds, below which the final fade takes the elapsed time instead of 0.5 s.
    std::int64_t minAuthLoginTime = 0;
    // Authored: the button text of the retry popup.
    Vantor::Localization::LocalizationData localRetry{Vantor::Localization::LocalizationTable::UI, "Login/Retry"};

    static const char* StateName(State state);
    static LoginSceneMain* Instance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetState(State state);
    State GetState() const { return _fsm ? _fsm->Current() : State::None; }
    const std::string& NextSceneName() const { return _nextSceneName; }
    const std::string& TryProvider() const { return _tryProvider; }
    int ErrorCode() const { return _errorCode; }
    const std::string& ErrorMessage() const { return _errorMessage; }
    const engine::DateTime& StartAuthLoginTime() const { return _dtStartAuthLogin; }
    // The length of the last fade-out begun at Ending, in seconds.
    float EndingFadeDuration() const { return _endingFade; }

    void EndScene(std::string nextSceneName);
    void RetryPopup(const std::string& message, State retryState);
    void TryMakeNickName(const std::string& nickname, std::function<void(bool)> callback);
    // The provider panel's callback: it hands the choice to the platform login.
    void OnAuthLogin(const std::string& provider);
    void LoginProvider(std::string provider);
    void LinkProvider(std::string provider);
    // The platform login's failure: remembered, then FailedInitialize.
    void SetPlatformLoginError(int errorCode, std::string errorMessage);
    void OnDuplicatedUser();

private:
    void LogHandler(std::string_view handler) const;
    void Start_Update();
    void InitializeSystem_Enter();
    engine::Routine InitializeSystemRoutine();
    // The data could not be loaded: a notice naming what failed, whose answers are a retry and quitting.
    void ShowStartFailure(const AppDataManager* data);
    void InitializeGamebase_Enter();
    void FailedInitialize_Enter();
    void RetryState_Enter();
    engine::Routine RetryRoutine();
    void OpenWaitingFor(std::string_view handler);
    void CloseWaiting();
    void AuthLogin_Enter();
    void AuthLogin_Exit();
    void GetAppStartingInfo_Enter();
    engine::Routine GetAppStartingInfoRoutine();
    void Login_Enter();
    engine::Routine LoginRoutine();
    engine::Routine SignUpRoutine(std::string nickname, std::function<void(bool)> callback);
    void MakeNickname_Enter();
    void MakeNickname_Exit();
    void SetPreference_Enter();
    void GetDataFromDB_Enter();
    engine::Routine RetryPopupRoutine(std::string message);
    void Ending_Enter();
    void OnFadedOut();
    // The message of a request that brought no answer back.
    std::string NoAnswerMessage() const;
    std::string Credential() const;

    static inline engine::Handle<LoginSceneMain> _instance;
    std::unique_ptr<engine::StateMachine<State>> _fsm;
    StateAnnouncer<State> _announcer;
    State _retryState = State::None;
    std::string _nextSceneName;
    std::string _tryProvider;
    int _errorCode = 0;
    std::string _errorMessage;
    engine::DateTime _dtStartAuthLogin;
    float _endingFade = 0.0f;
};
