/*
 * Runs the loading and download steps of the download scene as a state machine. DownloadSceneMain
 * puts it into BeginLoading; a routine then leads to EndLoading, which passes straight on to
 * Downloading. Leaving EndLoading raises the loaded flag that DownloadSceneMain polls. The
 * download's result comes back through a callback, which either ends the scene through
 * DownloadSceneMain or enters FailDownloding, from where a confirmed retry leads back to
 * Downloading.
 */
#include "game/scenes/download/DownloadManager.h"

#include "game/data/AppDataManager.h"
#include "game/data/settings/AppSettingContainer.h"
#include "game/scenes/download/DownloadSceneMain.h"
#include "game/scenes/download/ui/DownloadUIManager.h"
#include "game/tables/AppDefines.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "vantor/Time/TimeManager.h"
#include "vantor/UI/UIConfirmPanel.h"
#include "vantor/Utility/AssetDownloader.h"
#include "vantor/Utility/UtilFunctions.h"

#include <any>
#include <string>
#include <vector>

const char* DownloadManager::StateName(State state) {
    switch (state) {
    case State::None:
        return "None";
    case State::Awake:
        return "Awake";
    case State::Start:
        return "Start";
    case State::BeginLoading:
        return "BeginLoading";
    case State::EndLoading:
        return "EndLoading";
    case State::Downloading:
        return "Downloading";
    case State::FailDownloding:
        return "FailDownloding";
    }
    // Reached only by a value outside the enum, such as 7 cast to State.
    return "Unknown";
}

void DownloadManager::Awake() {
    _fsm = std::make_unique<engine::StateMachine<State>>(*this);
    // The flag is set on leaving EndLoading, so IsLoaded tells that the loading steps are over,
    // not that the assets have arrived.
    _fsm->Enter(State::Awake, [this] { LogHandler("Awake_Enter"); })
        .Enter(State::Start, [this] { LogHandler("Start_Enter"); })
        .Enter(State::BeginLoading, [this] { BeginLoading_Enter(); })
        .Enter(State::EndLoading,
               [this] {
                   LogHandler("EndLoading_Enter");
                   SetState(State::Downloading);
               })
        .Exit(State::EndLoading, [this] { _isLoaded = true; })
        .Enter(State::Downloading, [this] { Downloading_Enter(); })
        .Enter(State::FailDownloding, [this] { FailDownloding_Enter(); });
    // The first state does not pass through SetState, so its event is raised by hand on the next
    // line and the previous state stays None.
    _fsm->Initialize(State::Awake);
    OnUpdateState.Invoke(State::Awake);
}

void DownloadManager::Start() {
    SetState(State::Start);
}

void DownloadManager::SetState(State state) {
    // Until Awake has built the machine, a request is dropped and GetState answers None.
    if (!_fsm)
        return;
    _announcer.Set(
        state,
        [this, state] {
            // Read before the change, or it would hold the new state: on a retry it becomes
            // FailDownloding while the machine goes to Downloading.
            _preState = _fsm->Current();
            _fsm->ChangeState(state);
        },
        OnUpdateState);
}

void DownloadManager::LogHandler(std::string_view handler) const {
    engine::Log::Info(engine::Format("{0}::{1}", ClassName, handler));
}

void DownloadManager::BeginLoading_Enter() {
    StartRoutine(BeginLoadingRoutine());
}

engine::Routine DownloadManager::BeginLoadingRoutine() {
    LogHandler("BeginLoading_Enter");
    // Cleared first so that a repeated Load counts as unfinished until EndLoading is left again.
    _isLoaded = false;
    if (DownloadUIManager* ui = DownloadUIManager::Instance())
        ui->OpenDownload();
    co_await engine::NextFrame{};
    if (auto* clock = Vantor::TimeUtility::TimeManager::Instance())
        clock->Initialize();
    SetState(State::EndLoading);
}

void DownloadManager::Downloading_Enter() {
    LogHandler("Downloading_Enter");
    auto* downloader = Vantor::Utility::AssetDownloader::Instance();
    AppDataManager* data = AppDataManager::Instance();
    if (downloader == nullptr || data == nullptr || data->Settings() == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: there is no asset downloader or no settings; nothing is "
                                          "downloaded.",
                                          ClassName, "Downloading_Enter"));
        return;
    }
    // The answer may come after this object is gone, so the callback holds a handle and does
    // nothing once it yields null.
    engine::Handle<DownloadManager> self(this);
    downloader->BeginDownload(data->Settings()->download.downloadLabels, [self](bool success) {
        DownloadManager* manager = self.Get();
        if (manager == nullptr)
            return;
        // Success changes no state here; the scene main takes over and loads the play scene.
        if (success) {
            if (DownloadSceneMain* main = DownloadSceneMain::Instance())
                main->EndScene(std::string(AppDefines::SCENE_PLAY));
        } else {
            manager->SetState(State::FailDownloding);
        }
    });
}

void DownloadManager::FailDownloding_Enter() {
    LogHandler("FailDownloding_Enter");
    DownloadUIManager* ui = DownloadUIManager::Instance();
    if (ui == nullptr)
        return;
    engine::Handle<DownloadManager> self(this);
    ui->OpenConfirm(localDownloadFailed.GetLocalizedString(), "", "", "", [self](const std::any& results) {
        // The pointer form of any_cast gives null for another content type instead of throwing, so
        // a result without an answer counts as a refusal and quits.
        const auto* answer = std::any_cast<Vantor::UI::UIConfirmPanel::Results>(&results);
        DownloadManager* manager = self.Get();
        if (answer != nullptr && answer->isConfirm) {
            if (manager != nullptr)
                manager->SetState(State::Downloading);
        } else {
            Vantor::Utility::UtilFunctions::Quit();
        }
    });
}
