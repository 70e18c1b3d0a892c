#pragma once

#include "game/ui/UIManagedItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"

#include <any>

// One day of the daily bonus: its title, its basic reward, the claimed mark, and the highlight of the day that is
// due. A due day offers its reward at once, plainly or (after an advert) the day's advert reward.
class UIDailyBonusCell : public engine::Component {
public:
    // Authored.
    engine::Handle<engine::Button> btn;
    engine::Handle<engine::GameObject> clickableMark;
    engine::Handle<engine::Text> txtDay;
    engine::Handle<UIManagedItem> uiReward;
    engine::Handle<engine::GameObject> goRewarded;
    // The day's title, a format with {0} the day.
    Vantor::Localization::LocalizationData localDay;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Initialize(int day);
    void UpdateState();
    void OpenAdsReward();
    int Day() const { return _day; }

    // What the reward choice answered: the day's basic reward, or its advert reward after an advert; anything else
    // (closed without a choice) claims nothing. A day that is no longer due, or a reward that cannot be granted,
    // claims nothing and leaves the day as it was.
    void OnAdsRewardClosed(const std::any& results);

private:
    int _day = 0;
    engine::EventToken _clickToken = 0;
    engine::EventToken _bonusToken = 0;
};
