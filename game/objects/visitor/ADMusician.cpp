/*
 * Carries the musician through his visit as a chain of states: walk to the spot, offer, advert
 * popup, tune, way out. The offer ends by a tap or by running out, and the popup's result decides
 * between playing and leaving. While the tune routine runs the background music is off, so a
 * running `_tune` tells End that it has to bring the music back.
 */
#include "game/objects/visitor/ADMusician.h"

#include "game/scenes/IPlayUIManager.h"
#include "game/scenes/UIADMusicianPopupTypes.h"

#include "engine/assets/Assets.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "vantor/Sound/MusicBox.h"

#include <string>

void ADMusician::Awake() {
    VisitorObject::Awake();
    Machine();
}

// Creates the state machine on first use, so Spawn and a tap can rely on it even if Awake has not
// run. `_frame` is assigned before the handlers are added and started, because they reach the
// machine through it.
ADMusician::Frame& ADMusician::Machine() {
    if (_frame)
        return *_frame;
    _frame = std::make_unique<Frame>(*this, State::MoveToTarget, State::ExitWorld);
    engine::StateMachine<State>& fsm = _frame->Machine();
    fsm.Enter(State::MoveToTarget, [this] { _frame->MoveToTarget_Enter(false); });
    fsm.Enter(State::Business, [this] { Business_Enter(); });
    fsm.Exit(State::Business, [this] { Business_Exit(); });
    fsm.Enter(State::RequestAD, [this] { RequestAD_Enter(); });
    fsm.Enter(State::PlayMusic, [this] { PlayMusic_Enter(); });
    fsm.Enter(State::ReadyToExit, [this] { ReadyToExit_Enter(); });
    fsm.Enter(State::ExitWorld, [this] { _frame->ExitWorld_Enter(); });
    _frame->Start();
    return *_frame;
}

ADMusician::State ADMusician::CurrentState() const {
    // Being const, this does not create the machine; before the first Machine() call the state is
    // None.
    return _frame ? _frame->CurrentState() : State::None;
}

const ADMusicianTableUnit* ADMusician::TableUnit() const {
    // Gives null both without a row and for a row of another visitor type, so callers check before
    // use.
    return dynamic_cast<const ADMusicianTableUnit*>(_tbUnit.get());
}

void ADMusician::End() {
    // Ended in the middle of his tune (the scene lets him go): the background music must not stay silent.
    if (_tune.IsRunning()) {
        // A stopped routine never reaches its own PlayBGM call, which is why the music is
        // restarted here.
        StopRoutine(_tune);
        if (auto* musicBox = Vantor::Sound::MusicBox::Instance())
            musicBox->PlayBGM();
    }
    ReleaseMusic();
    VisitorObject::End();
}

void ADMusician::Spawn(Managed::AreaCode areaCode) {
    SpawnAtSpot(Machine(), areaCode, Placement::Code::ADMusician_Business);
}

bool ADMusician::IsTouchableState() const {
    return CurrentState() == State::Business;
}

void ADMusician::OnInputTap(engine::Vector2) {
    TapAtSpot(Machine());
}

void ADMusician::Business_Enter() {
    const ADMusicianTableUnit* row = TableUnit();
    // Without a row the offer is given a length of 0 seconds.
    BeginOffer(row != nullptr ? static_cast<double>(row->waitTime) : 0.0,
               [this] { Machine().SetState(State::ReadyToExit); });
}

void ADMusician::Business_Exit() {
    // "Business" goes on through the request and the tune; the way out stops it.
    EndOffer();
}

void ADMusician::RequestAD_Enter() {
    LogStep("RequestAD_Enter");
    const ADMusicianTableUnit* row = TableUnit();
    IPlayUIManager* ui = IPlayUIManager::Instance();
    if (row == nullptr || ui == nullptr) {
        // Without a popup to wait for he would stand here for good.
        Machine().SetState(State::ReadyToExit);
        return;
    }
    ui->OpenADMusicianPopup(row->localName.GetLocalizedString(), row->callAmount,
                            CloseStep(this, &ADMusician::OnClosePopup));
}

void ADMusician::OnClosePopup(const std::any& results) {
    // A popup may close after he has already left this state; such a late result must not pull him
    // back.
    if (CurrentState() != State::RequestAD)
        return;
    const auto* popup = std::any_cast<UIADMusicianPopupTypes::Results>(&results);
    // The pointer form of any_cast yields null instead of throwing, so an empty or foreign result
    // counts as no advert.
    Machine().SetState(popup != nullptr && popup->isOpenAD ? State::PlayMusic : State::ReadyToExit);
}

void ADMusician::PlayMusic_Enter() {
    LogStep("PlayMusic_Enter");
    StopRoutine(_tune);
    _tune = StartRoutine(PlayTune());
}

// The play time starts only after loading has finished: with a musicPlayTime of 30 and a 2 second
// load, the background music is silent for about 32 seconds.
engine::Routine ADMusician::PlayTune() {
    const ADMusicianTableUnit* row = TableUnit();
    const float playTime = row != nullptr ? row->musicPlayTime : 0.0f;
    Vantor::Sound::MusicBox* musicBox = Vantor::Sound::MusicBox::Instance();
    if (musicBox != nullptr)
        musicBox->StopBGM();
    if (row != nullptr && !row->music.empty()) {
        ReleaseMusic();
        _music = engine::Assets::LoadAssetAsync<engine::AudioClip>(row->music);
        // The wait polls its own copy of the handle, as ReleaseMusic clears the member.
        const engine::AssetHandle<engine::AudioClip> handle = _music;
        engine::WaitUntil loaded{[handle] { return handle.IsDone(); }};
        co_await loaded;
        std::shared_ptr<engine::AudioClip> clip = handle.Result();
        if (handle.Status() == engine::AsyncStatus::Succeeded && clip) {
            // Fetched again because the instance may have changed while the clip was loading.
            musicBox = Vantor::Sound::MusicBox::Instance();
            if (musicBox != nullptr)
                musicBox->PlaySFX(clip, playTime);
        } else {
            engine::Log::Warning(
                engine::Format("{0}::{1}: No music clip({2})", gameObject().Name(), "PlayTune", row->music));
        }
    }
    // He plays for the whole time even when his clip could not be loaded.
    engine::WaitForSeconds playing{static_cast<double>(playTime)};
    co_await playing;
    ReleaseMusic();
    if (auto* box = Vantor::Sound::MusicBox::Instance())
        box->PlayBGM();
    // The tune ends here; forgetting it first keeps the way out from stopping the routine that is still running.
    _tune.Reset();
    Machine().SetState(State::ReadyToExit);
}

void ADMusician::ReleaseMusic() {
    if (_music.IsValid())
        engine::Assets::Release(_music);
    // Clearing the handle makes a second call harmless, which matters since both the tune and End
    // release it.
    _music = {};
}

void ADMusician::ReadyToExit_Enter() {
    StopRoutine(_tune);
    // Stopped here rather than in Business_Exit, so the animation lasts through the popup and the
    // tune.
    StopAnimation(ANIM_BUSINESS);
    Machine().ReadyToExit_Enter();
}
