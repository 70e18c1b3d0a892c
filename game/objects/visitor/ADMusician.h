#pragma once

#include "game/objects/visitor/AdvertVisitor.h"
#include "game/objects/visitor/VisitorStateFrame.h"
#include "game/tables/ADMusicianTableUnit.h"

#include "engine/assets/AssetHandle.h"
#include "engine/audio/AudioClip.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"

#include <any>
#include <cstdint>
#include <memory>
#include <string_view>

// A street musician who plays at his spot in the flower shop for `waitTime` seconds; a tap (or a click on his
// balloon) opens his popup, which calls `callAmount` visitors to the shop for watching a rewarded advert. After a
// watched advert he plays his tune in place of the background music for `musicPlayTime` seconds, then leaves; a
// popup closed without one sends him away at once.
class ADMusician : public AdvertVisitor {
public:
    static constexpr std::string_view TypeName = "ADMusician";

    enum class State : std::int32_t {
        None = 0,
        MoveToTarget = 1,
        Business = 2,
        RequestAD = 3,
        PlayMusic = 4,
        ReadyToExit = 5,
        ExitWorld = 6,
    };

    void Awake() override;
    void End() override;

    void Spawn(Managed::AreaCode areaCode) override;

    // Only while he plays at his spot, before anyone tapped him.
    bool IsTouchableState() const override;
    void OnInputTap(engine::Vector2 screenPosition) override;

    State CurrentState() const;
    const ADMusicianTableUnit* TableUnit() const;
    bool IsPlayingTune() const { return _tune.IsRunning(); }

private:
    using Frame = VisitorStateFrame<State>;

    Frame& Machine();
    void Business_Enter();
    void Business_Exit();
    void RequestAD_Enter();
    void OnClosePopup(const std::any& results);
    void PlayMusic_Enter();
    void ReadyToExit_Enter();
    engine::Routine PlayTune();
    void ReleaseMusic();

    std::unique_ptr<Frame> _frame;
    engine::RoutineHandle _tune;
    engine::AssetHandle<engine::AudioClip> _music;
};
