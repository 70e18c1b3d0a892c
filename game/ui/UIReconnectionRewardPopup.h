#pragma once

#include "game/ui/UIManagedItem.h"
#include "game/ui/UIReconnectionRewardPopupTypes.h"

#include "engine/core/Handle.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/Managed/Item.h"
#include "vantor/UI/UIPanel.h"

#include <string_view>

// The come-back gift of one round: the gift, the time left until it is due and the button that collects it once it
// is. Collecting pays the gift once, saves and shows it in the reward popup.
class UIReconnectionRewardPopup : public Vantor::UI::UIPanel, public UIReconnectionRewardPopupTypes {
public:
    static constexpr std::string_view ClassName = "UIReconnectionRewardPopup";

    // Authored.
    engine::Handle<UIManagedItem> uiReward;
    engine::Handle<engine::Text> txtTimer;
    engine::Handle<engine::Button> btnCollect;
    int timeerInterval = 60;
    Vantor::Localization::LocalizationData localTime;
    Vantor::Localization::LocalizationData localTimeOut;

    void Awake() override;
    void OnApplicationPause(bool paused) override;

    using UIPanel::Open;
    void Open(int round, CloseCallback cbClose);
    // Restarts the countdown from the record's stamp.
    void Refresh();
    void OnClickCollect();
    void Close(bool isRewarded);
    void Close() override { Close(false); }

    int Round() const { return _round; }
    const Managed::Item& Reward() const { return _reward; }

private:
    engine::Routine Timer(std::int64_t stamp);

    int _round = 0;
    Managed::Item _reward;
    engine::RoutineHandle _timer;
};
