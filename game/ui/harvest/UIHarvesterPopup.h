#pragma once

#include "game/tables/defines/FacilityLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/Managed/Item.h"
#include "vantor/UI/UIPanel.h"

#include <string>
#include <string_view>
#include <vector>

class UIHarvesterScrollerController;
class UIPriceButton;

// The crop choice of an empty harvester: the farm products it grows that the player has learned; the chosen one
// shows its yield, its growing time and the cost at the player's grade, and paying the cost plants it. The harvest
// button stays off until a crop is chosen in this opening.
class UIHarvesterPopup : public Vantor::UI::UIPanel {
public:
    static constexpr std::string_view ClassName = "UIHarvesterPopup";

    // The product id of a tapped crop cell.
    static inline engine::Event<int> SetInfoUIAction;

    engine::Handle<UIHarvesterScrollerController> view;
    engine::Handle<engine::GameObject> infoUI;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> guideText;
    engine::Handle<engine::Text> outputText;
    engine::Handle<engine::Text> requiredTimeText;
    engine::Handle<engine::Button> ShopButton;
    engine::Handle<UIPriceButton> harvestButton;
    Vantor::Localization::LocalizationData requiredTimeLocalization;
    Vantor::Localization::LocalizationData guideCantHarvestLocalization;
    Vantor::Localization::LocalizationData guideChooseHarvestLocalization;

    int HarvestID() const { return _harvestID; }
    int Grade() const { return _grade; }

    void Awake() override;
    void Preload() override;
    using UIPanel::Open;
    void Open(int harvesterFacilityID, FacilityLayout::Code code, CloseCallback cbClose);

    void SetInfoUI(int harvestID);
    void OnClickShop();
    void OnClickBuy(bool available, const Managed::Item& price);

    // "45s", "2min", "2min 30s" in the current language's words, from whole seconds.
    static std::string TimeText(int seconds);
    // A float as written without fixed decimals: 2 as "2", 2.5 as "2.5".
    static std::string NumberText(float value);

    static std::vector<std::string_view> TextKeys();
    // The popup under `canvas`, hidden.
    static UIHarvesterPopup* Build(engine::GameObject* canvas);

private:
    FacilityLayout::Code _code = FacilityLayout::Code::None;
    int _harvestID = 0;
    int _grade = 0;
};
