/*
 * Runs the login scene as a state machine: system set-up, platform login, start-up information,
 * server login, nickname or preferences, data fetch, then the fade-out and the load of the next
 * scene. Enter handlers do the work, either at once or in a routine that awaits an answer and then
 * calls SetState. The platform login steps up to EndAuth are driven by callers of SetState,
 * LoginProvider and LinkProvider. A step that can be retried stores its target in _retryState and
 * comes back through RetryState. Client-only play skips the server requests.
 */
#include "game/scenes/login/LoginSceneMain.h"

#include "game/data/AppDataAccess.h"
#include "game/data/AppDataManager.h"
#include "game/data/DBHandler.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/StartUpFailure.h"
#include "game/scenes/login/PlatformLoginService.h"
#include "game/scenes/login/ui/LoginUIManager.h"
#include "game/tables/AppDefines.h"
#include "game/tables/TableContainer.h"
#include "game/tables/shared/DBInitialInfo.h"
#include "vantor/Network/ServerResult.h"

#include "engine/core/GameObject.h"
#include "engine/events/ProcessReset.h"
#include "engine/json/Json.h"
#include "engine/json/JsonWriter.h"
#include "engine/localization/Localization.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "services/PlatformLogin.h"
#include "vantor/Network/APIConnector.h"
#include "vantor/Sound/MusicBox.h"
#include "vantor/Sound/SoundController.h"
#include "vantor/Time/TimeManager.h"
#include "vantor/UI/CommonUIManager.h"
#include "vantor/UI/Fader.h"
#include "vantor/UI/UILoadingPanel.h"
#include "vantor/Utility/UtilFunctions.h"

#include <any>
#include <optional>
#include <utility>

namespace {

using Vantor::Network::APIConnector;
using Vantor::Utility::UtilFunctions;

using Vantor::Network::kSuccess;
constexpr int kNotExistUser = 3;
using Vantor::Network::kDuplicatedSession;

// Missing data or settings count as false, so the server path is the default.
bool ClientOnly() {
    AppDataManager* data = AppData();
    return data != nullptr && data->Settings() != nullptr && data->Settings()->system.clientOnly;
}

// The callers then end without SetState or a retry popup, so a duplicated session stops the login
// in its current state.
void MarkDuplicated() {
    AppDataManager* data = AppData();
    if (data != nullptr && data->DBHandler() != nullptr)
        data->DBHandler()->SetDuplicatedUser();
}

std::string ErrorText(int code) {
    return "Error: " + std::to_string(code);
}

} // namespace

// The names serve the log lines. The switch has no default; a value outside the enumerators falls
// through to "Unknown".
const char* LoginSceneMain::StateName(State state) {
    switch (state) {
    case State::None:
        return "None";
    case State::Awake:
        return "Awake";
    case State::Start:
        return "Start";
    case State::InitializeSystem:
        return "InitializeSystem";
    case State::InitializeGamebase:
        return "InitializeGamebase";
    case State::FailedInitialize:
        return "FailedInitialize";
    case State::RetryState:
        return "RetryState";
    case State::TryAuthLogin:
        return "TryAuthLogin";
    case State::AuthLogin:
        return "AuthLogin";
    case State::AuthLoggingIn:
        return "AuthLoggingIn";
    case State::LinkProvider:
        return "LinkProvider";
    case State::EndAuth:
        return "EndAuth";
    case State::GetAppStartingInfo:
        return "GetAppStartingInfo";
    case State::Login:
        return "Login";
    case State::MakeNickname:
        return "MakeNickname";
    case State::SetPreference:
        return "SetPreference";
    case State::GetDataFromDB:
        return "GetDataFromDB";
    case State::Ending:
        return "Ending";
    }
    return "Unknown";
}

LoginSceneMain* LoginSceneMain::Instance() {
    // The static's initialiser registers the reset once, on the first call, however often Instance
    // is called. The cast only marks the variable as used.
    static const int resetId = engine::ProcessReset::Register([] { _instance.Reset(); });
    static_cast<void>(resetId);
    return _instance.Get();
}

// The first instance claims the handle and builds the state machine. A duplicate destroys its own
// object and returns before _fsm exists, which is why Start and SetState test _fsm first.
void LoginSceneMain::Awake() {
    LoginSceneMain* current = Instance();
    if (current != nullptr && current != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    _instance = this;
    BindWhileEnabled(::DBHandler::OnDuplicatedUser, [this] { OnDuplicatedUser(); });
    _fsm = std::make_unique<engine::StateMachine<State>>(*this);
    // States that wait for the platform login open the waiting panel on enter and close it on
    // exit, so whichever state follows, the panel is closed. Start, by contrast, only covers the
    // screen, and its first update moves on.
    _fsm->Enter(State::Awake, [this] { LogHandler("Awake_Enter"); })
        .Enter(State::Start,
               [this] {
                   if (auto* fader = Vantor::UI::Fader::Instance())
                       fader->Show(1.0f);
               })
        .Update(State::Start, [this] { Start_Update(); })
        .Exit(State::Start, [this] { LogHandler("Start_Exit"); })
        .Enter(State::InitializeSystem, [this] { InitializeSystem_Enter(); })
        .Exit(State::InitializeSystem, [this] { LogHandler("InitializeSystem_Exit"); })
        .Enter(State::InitializeGamebase, [this] { InitializeGamebase_Enter(); })
        .Enter(State::FailedInitialize, [this] { FailedInitialize_Enter(); })
        .Enter(State::RetryState, [this] { RetryState_Enter(); })
        .Enter(State::TryAuthLogin, [this] { OpenWaitingFor("TryAuthLogin_Enter"); })
        .Exit(State::TryAuthLogin, [this] { CloseWaiting(); })
        .Enter(State::AuthLogin, [this] { AuthLogin_Enter(); })
        .Exit(State::AuthLogin, [this] { AuthLogin_Exit(); })
        .Enter(State::AuthLoggingIn, [this] { OpenWaitingFor("AuthLoggingIn_Enter"); })
        .Exit(State::AuthLoggingIn, [this] { CloseWaiting(); })
        .Enter(State::LinkProvider, [this] { OpenWaitingFor("LinkProvider_Enter"); })
        .Exit(State::LinkProvider, [this] { CloseWaiting(); })
        .Enter(State::EndAuth, [this] { SetState(State::GetAppStartingInfo); })
        .Enter(State::GetAppStartingInfo, [this] { GetAppStartingInfo_Enter(); })
        .Enter(State::Login, [this] { Login_Enter(); })
        .Enter(State::MakeNickname, [this] { MakeNickname_Enter(); })
        .Exit(State::MakeNickname, [this] { MakeNickname_Exit(); })
        .Enter(State::SetPreference, [this] { SetPreference_Enter(); })
        .Enter(State::GetDataFromDB, [this] { GetDataFromDB_Enter(); })
        .Enter(State::Ending, [this] { Ending_Enter(); });
    // Comes after the registrations, so the handlers are in place before the machine takes its
    // first state.
    _fsm->Initialize(State::Awake);
}

void LoginSceneMain::Start() {
    if (!_fsm)
        return;
    BaseSceneMain::Start();
    SetState(State::Start);
}

void LoginSceneMain::OnDestroy() {
    // A destroyed duplicate must not clear the handle of the instance that is still running.
    if (_instance.Get() == this)
        _instance.Reset();
}

// The way to change state in this class: it logs the step and hands the change to the announcer
// together with OnUpdateSceneState, so listeners can follow the login. Calling ChangeState
// directly would bypass both.
void LoginSceneMain::SetState(State state) {
    if (!_fsm)
        return;
    // Logged before the change, while GetState() still names the state being left.
    engine::Log::Info(
        engine::Format("{0}::{1} {2} -> {3}", ClassName, "SetState", StateName(GetState()), StateName(state)));
    _announcer.Set(
        state, [this, state] { _fsm->ChangeState(state); }, OnUpdateSceneState);
}

void LoginSceneMain::LogHandler(std::string_view handler) const {
    engine::Log::Info(engine::Format("{0}::{1}", ClassName, handler));
}

void LoginSceneMain::Start_Update() {
    SetState(State::InitializeSystem);
}

void LoginSceneMain::InitializeSystem_Enter() {
    StartRoutine(InitializeSystemRoutine());
}

// Brings the system up in a fixed order: localisation, app data, loading panel, clock, sound and
// music, then InitializeGamebase. A failed start or a disabled platform login leaves early, before
// the loading panel is opened.
engine::Routine LoginSceneMain::InitializeSystemRoutine() {
    engine::Log::Info(
        engine::Format("{0}::{1}: LocalizationSettings InitializationOperation", ClassName, "InitializeSystem_Enter"));
    // Localisation comes first because the failure notice below already needs localised text.
    engine::WaitUntil localised{[] { return engine::Localization::IsInitialized(); }};
    co_await localised;

    // A retry after a failed start enters this state again, so Initialize can be called more than
    // once in a run.
    AppDataManager* data = AppData();
    if (data != nullptr)
        data->Initialize();
    if (StartUpFailure::Of(data) != StartUpFailure::Cause::None) {
        ShowStartFailure(data);
        co_return;
    }
    // From here data, its settings and its storages are used without null tests; that relies on
    // the check above having ended the routine for any such failure.
    const bool disabled = data->Settings()->system.disableGamebase.disabled;
    engine::Log::Info(engine::Format("{0}::{1}: DisableGamebase({2})", ClassName, "InitializeSystem_Enter", disabled));
    if (disabled) {
        // The clock, the sound and the fade-in are the play scene's.
        _nextSceneName = std::string(AppDefines::SCENE_PLAY);
        SetState(State::Ending);
        co_return;
    }

    engine::Log::Info(engine::Format("{0}::{1}: OpenLoading", ClassName, "InitializeSystem_Enter"));
    if (auto* common = CommonUIManager::Instance())
        common->OpenLoading();
    // Lets a frame pass after the loading panel is opened and before the fade-in and the
    // initialisation start.
    co_await engine::NextFrame{};
    engine::Log::Info(engine::Format("{0}::{1}: FadeIn", ClassName, "InitializeSystem_Enter"));
    if (auto* fader = Vantor::UI::Fader::Instance())
        fader->FadeIn(1.0f, nullptr);
    engine::Log::Info(engine::Format("{0}::{1}: TimeManager Initialize", ClassName, "InitializeSystem_Enter"));
    if (auto* clock = Vantor::TimeUtility::TimeManager::Instance())
        clock->Initialize();
    if (auto* sound = Vantor::Sound::SoundController::Instance()) {
        // The saved volumes are applied before PlayBGM below, so the music starts at the player's
        // own level.
        const PreferencesStorage& preferences = data->Storages()->Preferences();
        sound->Initialize(preferences.GetVolume(PreferencesStorage::MixerGroup::BGM),
                          preferences.GetVolume(PreferencesStorage::MixerGroup::SFXMaster));
    }
    if (auto* musicBox = Vantor::Sound::MusicBox::Instance())
        musicBox->PlayBGM();
    engine::Log::Info(engine::Format("{0}::{1}: CloseLoading", ClassName, "InitializeSystem_Enter"));
    if (CommonUIManager* common = CommonUIManager::Instance()) {
        // A panel ignores a close while it is still opening: the close waits for the end of its opening.
        engine::Handle<UILoadingPanel> panel = common->loading;
        // A panel that no longer exists counts as opened, otherwise the routine would wait for
        // ever.
        engine::WaitUntil opened{[panel] { return panel.Get() == nullptr || !panel.Get()->IsOnMoving(); }};
        co_await opened;
        // Looked up again because the manager may have gone during the wait.
        if (CommonUIManager* current = CommonUIManager::Instance())
            current->CloseLoading();
    }
    SetState(State::InitializeGamebase);
}

// Shows why the start failed and offers retry or quit. It accepts a null data, which is itself
// passed on to StartUpFailure to be described. Without a login interface there is only the log
// line.
void LoginSceneMain::ShowStartFailure(const AppDataManager* data) {
    engine::Log::Error(engine::Format("{0}::{1}: {2}; the start stops at the notice.", ClassName,
                                      "InitializeSystem_Enter", StartUpFailure::Describe(data)));
    // The notice is the login screen's, which the fader covers until now.
    if (auto* fader = Vantor::UI::Fader::Instance())
        fader->FadeIn(1.0f, nullptr);
    LoginUIManager* ui = LoginUIManager::Instance();
    if (ui == nullptr)
        return;
    // The callback holds a handle instead of this, since the panel may answer after the scene main
    // is gone.
    engine::Handle<LoginSceneMain> self(this);
    ui->OpenConfirmWhenClosed(StartUpFailure::Notice(StartUpFailure::Of(data)), "", localRetry.GetLocalizedString(),
                              StartUpFailure::QuitText(), [self](const std::any& results) {
                                  const auto* answer = std::any_cast<Vantor::UI::UIConfirmPanel::Results>(&results);
                                  LoginSceneMain* main = self.Get();
                                  // An answer of another type, or none, counts as a refusal and
                                  // quits. This is tested before main, so quitting works even when
                                  // the scene main no longer exists.
                                  if (answer == nullptr || !answer->isConfirm) {
                                      UtilFunctions::Quit();
                                  } else if (main != nullptr) {
                                      // The target must be stored before RetryState is entered,
                                      // because RetryRoutine reads it from there.
                                      main->_retryState = State::InitializeSystem;
                                      main->SetState(State::RetryState);
                                  }
                              });
}

// Notes the time at which the platform login starts; Ending_Enter measures the login duration from
// it. The handler sets no next state, so the machine stays here until a caller of SetState moves
// it on.
void LoginSceneMain::InitializeGamebase_Enter() {
    LogHandler("InitializeGamebase_Enter");
    engine::Log::Warning(engine::Format("{0}::{1} - {2}", ClassName, "InitializeGamebase_Enter",
                                        Vantor::TimeUtility::TimeManager::CurrentTimeStamp_Sec()));
    _dtStartAuthLogin = engine::DateTime::Now();
}

// Shows the code and message stored by SetPlatformLoginError. The notice has no retry: closing it
// quits the application.
void LoginSceneMain::FailedInitialize_Enter() {
    LogHandler("FailedInitialize_Enter");
    AppDataManager* data = AppData();
    LoginUIManager* ui = LoginUIManager::Instance();
    if (ui == nullptr || data == nullptr || data->Tables() == nullptr)
        return;
    ui->OpenNotification(data->Tables()->LocalData().GamebaseUnknownError(_errorCode, _errorMessage), "", "",
                         [](const std::any&) { UtilFunctions::Quit(); });
}

void LoginSceneMain::RetryState_Enter() {
    StartRoutine(RetryRoutine());
}

// Enters the stored state one frame after RetryState. The detour means that a failed state is left
// and entered afresh, so its enter handler runs again: a Login without an answer goes Login,
// RetryState, Login.
engine::Routine LoginSceneMain::RetryRoutine() {
    engine::Log::Info(
        engine::Format("{0}::{1}: Retry {2} State", ClassName, "RetryState_Enter", StateName(_retryState)));
    co_await engine::NextFrame{};
    SetState(_retryState);
}

// Each state that uses this on enter has CloseWaiting as its exit handler; keep the two together
// when adding a state. The request routines open and close the panel themselves.
void LoginSceneMain::OpenWaitingFor(std::string_view handler) {
    LogHandler(handler);
    if (auto* common = CommonUIManager::Instance())
        common->OpenWaiting();
}

void LoginSceneMain::CloseWaiting() {
    if (auto* common = CommonUIManager::Instance())
        common->CloseWaiting();
}

// Opens the choice of login providers. The choice comes back through OnAuthLogin, and leaving the
// state closes the panel.
void LoginSceneMain::AuthLogin_Enter() {
    LogHandler("AuthLogin_Enter");
    if (LoginUIManager* ui = LoginUIManager::Instance()) {
        engine::Handle<LoginSceneMain> self(this);
        ui->OpenAuthLogin([self](const std::string& provider) {
            if (LoginSceneMain* main = self.Get())
                main->OnAuthLogin(provider);
        });
    }
}

void LoginSceneMain::AuthLogin_Exit() {
    LogHandler("AuthLogin_Exit");
    if (LoginUIManager* ui = LoginUIManager::Instance())
        ui->CloseAuthLogin();
}

// Only passes the choice to the listeners and changes no state; the attempt begins when
// LoginProvider or LinkProvider is called.
void LoginSceneMain::OnAuthLogin(const std::string& provider) {
    OnSelectProvider.Invoke(provider);
}

void LoginSceneMain::LoginProvider(std::string provider) {
    // Stored before the state change, so whoever reacts to the new state already finds the
    // provider. LinkProvider keeps the same order.
    _tryProvider = std::move(provider);
    SetState(State::AuthLoggingIn);
}

void LoginSceneMain::LinkProvider(std::string provider) {
    _tryProvider = std::move(provider);
    SetState(State::LinkProvider);
}

// The error is stored first because FailedInitialize_Enter reads both fields when the state is
// entered.
void LoginSceneMain::SetPlatformLoginError(int errorCode, std::string errorMessage) {
    _errorCode = errorCode;
    _errorMessage = std::move(errorMessage);
    SetState(State::FailedInitialize);
}

// The fixed English text is the fallback for when the tables that hold the localised message are
// not there.
std::string LoginSceneMain::NoAnswerMessage() const {
    AppDataManager* data = AppData();
    return data != nullptr && data->Tables() != nullptr ? data->Tables()->LocalData().NetworkFailed()
                                                        : std::string("Error: no answer");
}

// An empty string stands for having no login service; the login and sign-up requests are still
// sent with it.
std::string LoginSceneMain::Credential() const {
    PlatformLoginService* service = PlatformLoginService::Instance();
    return service != nullptr ? service->Account().Credential() : std::string();
}

void LoginSceneMain::GetAppStartingInfo_Enter() {
    LogHandler("GetAppStartingInfo_Enter");
    // Play without the server sends nothing: the start-up information keeps its defaults.
    if (ClientOnly()) {
        SetState(State::Login);
        return;
    }
    StartRoutine(GetAppStartingInfoRoutine());
}

// Fetches the start-up information and goes on to Login. Missing, empty or unreadable data does
// not stop the login: only a missing answer, a duplicated session or an error code does.
engine::Routine LoginSceneMain::GetAppStartingInfoRoutine() {
    if (auto* common = CommonUIManager::Instance())
        common->OpenWaiting();
    // Stays empty when there is no connector, which then takes the same path as a request that got
    // no answer.
    std::optional<Vantor::Network::InitialInfoAns> answer;
    if (APIConnector* connector = APIConnector::Instance()) {
        engine::Task<std::optional<Vantor::Network::InitialInfoAns>> request = connector->GetInitialInfoReq();
        answer = co_await request;
    }
    // Closed before the answer is examined, so every path below leaves the waiting panel closed.
    CloseWaiting();
    if (!answer) {
        RetryPopup(NoAnswerMessage(), State::GetAppStartingInfo);
        co_return;
    }
    if (answer->code == kDuplicatedSession) {
        MarkDuplicated();
        co_return;
    }
    if (answer->code != kSuccess) {
        // The retry goes on to the login; the start-up information keeps what it had.
        RetryPopup(ErrorText(answer->code), State::Login);
        co_return;
    }
    // Null data becomes an empty text, which the next test skips. Other data is written back to
    // text because FromJson reads the record from a string.
    const std::string text = answer->data.is_null() ? std::string() : engine::JsonWriter::Write(answer->data);
    if (!UtilFunctions::IsNullOrEmptyJson(text)) {
        engine::JsonResult<DBInitialInfo> record = engine::Json::FromJson<DBInitialInfo>(text);
        if (record.ok()) {
            if (AppDataManager* data = AppData())
                data->SetAppStartInformation(record.value);
        } else {
            engine::Log::Warning(engine::Format("{0}::{1}: the start-up information could not be read; it is left "
                                                "as it was.",
                                                ClassName, "GetAppStartingInfo_Enter"));
        }
    }
    SetState(State::Login);
}

// Without the server the stored nickname decides: an empty one, as on a first run, leads to
// MakeNickname, any other straight to the play scene. With the server, LoginRoutine asks for the
// account.
void LoginSceneMain::Login_Enter() {
    LogHandler("Login_Enter");
    if (ClientOnly()) {
        AppDataManager* data = AppData();
        if (data != nullptr && data->Storages() != nullptr && data->Storages()->User().Nickname().empty()) {
            SetState(State::MakeNickname);
        } else {
            _nextSceneName = std::string(AppDefines::SCENE_PLAY);
            SetState(State::Ending);
        }
        return;
    }
    StartRoutine(LoginRoutine());
}

// Logs in to the server and picks the next state from the answer's code: a known user goes on to
// the preferences, an unknown one to the nickname, a duplicated session stops, and other codes
// offer a retry.
engine::Routine LoginSceneMain::LoginRoutine() {
    if (auto* common = CommonUIManager::Instance())
        common->OpenWaiting();
    std::optional<Vantor::Network::LoginAns> answer;
    APIConnector* connector = APIConnector::Instance();
    AppDataManager* data = AppData();
    if (connector != nullptr && data != nullptr) {
        engine::Task<std::optional<Vantor::Network::LoginAns>> request = connector->LoginReq(
            data->UserID(), Services::PlatformLogin::DeviceModel(), Services::PlatformLogin::DeviceId(),
            Services::PlatformLogin::OperatingSystem(), Credential());
        answer = co_await request;
    }
    CloseWaiting();
    // Fetched again after the wait; the pointer taken before it may no longer be valid.
    data = AppData();
    if (!answer) {
        RetryPopup(NoAnswerMessage(), State::Login);
        co_return;
    }
    switch (answer->code) {
    case kSuccess:
        if (data != nullptr)
            data->SetServerLogined(true);
        SetState(State::SetPreference);
        break;
    // An unknown user also counts as logged in to the server; what is still missing is the
    // sign-up, which follows the choice of a nickname.
    case kNotExistUser:
        if (data != nullptr)
            data->SetServerLogined(true);
        SetState(State::MakeNickname);
        break;
    case kDuplicatedSession:
        MarkDuplicated();
        break;
    default:
        RetryPopup(ErrorText(answer->code), State::Login);
        break;
    }
}

// The panel is opened without a close callback. The state is left through TryMakeNickName or the
// routine it starts, and the exit handler closes the panel.
void LoginSceneMain::MakeNickname_Enter() {
    LogHandler("MakeNickname_Enter");
    if (LoginUIManager* ui = LoginUIManager::Instance())
        ui->OpenMakeNickname(nullptr);
}

void LoginSceneMain::MakeNickname_Exit() {
    LogHandler("MakeNickname_Exit");
    if (LoginUIManager* ui = LoginUIManager::Instance())
        ui->CloseMakeNickname();
}

// Takes the nickname chosen by the player. Client-only play stores it and ends the scene at once;
// otherwise the server must accept it first. The callback is not used for success, which shows as
// a change of state.
void LoginSceneMain::TryMakeNickName(const std::string& nickname, std::function<void(bool)> callback) {
    LogHandler("TryMakeNickName");
    AppDataManager* data = AppData();
    if (data == nullptr || data->Storages() == nullptr)
        return;
    if (ClientOnly()) {
        data->Storages()->User().SetNickName(nickname);
        _nextSceneName = std::string(AppDefines::SCENE_PLAY);
        SetState(State::Ending);
        return;
    }
    StartRoutine(SignUpRoutine(nickname, std::move(callback)));
}

// The nickname and the callback are taken by value because the routine goes on after its caller
// has returned.
engine::Routine LoginSceneMain::SignUpRoutine(std::string nickname, std::function<void(bool)> callback) {
    if (auto* common = CommonUIManager::Instance())
        common->OpenWaiting();
    std::optional<Vantor::Network::SignUpAns> answer;
    APIConnector* connector = APIConnector::Instance();
    AppDataManager* data = AppData();
    if (connector != nullptr && data != nullptr) {
        engine::Task<std::optional<Vantor::Network::SignUpAns>> request = connector->SignUpReq(
            data->UserID(), nickname, Services::PlatformLogin::DeviceModel(), Services::PlatformLogin::DeviceId(),
            Services::PlatformLogin::OperatingSystem(), Credential());
        answer = co_await request;
    }
    CloseWaiting();
    data = AppData();
    if (!answer) {
        // Nothing came back, so nothing was refused: the panel opens afresh after the retry.
        RetryPopup(NoAnswerMessage(), State::MakeNickname);
        co_return;
    }
    if (answer->code == kSuccess) {
        if (data != nullptr && data->Storages() != nullptr) {
            data->Storages()->User().SetNickName(nickname);
            // Saved (and so uploaded) at once: the fetch that follows replaces the storages with the server's
            // copies, which would otherwise not hold the new nickname yet.
            data->Save(false);
        }
        SetState(State::SetPreference);
    } else if (answer->code == kDuplicatedSession) {
        MarkDuplicated();
    } else {
        engine::Log::Warning(
            engine::Format("{0}::{1} 가입 실패. serverCode: {2}", ClassName, "TryMakeNickName", answer->code));
        // Reports the refusal and keeps the state MakeNickname, so the player can try another name
        // in the same panel.
        if (callback)
            callback(false);
    }
}

// Sends the stored language to the server when everything needed is there, and moves on in any
// case without looking at a result.
void LoginSceneMain::SetPreference_Enter() {
    LogHandler("SetPreference_Enter");
    AppDataManager* data = AppData();
    APIConnector* connector = APIConnector::Instance();
    if (data != nullptr && data->Storages() != nullptr && connector != nullptr)
        connector->UpdatePreference(data->Storages()->Preferences().LanguageCode());
    SetState(State::GetDataFromDB);
}

// Fetches the player's data once the clock is synchronised, then ends the scene. Both steps answer
// through callbacks, so each one looks up the scene main and the data again and gives up when
// either is gone.
void LoginSceneMain::GetDataFromDB_Enter() {
    LogHandler("GetDataFromDB_Enter");
    engine::Handle<LoginSceneMain> self(this);
    // The time passed in is not used: the synchronisation only decides when the fetch starts.
    // Without a time manager the fetch runs at once.
    auto fetch = [self](engine::DateTime) {
        LoginSceneMain* main = self.Get();
        AppDataManager* data = AppData();
        if (main == nullptr || data == nullptr)
            return;
        if (auto* common = CommonUIManager::Instance())
            common->OpenWaiting();
        data->GetDataFromDB(data->UserID(), [self](bool success) {
            // Closed before the tests below, so the waiting panel does not stay open when the
            // scene main has gone.
            if (auto* common = CommonUIManager::Instance())
                common->CloseWaiting();
            LoginSceneMain* main = self.Get();
            AppDataManager* data = AppData();
            if (main == nullptr || data == nullptr)
                return;
            if (success) {
                main->EndScene(std::string(AppDefines::SCENE_PLAY));
            } else if (data->DBHandler() == nullptr || !data->DBHandler()->IsDuplicated()) {
                main->RetryPopup(data->Tables() != nullptr ? data->Tables()->LocalData().GetDBDataFailed()
                                                           : std::string("Error"),
                                 State::GetDataFromDB);
            }
        });
    };
    if (auto* clock = Vantor::TimeUtility::TimeManager::Instance())
        clock->SyncDateTime(fetch);
    else
        fetch(engine::DateTime::Now());
}

void LoginSceneMain::EndScene(std::string nextSceneName) {
    _nextSceneName = std::move(nextSceneName);
    SetState(State::Ending);
}

// The target is stored at once but read only after the player answers the popup, so a later call
// replaces the target of an earlier one.
void LoginSceneMain::RetryPopup(const std::string& message, State retryState) {
    _retryState = retryState;
    StartRoutine(RetryPopupRoutine(message));
}

engine::Routine LoginSceneMain::RetryPopupRoutine(std::string message) {
    // A retry that fails at once finds the last popup still closing, and an open of it would be ignored, leaving
    // the scene waiting for good: the popup opens once the last one has gone.
    LoginUIManager* ui = LoginUIManager::Instance();
    if (ui == nullptr)
        co_return;
    engine::Handle<Vantor::UI::UIConfirmPanel> panel = ui->notification;
    // Waits until the panel's object is inactive or destroyed, and does not wait at all when it
    // already is.
    engine::WaitUntil closed{[panel] { return panel.Get() == nullptr || !panel.Get()->gameObject().activeSelf(); }};
    co_await closed;
    // The interface may have been destroyed during the wait, so it is looked up again.
    ui = LoginUIManager::Instance();
    if (ui == nullptr)
        co_return;
    engine::Handle<LoginSceneMain> self(this);
    ui->OpenNotification(message, "", localRetry.GetLocalizedString(), [self](const std::any&) {
        if (LoginSceneMain* main = self.Get())
            main->SetState(State::RetryState);
    });
}

// Fades out and then loads _nextSceneName, which must be set before this state is entered.
void LoginSceneMain::Ending_Enter() {
    LogHandler("Ending_Enter");
    AppDataManager* data = AppData();
    // The round is put back to 0 only when the play scene comes next.
    if (data != nullptr && _nextSceneName == AppDefines::SCENE_PLAY)
        data->SetPlaySceneRound(0);
    const double elapsed = (engine::DateTime::Now() - _dtStartAuthLogin).TotalSeconds();
    float fadeTime = EndingFadeTime;
    // A quick login gets a fade as long as the login itself took. With the default minimum of 2
    // seconds, a login of 1.2 seconds fades for 1.2, while one of 5 seconds uses EndingFadeTime. A
    // clock set back in between gives a negative time, which becomes 0.
    if (elapsed < static_cast<double>(minAuthLoginTime)) {
        fadeTime = static_cast<float>(elapsed < 0.0 ? 0.0 : elapsed);
        engine::Log::Warning(engine::Format("{0}::{1}: fadeTime - {2}", ClassName, "Ending_Enter", fadeTime));
    }
    _endingFade = fadeTime;
    auto* fader = Vantor::UI::Fader::Instance();
    // Without a fader nothing would call back, so the scene change is made directly.
    if (fader == nullptr) {
        OnFadedOut();
        return;
    }
    engine::Handle<LoginSceneMain> self(this);
    fader->FadeOut(fadeTime, [self] {
        if (LoginSceneMain* main = self.Get())
            main->OnFadedOut();
    });
}

void LoginSceneMain::OnFadedOut() {
    // Keeps the screen fully covered while the scenes change.
    if (auto* fader = Vantor::UI::Fader::Instance())
        fader->Show(1.0f);
    if (!LoadScene(_nextSceneName))
        engine::Log::Error(
            engine::Format("{0}::{1}: the scene {2} could not be loaded.", ClassName, "Ending_Enter", _nextSceneName));
}

// Bound in Awake while the component is enabled, so it can come in any state. The notice offers no
// retry and quits when it is closed.
void LoginSceneMain::OnDuplicatedUser() {
    AppDataManager* data = AppData();
    LoginUIManager* ui = LoginUIManager::Instance();
    if (ui == nullptr || data == nullptr || data->Tables() == nullptr)
        return;
    ui->OpenNotification(data->Tables()->LocalData().DuplicatedUser(), "", "",
                         [](const std::any&) { UtilFunctions::Quit(); });
}
