#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/fsm/StateMachine.h"
#include "engine/routine/Task.h"
#include "game/scenes/GameSceneMain.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class AppDataManager;

// The controller of the scene "PlayScene", where the game is played. It brings the world up in a fixed order
// (Awake, Start, LoadingData, LoadingObjects, Playing), hands control to the player, and ends the scene (Ending):
// to reload "PlayScene" for a visit to a friend's world or for coming home, or to load "LoginScene" after an account
// withdrawal. It also answers a login taken over elsewhere with a notice that quits the game when it is closed, and
// a start whose data could not be loaded with a notice, over the fader, that names what failed and quits.
//
// The managers it starts live and die with the scene; what survives a load (the visit mode, the host user id, the
// play-scene count, the storages) lives in the application data manager.
class PlaySceneMain : public GameSceneMain {
public:
    enum class State : std::int32_t {
        Awake = 0,
        Start = 1,
        LoadingData = 2,
        LoadingObjects = 3,
        Playing = 4,
        Ending = 5,
    };

    static constexpr std::string_view ClassName = "PlaySceneMain";
    // The fades around the scene, in seconds of game time.
    static constexpr float FadeTime = 1.0f;

    // Raised after every change asked for through SetState, also one to the current state (which changes nothing).
    static inline engine::Event<State> OnUpdateSceneState;

    // Authored: shown when a friend's data could not be fetched.
    Vantor::Localization::LocalizationData localVisitDataFailed{Vantor::Localization::LocalizationTable::System,
                                                                "Message/VisitDataFailed"};
    // Authored: shown at the start of play when the save file was found damaged, kept aside and started afresh.
    Vantor::Localization::LocalizationData localSaveDamaged{Vantor::Localization::LocalizationTable::System,
                                                            "Message/SaveDamaged"};
    // Authored: the scene's own message box for a start that failed. It is drawn over the fader and needs none of the
    // play interface, which is not up yet at that point and may itself need the data that failed.
    engine::Handle<Vantor::UI::UIConfirmPanel> startFailedNotice;

    static PlaySceneMain* Instance();

    // A second scene main in the scene destroys its own object. The duplicated-login event is heard while the
    // component is enabled.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    State CurrentState() const { return _fsm ? _fsm->Current() : State::Awake; }
    bool IsOnPlaying() const { return _fsm && _fsm->State() == State::Playing; }
    const std::string& NextSceneName() const { return _nextSceneName; }
    bool NextVisitMode() const { return _nextVisitMode; }

    void SetState(State state);
    // Remembers the scene and ends this one ("LoginScene" after an account withdrawal).
    void EndScene(std::string nextSceneName);
    // Starts a visit to the world of the user otherID: with a server session its data is fetched first.
    void VisitOther(std::string otherID);
    void SwitchVisitMode(bool visitMode, std::string hostUserId);
    void GoHome();
    void TryOpenDailyBonus();
    // The first play of this run tells the player once that the save was damaged and a new one started.
    bool TellDamagedSave(std::function<void()> then);
    void HandleDuplicatedUser();
    void OnDuplicatedUser();

private:
    engine::Routine Start_Enter();
    void Start_Update();
    void Start_Exit();
    void LoadingData_Enter();
    void LoadingObjects_Enter();
    void LoadingObjects_Update();
    void LoadingObjects_Exit();
    void Playing_Enter();
    void Ending_Enter();
    void OnFadedOut();
    engine::Routine CloseLoadingRoutine();
    void ShowStartFailure(const AppDataManager* data);

    void LogHandler(std::string_view handler) const;

    static inline engine::Handle<PlaySceneMain> _instance;
    std::unique_ptr<engine::StateMachine<State>> _fsm;
    std::string _nextSceneName;
    bool _nextVisitMode = false;
};
