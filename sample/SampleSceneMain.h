#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/fsm/StateMachine.h"
#include "vantor/Framework/BaseSceneMain.h"

#include <memory>
#include <string>

// The sample scene's controller: runs from Awake to Playing through the standard scene states within two frames.
class SampleSceneMain : public Vantor::Framework::BaseSceneMain {
public:
    enum class State : std::int32_t {
        Awake = 0,
        Start = 1,
        LoadingData = 2,
        LoadingObjects = 3,
        Playing = 4,
        Ending = 5
    };

    static inline engine::Event<State> OnUpdateSceneState;

    static SampleSceneMain* Instance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    int GetFrameRate() const override;
    bool GetLogEnabled() const override;

    void SetState(State state);
    State CurrentState() const { return _fsm ? _fsm->Current() : State::Awake; }
    // Keeps the next scene's name and enters Ending; loading it is left to the caller.
    void EndScene(std::string nextSceneName);
    const std::string& NextSceneName() const { return _nextSceneName; }

private:
    void LogHandler(const char* handler) const;

    static inline engine::Handle<SampleSceneMain> _instance;
    std::unique_ptr<engine::StateMachine<State>> _fsm;
    std::string _nextSceneName;
};
