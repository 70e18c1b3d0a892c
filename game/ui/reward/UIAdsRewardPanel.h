#pragma once

#include "game/scenes/UIAdsRewardPanelTypes.h"

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/Managed/Item.h"
#include "vantor/UI/UIPanel.h"

#include <cstdint>
#include <string>

class UIManagedItem;

// The choice between a basic reward and a larger one after an advert. It never pays: the opener pays the basic
// reward on BasicReward, the advert amount on AdReward and nothing on None (a close button or the back key).
class UIAdsRewardPanel : public Vantor::UI::UIPanel, public UIAdsRewardPanelTypes {
public:
    // Authored. Either button may be absent.
    engine::Handle<engine::Text> txtTitle;
    engine::Handle<UIManagedItem> uiReward;
    engine::Handle<engine::Button> btnReward;
    engine::Handle<engine::Button> btnAdsReward;
    engine::Handle<engine::Text> textAdsReward;
    // The advert button's label while it waits.
    Vantor::Localization::LocalizationData localLoadingAd;
    float adLoadingCheckInterval = 0.5f;

    void Awake() override;
    void Update() override;

    // The advert button waits `adLoadingCheckInterval` seconds of game time, while the panel is shown, before it
    // offers `adRewardAmount`.
    void Open(const std::string& strTitle, const Managed::Item& reward, std::int64_t adRewardAmount,
              CloseCallback cbClose);
    using UIPanel::Open;
    // Closes with None.
    void Close() override;
    void Close(Code code);

    void OnClickAdsReward();

private:
    std::int64_t _adRewardAmount = 0;
    float _waitLeft = 0.0f;
    bool _waiting = false;
};
