/*
 * Drives the sample scene through its states with a state machine built in Awake. Start enters
 * State::Start, whose handler asks for LoadingData at once, and the update handlers of the two
 * loading states lead on to Playing. State changes go through SetState, which also tells the
 * listeners of OnUpdateSceneState.
 */
#include "sample/SampleSceneMain.h"

#include "sample/SampleAppDataManager.h"

#include "engine/core/GameObject.h"
#include "engine/events/ProcessReset.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/Framework/BaseAppSettingContainer.h"

SampleSceneMain* SampleSceneMain::Instance() {
    // The static local makes the registration happen once, on the first call, however often
    // Instance is used.
    static const int resetId = engine::ProcessReset::Register([] { _instance.Reset(); });
    static_cast<void>(resetId);
    return _instance.Get();
}

void SampleSceneMain::Awake() {
    SampleSceneMain* current = Instance();
    if (current != nullptr && current != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    _instance = this;
    _fsm = std::make_unique<engine::StateMachine<State>>(*this);
    _fsm->Enter(State::Awake, [this] { LogHandler("Awake_Enter"); })
        .Enter(State::Start,
               [this] {
                   LogHandler("Start_Enter");
                   SetState(State::LoadingData);
               })
        .Enter(State::LoadingData, [this] { LogHandler("LoadingData_Enter"); })
        .Update(State::LoadingData, [this] { SetState(State::LoadingObjects); })
        .Enter(State::LoadingObjects, [this] { LogHandler("LoadingObjects_Enter"); })
        .Update(State::LoadingObjects, [this] { SetState(State::Playing); })
        .Enter(State::Playing, [] {})
        .Enter(State::Ending, [this] { LogHandler("Ending_Enter"); });
    // This enters the first state without SetState, so OnUpdateSceneState is not raised for Awake.
    _fsm->Initialize(State::Awake);
}

void SampleSceneMain::Start() {
    BaseSceneMain::Start();
    SetState(State::Start);
}

void SampleSceneMain::OnDestroy() {
    if (_instance.Get() == this)
        _instance.Reset();
}

int SampleSceneMain::GetFrameRate() const {
    SampleAppDataManager* manager = SampleAppDataManager::Instance();
    Vantor::Framework::BaseAppSettingContainer* settings = manager ? manager->BaseSettings() : nullptr;
    // Without a manager or settings the scene still gets a usable rate of 60; logging likewise
    // falls back to on.
    return settings ? settings->GetFrameRate() : 60;
}

bool SampleSceneMain::GetLogEnabled() const {
    SampleAppDataManager* manager = SampleAppDataManager::Instance();
    Vantor::Framework::BaseAppSettingContainer* settings = manager ? manager->BaseSettings() : nullptr;
    return settings ? settings->GetLogEnabled() : true;
}

void SampleSceneMain::SetState(State state) {
    // There is no machine before Awake or in a duplicate, which returns before making one; the
    // call then changes nothing and raises no event.
    if (!_fsm)
        return;
    _fsm->ChangeState(state);
    OnUpdateSceneState.Invoke(state);
}

void SampleSceneMain::EndScene(std::string nextSceneName) {
    // Stored before the state change, so whoever reacts to Ending can already read the name.
    _nextSceneName = std::move(nextSceneName);
    SetState(State::Ending);
}

void SampleSceneMain::LogHandler(const char* handler) const {
    engine::Log::Info(engine::Format("{0}::{1}", "SampleSceneMain", handler));
}
