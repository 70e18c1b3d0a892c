/*
 * Drives the play scene through a state machine, from loading to play and on to the next scene.
 * Start waits for localization and initializes the data, LoadingData passes straight on to
 * LoadingObjects, and that state waits for the object pool and initializes the managers as it is
 * left. Playing opens the interface and then the damaged-save notice, the intro dialogue or the
 * daily bonus. Visits, coming home and leaving store what comes next and enter Ending, which fades
 * out, saves, applies the visit mode and loads the scene. Most collaborators are looked up at the
 * moment of use and their step is skipped when they are absent.
 */
#include "game/scenes/PlaySceneMain.h"

#include "game/data/AppDataAccess.h"
#include "game/data/AppDataManager.h"
#include "game/data/DBHandler.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/AnimalManager.h"
#include "game/scenes/CumulativeParameters.h"
#include "game/scenes/DeliveryManager.h"
#include "game/scenes/DialogueManager.h"
#include "game/scenes/DropItemManager.h"
#include "game/scenes/FishingManager.h"
#include "game/scenes/IPlayUIManager.h"
#include "game/scenes/InGameNotificationManager.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/scenes/MailHandler.h"
#include "game/scenes/PlayCameraController.h"
#include "game/scenes/QuestManager.h"
#include "game/scenes/SocialHandler.h"
#include "game/scenes/StaffItemManager.h"
#include "game/scenes/StartUpFailure.h"
#include "game/scenes/VisitorManager.h"
#include "game/scenes/world/WorldManager.h"
#include "game/tables/AppDefines.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/events/ProcessReset.h"
#include "engine/localization/Localization.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/routine/Waits.h"
#include "vantor/Camera/OrthograpicCameraFit.h"
#include "vantor/Input/InputController.h"
#include "vantor/ObjectPool/ObjectPool.h"
#include "vantor/Sound/MusicBox.h"
#include "vantor/Sound/SoundController.h"
#include "vantor/Time/TimeManager.h"
#include "vantor/UI/CommonUIManager.h"
#include "vantor/UI/Fader.h"
#include "vantor/UI/UILoadingPanel.h"
#include "vantor/Utility/UtilFunctions.h"

#include <any>
#include <utility>

PlaySceneMain* PlaySceneMain::Instance() {
    // The static local registers the reset once, on the first call. Awake calls Instance() before
    // it sets the handle, so the reset is registered before there is anything to clear.
    static const int resetId = engine::ProcessReset::Register([] { _instance.Reset(); });
    static_cast<void>(resetId);
    return _instance.Get();
}

void PlaySceneMain::Awake() {
    PlaySceneMain* current = Instance();
    // A duplicate returns before its state machine is made, which is why Start and SetState test
    // _fsm for null.
    if (current != nullptr && current != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    _instance = this;
    BindWhileEnabled(::DBHandler::OnDuplicatedUser, [this] { OnDuplicatedUser(); });
    _fsm = std::make_unique<engine::StateMachine<State>>(*this);
    // Start's enter handler is a routine, so its lambda has to return it to the machine.
    // LoadingData needs no update handler because its enter handler asks for the next state
    // itself.
    _fsm->Enter(State::Awake, [this] { LogHandler("Awake_Enter"); })
        .Enter(State::Start, [this] { return Start_Enter(); })
        .Update(State::Start, [this] { Start_Update(); })
        .Exit(State::Start, [this] { Start_Exit(); })
        .Enter(State::LoadingData, [this] { LoadingData_Enter(); })
        .Enter(State::LoadingObjects, [this] { LoadingObjects_Enter(); })
        .Update(State::LoadingObjects, [this] { LoadingObjects_Update(); })
        .Exit(State::LoadingObjects, [this] { LoadingObjects_Exit(); })
        .Enter(State::Playing, [this] { Playing_Enter(); })
        .Enter(State::Ending, [this] { Ending_Enter(); });
    // Awake is entered through Initialize and not through SetState, so OnUpdateSceneState is not
    // raised for it.
    _fsm->Initialize(State::Awake);
}

void PlaySceneMain::Start() {
    if (!_fsm)
        return;
    BaseSceneMain::Start();
    SetState(State::Start);
}

void PlaySceneMain::OnDestroy() {
    // A destroyed duplicate must not clear the handle of the live instance.
    if (_instance.Get() == this)
        _instance.Reset();
}

// State handlers call this too: LoadingData_Enter asks for LoadingObjects before it has returned,
// so code added here must bear being called from inside a handler.
void PlaySceneMain::SetState(State state) {
    if (!_fsm)
        return;
    _fsm->ChangeState(state);
    OnUpdateSceneState.Invoke(state);
}

void PlaySceneMain::LogHandler(std::string_view handler) const {
    engine::Log::Info(engine::Format("{0}::{1}", ClassName, handler));
}

// Prepares data, clock, sound and music in that order while the fader covers the scene. It never
// changes the state itself: Start_Update does that once the data manager reports ready, so after a
// failure the scene stays in Start.
engine::Routine PlaySceneMain::Start_Enter() {
    if (auto* fader = Vantor::UI::Fader::Instance())
        fader->Show(1.0f);
    co_await engine::NextFrame{};
    // There is no time limit: the start stays here, under the fader, until localization is ready.
    engine::WaitUntil localised{[] { return engine::Localization::IsInitialized(); }};
    co_await localised;

    AppDataManager* data = AppData();
    if (data != nullptr)
        data->Initialize();
    // One test covers both a missing data manager and one whose Initialize did not succeed.
    if (data == nullptr || !data->IsInitialized()) {
        ShowStartFailure(data);
        co_return;
    }
    if (auto* clock = Vantor::TimeUtility::TimeManager::Instance())
        clock->Initialize();
    if (auto* sound = Vantor::Sound::SoundController::Instance()) {
        // Half volume is the fallback for a data manager without storages; otherwise the player's
        // saved volumes replace both values.
        float bgm = 0.5f;
        float sfx = 0.5f;
        if (data->Storages() != nullptr) {
            const PreferencesStorage& preferences = data->Storages()->Preferences();
            bgm = preferences.GetVolume(PreferencesStorage::MixerGroup::BGM);
            sfx = preferences.GetVolume(PreferencesStorage::MixerGroup::SFXMaster);
        }
        sound->Initialize(bgm, sfx);
    }
    // Music starts only after the sound controller has been given its volumes.
    if (auto* musicBox = Vantor::Sound::MusicBox::Instance())
        musicBox->PlayBGM();
}

// The data pointer may be null, which is how Start_Enter reports that there is no data manager at
// all.
void PlaySceneMain::ShowStartFailure(const AppDataManager* data) {
    engine::Log::Error(engine::Format("{0}::{1}: {2}; the start stops at the notice.", ClassName, "Start_Enter",
                                      StartUpFailure::Describe(data)));
    // The fader stays opaque: behind it lies a world that never loaded.
    Vantor::UI::UIConfirmPanel* notice = startFailedNotice.Get();
    if (notice == nullptr)
        return;
    // The callback ignores its argument, so whatever answer the panel passes, the game quits.
    notice->Open(StartUpFailure::Notice(StartUpFailure::Of(data)), "", StartUpFailure::QuitText(), "",
                 [](const std::any&) { Vantor::Utility::UtilFunctions::Quit(); });
}

void PlaySceneMain::Start_Update() {
    LogHandler("Start_Update");
    AppDataManager* data = AppData();
    if (data == nullptr || !data->IsInitialized())
        return;
    // Counted just before the state changes, so each load of the scene adds one. A count of 0
    // becomes 1 on the first load, the value TellDamagedSave tests for, and a visit afterwards
    // makes it 2.
    data->SetPlaySceneRound(data->PlaySceneRound() + 1);
    SetState(State::LoadingData);
}

void PlaySceneMain::Start_Exit() {
    LogHandler("Start_Exit");
}

void PlaySceneMain::LoadingData_Enter() {
    LogHandler("LoadingData_Enter");
    // The loading panel is opened before the fader clears, so that it is the panel, and not a
    // half-built world, that comes into view.
    if (auto* common = CommonUIManager::Instance())
        common->OpenLoading();
    if (auto* fader = Vantor::UI::Fader::Instance())
        fader->FadeIn(FadeTime, nullptr);
    if (auto* parameters = CumulativeParameters::Instance())
        parameters->Initialize();
    // The change does not wait for the fade: FadeIn gets no callback, and loading goes on while it
    // runs.
    SetState(State::LoadingObjects);
}

// Starts the loading work; LoadingObjects_Update then watches the pool for its end. Managers that
// need the loaded objects are initialized later, in LoadingObjects_Exit.
void PlaySceneMain::LoadingObjects_Enter() {
    LogHandler("LoadingObjects_Enter");
    if (auto* spawner = LoadedObjectManager::Instance())
        spawner->Preload();
    if (auto* world = WorldManager::Instance())
        world->Load();
    if (auto* quests = QuestManager::Instance())
        quests->Load();
    if (auto* fit = Vantor::CameraUtility::OrthograpicCameraFit::Instance())
        fit->Fit(engine::Camera::Main(), Vantor::CameraUtility::OrthograpicCameraFit::FitType::Entire,
                 AppDefines::CAMERA_FIT_HORIZONTAL, AppDefines::CAMERA_FIT_VERTICAL);
    if (auto* badges = InGameNotificationManager::Instance())
        badges->Initialize();
    if (IPlayUIManager* ui = IPlayUIManager::Instance())
        ui->Preload();
}

void PlaySceneMain::LoadingObjects_Update() {
    auto* pool = Vantor::ObjectPool::ObjectPool::Instance();
    // Asked again on each update until the pool has loaded everything; a scene without a pool goes
    // on to Playing at once.
    if (pool == nullptr || pool->IsLoadedAll())
        SetState(State::Playing);
}

// Initializes the managers once loading is over and before Playing opens the main interface. The
// work is tied to leaving the state, not to reaching Playing, so an Ending requested during
// loading runs it too.
void PlaySceneMain::LoadingObjects_Exit() {
    if (auto* animals = AnimalManager::Instance())
        animals->Initialize();
    if (auto* staffItems = StaffItemManager::Instance())
        staffItems->Initialize();
    if (auto* deliveries = DeliveryManager::Instance())
        deliveries->Initialize();
    // The world's first tick comes inside this call, before the visitor manager refills the flower shop's queue.
    if (auto* world = WorldManager::Instance())
        world->Initialize(Managed::AreaCode::FlowerShop);
    if (auto* visitors = VisitorManager::Instance())
        visitors->Initialize();
    if (auto* drops = DropItemManager::Instance())
        drops->Initialize();
    if (auto* fishing = FishingManager::Instance())
        fishing->Initialize();
    if (auto* social = SocialHandler::Instance())
        social->Initialize();
    if (auto* mail = MailHandler::Instance())
        mail->Initialize();
    // Until it has a camera the touch input ignores every touch.
    if (auto* input = InputController::Instance()) {
        PlayCameraController* playCamera = PlayCameraController::Instance();
        input->SetCamera(playCamera != nullptr ? playCamera->CurrentCamera() : engine::Camera::Main());
    }
    // Started and not waited for, so play can begin while the loading panel is still finishing its
    // opening.
    StartRoutine(CloseLoadingRoutine());
}

engine::Routine PlaySceneMain::CloseLoadingRoutine() {
    CommonUIManager* common = CommonUIManager::Instance();
    if (common == nullptr)
        co_return;
    // A panel ignores a close while it is still opening, and a quick load ends before the loading panel has opened:
    // the close waits for the end of its opening (one transition at most).
    engine::Handle<UILoadingPanel> panel = common->loading;
    // The handle is resolved again on each check, so a panel destroyed in the meantime ends the
    // wait instead of being read.
    engine::WaitUntil opened{[panel] { return panel.Get() == nullptr || !panel.Get()->IsOnMoving(); }};
    co_await opened;
    // Looked up afresh, because the manager found before the wait may be gone by now.
    if (CommonUIManager* current = CommonUIManager::Instance())
        current->CloseLoading();
}

void PlaySceneMain::Playing_Enter() {
    AppDataManager* data = AppData();
    // A login already taken over elsewhere gets only the notice: autosave is not begun and the
    // main interface is not opened.
    if (data != nullptr && data->DBHandler() != nullptr && data->DBHandler()->IsDuplicated()) {
        HandleDuplicatedUser();
        return;
    }
    if (data != nullptr)
        data->BeginAutoSave();
    IPlayUIManager* ui = IPlayUIManager::Instance();
    if (ui != nullptr)
        ui->OpenMain();
    // The step below may run much later, when the player closes a notice, so it holds a handle and
    // gives up if the scene main is gone.
    engine::Handle<PlaySceneMain> self(this);
    const auto begin = [self] {
        PlaySceneMain* main = self.Get();
        AppDataManager* data = AppData();
        if (main == nullptr)
            return;
        // On the first play scene the intro dialogue takes precedence: if it starts, the daily
        // bonus is not offered here. If it does not start, or this is a later play scene, the
        // bonus is tried.
        if (data != nullptr && data->IsFirstPlayScene())
            if (auto* dialogues = DialogueManager::Instance())
                if (dialogues->TryDialogue(Dialogue::Code::Intro))
                    return;
        main->TryOpenDailyBonus();
    };
    // The step runs by one path only: true means the notice has taken it and calls it on closing,
    // false means it must be run here.
    if (!TellDamagedSave(begin))
        begin();
}

// Returns true only when the notice was opened and `then` handed to it. Every other case returns
// false, also when there is no interface, so the caller can carry on by itself.
bool PlaySceneMain::TellDamagedSave(std::function<void()> then) {
    AppDataManager* data = AppData();
    IPlayUIManager* ui = IPlayUIManager::Instance();
    // A reload of the scene (a visit, coming home) is not the start of play.
    if (ui == nullptr || data == nullptr || data->PlaySceneRound() != 1 ||
        !engine::PlayerPrefs::LastOpenReport().recovered)
        return false;
    ui->OpenNotification(localSaveDamaged.GetLocalizedString(true), "", "", [then](const std::any&) {
        if (then)
            then();
    });
    return true;
}

void PlaySceneMain::Ending_Enter() {
    LogHandler("Ending_Enter");
    engine::Handle<PlaySceneMain> self(this);
    auto* fader = Vantor::UI::Fader::Instance();
    // Without a fader the same ending runs at once, so the scene change does not depend on a fade.
    if (fader == nullptr) {
        OnFadedOut();
        return;
    }
    fader->FadeOut(FadeTime, [self] {
        if (PlaySceneMain* main = self.Get())
            main->OnFadedOut();
    });
}

void PlaySceneMain::OnFadedOut() {
    // Keeps the screen fully covered while the next scene is loaded.
    if (auto* fader = Vantor::UI::Fader::Instance())
        fader->Show(1.0f);
    if (AppDataManager* data = AppData()) {
        // Saved while the old visit mode still holds: a visit writes the player's own records, never the friend's.
        data->Save(false);
        // EndScene leaves _nextVisitMode alone, so this is false unless SwitchVisitMode has set it
        // to true in this scene.
        data->SetVisitMode(_nextVisitMode);
    }
    if (!LoadScene(_nextSceneName))
        engine::Log::Error(
            engine::Format("{0}::{1}: the scene {2} could not be loaded.", ClassName, "OnFadedOut", _nextSceneName));
}

void PlaySceneMain::EndScene(std::string nextSceneName) {
    _nextSceneName = std::move(nextSceneName);
    SetState(State::Ending);
}

// The host user id is passed on at once, but the visit mode only waits in _nextVisitMode until
// OnFadedOut. The scene being left thus keeps its own mode through the fade and the save.
void PlaySceneMain::SwitchVisitMode(bool visitMode, std::string hostUserId) {
    _nextVisitMode = visitMode;
    if (AppDataManager* data = AppData())
        data->SetHostUserID(std::move(hostUserId));
    _nextSceneName = std::string(AppDefines::SCENE_PLAY);
    SetState(State::Ending);
}

void PlaySceneMain::GoHome() {
    SwitchVisitMode(false, "");
}

void PlaySceneMain::VisitOther(std::string otherID) {
    AppDataManager* data = AppData();
    if (data == nullptr)
        return;
    // Without a server session, or with an empty id, nothing is fetched and the visit starts from
    // the start-up host records.
    if (!data->IsServerLogined() || otherID.empty()) {
        // No fetch replaces the friend's copies here, so an earlier friend's data is put back to the start-up host
        // records first, as the database handler does before every friend load.
        if (StorageContainer* storages = data->Storages()) {
            storages->HostUser().Clear();
            storages->HostWorld().Clear();
            storages->HostFacility().Clear();
            storages->HostStaff().Clear();
        }
        // Saves before the fade begins; OnFadedOut saves once more, still under the old visit
        // mode.
        data->Save(false);
        SwitchVisitMode(true, std::move(otherID));
        return;
    }
    if (auto* common = CommonUIManager::Instance())
        common->OpenWaiting();
    engine::Handle<PlaySceneMain> self(this);
    // The reply may come after this call has returned, so the id is captured by value and the
    // scene main as a handle.
    data->GetHostDataFromDB(otherID, [self, otherID](bool success) {
        // The waiting panel is closed before the checks below, so it does not stay open when the
        // scene main has gone.
        if (auto* common = CommonUIManager::Instance())
            common->CloseWaiting();
        PlaySceneMain* main = self.Get();
        AppDataManager* data = AppData();
        if (main == nullptr || data == nullptr)
            return;
        // Only a successful fetch leaves the scene. A duplicated login gets its own notice, which
        // quits, and any other failure leaves the player in the current world with a message.
        if (success) {
            data->Save(false);
            main->SwitchVisitMode(true, otherID);
        } else if (data->DBHandler() != nullptr && data->DBHandler()->IsDuplicated()) {
            main->HandleDuplicatedUser();
        } else if (IPlayUIManager* ui = IPlayUIManager::Instance()) {
            ui->OpenNotification(main->localVisitDataFailed.GetLocalizedString(true), "", "", nullptr);
        }
    });
}

void PlaySceneMain::TryOpenDailyBonus() {
    AppDataManager* data = AppData();
    if (data == nullptr || data->IsVisitMode() || data->Storages() == nullptr)
        return;
    // The bonus opens only in the player's own world and while today's reward can still be
    // claimed; otherwise the call does nothing.
    if (data->Storages()->Contents().GetTodayDailyBonusState() != DailyBonus::State::Rewardable)
        return;
    if (IPlayUIManager* ui = IPlayUIManager::Instance())
        ui->OpenDailyBonus(nullptr);
}

// Reached from the database event, from Playing_Enter and from a failed visit fetch. An event that
// comes before the interface or the tables exist shows nothing, which is why Playing_Enter asks
// IsDuplicated again.
void PlaySceneMain::HandleDuplicatedUser() {
    IPlayUIManager* ui = IPlayUIManager::Instance();
    AppDataManager* data = AppData();
    if (ui == nullptr || data == nullptr || data->Tables() == nullptr)
        return;
    ui->OpenNotification(data->Tables()->LocalData().DuplicatedUser(), "", "",
                         [](const std::any&) { Vantor::Utility::UtilFunctions::Quit(); });
}

void PlaySceneMain::OnDuplicatedUser() {
    HandleDuplicatedUser();
}
