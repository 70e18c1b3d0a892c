/*
 * Controls the download scene from start-up to the change of scene. A routine waits for
 * localisation, loads the data, sets the sound and enters LoadingData, which starts
 * DownloadManager's own state machine. This class then polls that manager until its loading steps
 * are over and moves to Downloading, where it waits for EndScene to be called. If the data fails
 * to load, a notice offers to run the same routine again.
 */
#include "game/scenes/download/DownloadSceneMain.h"

#include "game/data/AppDataAccess.h"
#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/StartUpFailure.h"
#include "game/scenes/download/DownloadManager.h"
#include "game/scenes/download/ui/DownloadUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/events/ProcessReset.h"
#include "engine/localization/Localization.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "vantor/Sound/MusicBox.h"
#include "vantor/Sound/SoundController.h"
#include "vantor/UI/UIConfirmPanel.h"
#include "vantor/Utility/UtilFunctions.h"

#include <any>
#include <utility>

const char* DownloadSceneMain::StateName(State state) {
    switch (state) {
    case State::Awake:
        return "Awake";
    case State::Start:
        return "Start";
    case State::LoadingData:
        return "LoadingData";
    case State::Downloading:
        return "Downloading";
    case State::Ending:
        return "Ending";
    }
    return "Unknown";
}

DownloadSceneMain* DownloadSceneMain::Instance() {
    // The static local registers the reset once, on the first call, so a process reset clears the
    // handle and no instance is carried over.
    static const int resetId = engine::ProcessReset::Register([] { _instance.Reset(); });
    static_cast<void>(resetId);
    return _instance.Get();
}

void DownloadSceneMain::Awake() {
    // A second instance destroys its own game object and returns before it has a state machine,
    // which is why Start and SetState test for one.
    DownloadSceneMain* current = Instance();
    if (current != nullptr && current != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    _instance = this;
    _fsm = std::make_unique<engine::StateMachine<State>>(*this);
    // Downloading only logs and has no update: DownloadManager ends it by calling EndScene once
    // the assets are there.
    _fsm->Enter(State::Awake, [this] { LogHandler("Awake_Enter"); })
        .Enter(State::Start, [this] { Start_Enter(); })
        .Enter(State::LoadingData, [this] { LoadingData_Enter(); })
        .Update(State::LoadingData, [this] { LoadingData_Update(); })
        .Enter(State::Downloading, [this] { LogHandler("Downloading_Enter"); })
        .Enter(State::Ending, [this] { Ending_Enter(); });
    _fsm->Initialize(State::Awake);
}

void DownloadSceneMain::Start() {
    if (!_fsm)
        return;
    BaseSceneMain::Start();
    SetState(State::Start);
}

void DownloadSceneMain::OnDestroy() {
    // Only the registered instance clears the handle; a destroyed duplicate must leave the first
    // one in place.
    if (_instance.Get() == this)
        _instance.Reset();
}

void DownloadSceneMain::SetState(State state) {
    if (!_fsm)
        return;
    _fsm->ChangeState(state);
    OnUpdateSceneState.Invoke(state);
}

void DownloadSceneMain::LogHandler(std::string_view handler) const {
    engine::Log::Info(engine::Format("{0}::{1}", ClassName, handler));
}

void DownloadSceneMain::Start_Enter() {
    StartRoutine(StartUpRoutine());
}

// The order matters: localisation, data, the failure check, volumes, music, and only then
// LoadingData.
engine::Routine DownloadSceneMain::StartUpRoutine() {
    LogHandler("Start_Enter");
    engine::WaitUntil localised{[] { return engine::Localization::IsInitialized(); }};
    co_await localised;
    AppDataManager* data = AppData();
    if (data != nullptr)
        data->Initialize();
    // The code below uses the data and its storages without testing them, so this check has to
    // catch every case in which they are absent, a null manager included.
    if (StartUpFailure::Of(data) != StartUpFailure::Cause::None) {
        ShowStartFailure(data);
        co_return;
    }
    if (auto* sound = Vantor::Sound::SoundController::Instance()) {
        const PreferencesStorage& preferences = data->Storages()->Preferences();
        // The stored volumes are applied before the music starts, so that it does not begin at
        // another loudness.
        sound->Initialize(preferences.GetVolume(PreferencesStorage::MixerGroup::BGM),
                          preferences.GetVolume(PreferencesStorage::MixerGroup::SFXMaster));
    }
    if (auto* musicBox = Vantor::Sound::MusicBox::Instance())
        musicBox->PlayBGM();
    LogHandler("Start_Enter");
    SetState(State::LoadingData);
}

// The state stays Start while the notice is open. A retry starts the routine directly instead of
// entering the state again, and may end up here once more.
void DownloadSceneMain::ShowStartFailure(const AppDataManager* data) {
    engine::Log::Error(engine::Format("{0}::{1}: {2}; the start stops at the notice.", ClassName, "Start_Enter",
                                      StartUpFailure::Describe(data)));
    DownloadUIManager* ui = DownloadUIManager::Instance();
    if (ui == nullptr)
        return;
    engine::Handle<DownloadSceneMain> self(this);
    ui->OpenConfirmWhenClosed(StartUpFailure::Notice(StartUpFailure::Of(data)), "", StartUpFailure::RetryText(),
                              StartUpFailure::QuitText(), [self](const std::any& results) {
                                  const auto* answer = std::any_cast<Vantor::UI::UIConfirmPanel::Results>(&results);
                                  DownloadSceneMain* main = self.Get();
                                  // Anything but a clear confirmation quits, a result of another
                                  // type included; a retry also needs this object to be alive
                                  // still.
                                  if (answer == nullptr || !answer->isConfirm)
                                      Vantor::Utility::UtilFunctions::Quit();
                                  else if (main != nullptr)
                                      main->StartRoutine(main->StartUpRoutine());
                              });
}

void DownloadSceneMain::LoadingData_Enter() {
    LogHandler("LoadingData_Enter");
    if (DownloadManager* manager = DownloadManager::Instance())
        manager->SetState(DownloadManager::State::BeginLoading);
}

void DownloadSceneMain::LoadingData_Update() {
    DownloadManager* manager = DownloadManager::Instance();
    // IsLoaded turns true when the manager leaves EndLoading for Downloading, so this scene's
    // Downloading begins along with the download, not after it.
    if (manager != nullptr && manager->IsLoaded())
        SetState(State::Downloading);
}

void DownloadSceneMain::EndScene(std::string nextSceneName) {
    // The name is stored before the state changes because Ending_Enter reads it.
    _nextSceneName = std::move(nextSceneName);
    SetState(State::Ending);
}

void DownloadSceneMain::Ending_Enter() {
    LogHandler("Ending_Enter");
    // A scene that cannot be loaded is only logged, with its name; the state remains Ending.
    if (!LoadScene(_nextSceneName))
        engine::Log::Error(
            engine::Format("{0}::{1}: the scene {2} could not be loaded.", ClassName, "Ending_Enter", _nextSceneName));
}
