/*
 * Fills the loading screen on open with a random background and the day count. The count comes
 * from a function the game sets through SetDaysFromFirstTime before the panel opens; DaysNow calls
 * it with the current time in Unix seconds.
 */
#include "vantor/UI/UILoadingPanel.h"

#include "engine/events/ProcessReset.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/time/WallClock.h"
#include "vantor/Time/TimeManager.h"

#include <algorithm>
#include <utility>

void UILoadingPanel::SetDaysFromFirstTime(DaysFromFirstTime source) {
    // The static local registers the reset once, on the first call, however often the source is
    // replaced.
    static const int resetId = engine::ProcessReset::Register([] { _daysFromFirstTime = nullptr; });
    static_cast<void>(resetId);
    _daysFromFirstTime = std::move(source);
}

void UILoadingPanel::Open(CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));

    if (!backgroundSprites.empty()) {
        const int index = engine::Random::Range(0, static_cast<int>(backgroundSprites.size()));
        if (engine::Image* image = imgBackground.Get())
            image->SetSprite(backgroundSprites[static_cast<size_t>(index)]);
    }

    if (engine::Text* days = txtDays.Get())
        days->SetText(engine::Format(localDays.GetLocalizedString(), DaysNow()));
}

int UILoadingPanel::DaysNow() {
    if (!_daysFromFirstTime) {
        engine::Log::Warning("UILoadingPanel::Open: no source of the day count, showing 0");
        return 0;
    }
    // Without the game clock (a scene started on its own) the device clock stands in for it.
    const auto* clock = Vantor::TimeUtility::TimeManager::Instance();
    const std::int64_t now = clock ? clock->GetTimeStamp_Sec() : engine::WallClock::NowUnixSeconds();
    // A negative count, such as -1 from a clock set back, shows as 0.
    return std::max(0, _daysFromFirstTime(now));
}
