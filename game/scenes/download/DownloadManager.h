#pragma once

#include "game/scenes/StateAnnouncer.h"

#include "engine/events/Event.h"
#include "engine/fsm/StateMachine.h"
#include "engine/routine/Task.h"
#include "vantor/Framework/Singleton.h"
#include "vantor/Localization/LocalizationData.h"

#include <cstdint>
#include <memory>
#include <string_view>

// The download scene's state machine: it opens the download panel, starts the clock, then downloads every label of
// the download settings through the asset downloader. A failure asks whether to try again: a retry downloads anew
// (labels already on the device measure nothing and are skipped), a refusal quits the game.
class DownloadManager : public Vantor::Framework::Singleton<DownloadManager> {
public:
    enum class State : std::int32_t {
        None = 0,
        Awake = 1,
        Start = 2,
        BeginLoading = 3,
        EndLoading = 4,
        Downloading = 5,
        FailDownloding = 6,
    };

    static constexpr std::string_view ClassName = "DownloadManager";

    static inline engine::Event<State> OnUpdateState;

    // Authored: the failure question.
    Vantor::Localization::LocalizationData localDownloadFailed{Vantor::Localization::LocalizationTable::UI,
                                                               "Download/Failed"};

    static const char* StateName(State state);

    void Awake() override;
    void Start() override;

    void SetState(State state);
    State GetState() const { return _fsm ? _fsm->Current() : State::None; }
    State PreState() const { return _preState; }
    bool IsLoaded() const { return _isLoaded; }
    void Load() { SetState(State::BeginLoading); }

private:
    void LogHandler(std::string_view handler) const;
    void BeginLoading_Enter();
    engine::Routine BeginLoadingRoutine();
    void Downloading_Enter();
    void FailDownloding_Enter();

    std::unique_ptr<engine::StateMachine<State>> _fsm;
    State _preState = State::None;
    bool _isLoaded = false;
    StateAnnouncer<State> _announcer;
};
