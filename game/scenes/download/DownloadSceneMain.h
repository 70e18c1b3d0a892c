#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/fsm/StateMachine.h"
#include "engine/routine/Task.h"
#include "game/scenes/GameSceneMain.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class AppDataManager;

// The controller of the scene "DownloadScene": it brings the application's services up, lets the download manager
// bring every asset label of the download settings onto the device, and loads "PlayScene" when they are there. A
// start whose data could not be loaded shows what failed and offers a retry or quitting.
class DownloadSceneMain : public GameSceneMain {
public:
    enum class State : std::int32_t {
        Awake = 0,
        Start = 1,
        LoadingData = 2,
        Downloading = 3,
        Ending = 4,
    };

    static constexpr std::string_view ClassName = "DownloadSceneMain";

    static inline engine::Event<State> OnUpdateSceneState;

    static const char* StateName(State state);
    static DownloadSceneMain* Instance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetState(State state);
    State GetState() const { return _fsm ? _fsm->Current() : State::Awake; }
    const std::string& NextSceneName() const { return _nextSceneName; }
    // Remembers the scene and enters Ending, which loads it at once.
    void EndScene(std::string nextSceneName);

private:
    void LogHandler(std::string_view handler) const;
    void Start_Enter();
    engine::Routine StartUpRoutine();
    // The data could not be loaded: a notice naming what failed, whose answers are a retry and quitting.
    void ShowStartFailure(const AppDataManager* data);
    void LoadingData_Enter();
    void LoadingData_Update();
    void Ending_Enter();

    static inline engine::Handle<DownloadSceneMain> _instance;
    std::unique_ptr<engine::StateMachine<State>> _fsm;
    std::string _nextSceneName;
};
