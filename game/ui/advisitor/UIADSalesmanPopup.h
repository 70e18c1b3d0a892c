#pragma once

#include "game/scenes/UIADSalesmanPopupTypes.h"

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/Managed/Identity.h"
#include "vantor/Managed/Item.h"
#include "vantor/UI/UIPanel.h"

#include <cstdint>
#include <string>
#include <string_view>

class UIManagedItem;

// The travelling salesman's offer: a reward that grows with the player's experience, paid after a rewarded advert
// (or a spent skip-advert ticket), then shown in the reward popup. The salesman leaves either way.
class UIADSalesmanPopup : public Vantor::UI::UIPanel, public UIADSalesmanPopupTypes {
public:
    static constexpr std::string_view ClassName = "UIADSalesmanPopup";

    // Authored. `uiReward` (optional) shows the offered item.
    engine::Handle<engine::Button> btnNo;
    engine::Handle<engine::Button> btnYes;
    engine::Handle<engine::Text> txtSalesmanName;
    engine::Handle<engine::Text> txtComment;
    engine::Handle<UIManagedItem> uiReward;
    // "{0}" a line break, "{1}" the reward's name, "{2}" its amount.
    Vantor::Localization::LocalizationData localComment;

    // Experience times the scale, truncated toward zero and held within [0, maxRewardAmount]; a product that is not
    // a finite number gives 0.
    static std::int64_t RewardAmount(std::int64_t exp, float rewardScale, std::int64_t maxRewardAmount);

    void Awake() override;
    void Open(const std::string& salesmanName, const Managed::Identity& rewardIdentity, float rewardScale,
              std::int64_t maxRewardAmount, CloseCallback cbClose);
    using UIPanel::Open;
    // Closes without the advert.
    void Close() override;
    void Close(bool isOpenAD);
    void OpenAD();

    const Managed::Item& Reward() const { return _reward; }
    bool IsWaitingForAdvert() const { return _waitingForAdvert; }

private:
    void OnAdvert(int session, const Managed::Item& reward);
    static void PayOut(const Managed::Item& reward);

    Managed::Item _reward;
    // Counts the openings, so an advert that ends after its popup closed does not close a later one.
    int _session = 0;
    bool _waitingForAdvert = false;
};
