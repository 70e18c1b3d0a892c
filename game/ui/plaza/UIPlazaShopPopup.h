#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "vantor/Domain/PlazaShop.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/UIPanel.h"

#include <string>
#include <string_view>
#include <vector>

class UIPlazaShopCell;

// The plaza's trading stall: a Buy and a Sell tab, each showing the current offer that the plaza shop handler keeps
// in the player's world data, and a refresh that asks the handler for a new offer. The popup only shows and
// forwards; the handler draws, prices and trades.
class UIPlazaShopPopup : public Vantor::UI::UIPanel {
public:
    static constexpr std::string_view ClassName = "UIPlazaShopPopup";

    // Authored.
    std::vector<engine::Handle<UIPlazaShopCell>> cells;
    engine::Handle<engine::Button> refreshBtn;
    // On for the Buy tab; the Sell tab switches it off.
    engine::Handle<engine::Toggle> BuyToggle;
    engine::Handle<engine::Toggle> SellToggle;
    Vantor::Localization::LocalizationData localRefresh;
    // Plays `animationName` over the cells after a successful refresh.
    engine::Handle<engine::Animator> refreshAnimator;
    std::string animationName = "Play";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Open(PlazaShop::Category category, CloseCallback cbClose);
    void SetItems();
    void OnClickRefreshBtn();
    void OnValueChangeToggle(bool isOn);
    // The refresh animation: the animator's state, and the cells' punch that the player sees.
    void PlayRefreshAnimation();

    PlazaShop::Category CurrentCategory() const { return currentCategory; }
    // Times the cells were drawn since the popup was made.
    int Redraws() const { return _redraws; }

private:
    using Vantor::UI::UIPanel::Open;

    PlazaShop::Category currentCategory = PlazaShop::Category::Buy;
    engine::EventToken _refreshToken = 0;
    engine::EventToken _toggleToken = 0;
    engine::EventToken _cellsToken = 0;
    engine::Tween _refreshPunch;
    int _redraws = 0;
};
