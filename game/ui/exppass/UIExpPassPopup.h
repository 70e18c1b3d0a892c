#pragma once

#include "game/ui/exppass/UIExpPassScrollerView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/UIPanel.h"
#include "vantor/UI/UIToggleSwitch.h"

#include <string_view>
#include <vector>

// The experience pass: the tracks Exp01 and Exp02 as tabs, each a list of steps reached by the player's
// experience, with a basic and a premium reward. A track's premium is unlocked by three adverts watched through its
// store row; the counter of those adverts shows on the unlock button until the premium is owned.
class UIExpPassPopup : public Vantor::UI::UIPanel {
public:
    static constexpr std::string_view ClassName = "UIExpPassPopup";
    static constexpr int PremiumAdvertsNeeded = 3;

    struct CategoryData {
        Pass::Category category = Pass::Category::None;
        engine::Handle<Vantor::UI::UIToggleSwitch> uiToggle;
        engine::Handle<engine::GameObject> goNotificationMark;
    };

    // Asks the shown popup to offer the premium unlock.
    static inline engine::Event<> PopupBuyPremiumPassPopupAction;

    // Authored.
    engine::Handle<UIExpPassScrollerView> view;
    std::vector<CategoryData> categories;
    engine::Handle<engine::Button> buyPremiumPassBtn;
    engine::Handle<engine::Text> buyPremiumPassBtnText;
    engine::Handle<engine::GameObject> buyPremiumPassBtnImage;
    engine::Handle<engine::GameObject> buyPremiumPassBtnAdsIcon;
    // The track's last premium reward, shown as what the pass leads to.
    engine::Handle<engine::Image> finalRewardImage;
    Vantor::Localization::LocalizationData localPremium;
    // The unlock button's counter, {0} the adverts counted so far.
    Vantor::Localization::LocalizationData localCounter;
    // The unlock question, {0} the store row's title.
    Vantor::Localization::LocalizationData localUnlockAsk;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Preload() override;
    void Open(CloseCallback cbClose) override;

    CategoryData* GetCategory(Pass::Category category);
    void SetCurrentCategory(Pass::Category category);
    void SetBuyBtn();
    void OnClickBuyBtn();
    void OnToggleValueChanged(int id, bool isOn);
    void UpdateNotificationMarks();
    void OnUpdateInGameNotification() { UpdateNotificationMarks(); }

    Pass::Category CurrentCategory() const { return _currentCategory; }
    // The adverts counted toward the track's premium.
    static int PremiumAdvertCount(Pass::Category category);

private:
    Pass::Category _currentCategory = Pass::Category::None;
    engine::EventToken _buyToken = 0;
    engine::EventToken _askToken = 0;
    engine::EventToken _notificationToken = 0;
    engine::EventToken _advertToken = 0;
    engine::EventToken _expToken = 0;
    engine::EventToken _passToken = 0;
    engine::EventToken _premiumToken = 0;
};
