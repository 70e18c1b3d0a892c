#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"

#include <cstdint>
#include <string>

// The main panel's button of the come-back gifts: it counts down to the next gift and opens its popup, and hides
// for good once every round is collected. This component stays on the button's parent, so its timer outlives the
// hidden button.
class UIReconnectionReward : public engine::Component {
public:
    // Authored.
    engine::Handle<engine::Button> btn;
    engine::Handle<engine::Text> txtTimer;
    int timeerInterval = 60;
    Vantor::Localization::LocalizationData localTimeOut;

    void Awake() override;
    void OnApplicationPause(bool paused) override;

    void Initialize() { Refresh(); }
    // Re-reads the come-back record and redraws; the first showing starts the first round's wait.
    void Refresh();
    void Show();
    void Hide();
    void OnClick();

    int Round() const { return _round; }
    bool IsShown() const;

    // Seconds until the gift of a record stamped at `rewardedTimeStamp` is due, by the game clock.
    static std::int64_t RemainingSeconds(std::int64_t rewardedTimeStamp);
    // "HH:MM" of the hours beyond whole days and the minutes; from one day on the day count goes first with the
    // language's day unit ("1d 06:00").
    static std::string RemainingText(std::int64_t remainingSeconds);
    // The game clock as Unix seconds.
    static std::int64_t Now();

private:
    engine::Routine Timer(std::int64_t stamp);

    int _round = 0;
    engine::RoutineHandle _timer;
};
