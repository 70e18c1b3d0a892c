#pragma once

#include "game/ui/UIPriceButton.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "vantor/Managed/AreaCode.h"
#include "vantor/Managed/Item.h"

#include <string_view>

// The block over a locked area the camera shows: its name, the conditions still unmet, its price and what is
// missing of it, a buy button and a way back to the flower shop. Buying spends the price, opens the area and saves.
class UIMainAreaBuyMenu : public engine::Component {
public:
    static constexpr std::string_view ClassName = "UIMainAreaBuyMenu";

    // Authored.
    engine::Handle<engine::GameObject> goView;
    engine::Handle<engine::Text> txtAreaName;
    engine::Handle<engine::Text> txtConditions;
    engine::Handle<engine::Text> txtInsufficient;
    engine::Handle<UIPriceButton> uiBuyButton;
    engine::Handle<engine::Button> goBackBtn;

    void Awake() override;

    // Keeps the backdrop shown with the block (may be none) and hides both.
    void Initialize(engine::GameObject* goBackground);
    void OnUpdateArea(Managed::AreaCode areaCode);
    void OnUpdateAvailable(bool available);
    void OnClickBuy(bool affordable, const Managed::Item& price);
    void OnClickBack();

    bool IsShown() const;

private:
    void SetShown(bool shown);
    void Purchase(const Managed::Item& price);

    engine::Handle<engine::GameObject> _goBackground;
};
