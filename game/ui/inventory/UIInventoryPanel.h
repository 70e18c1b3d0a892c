#pragma once

#include "game/tables/shared/UIInventoryPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "vantor/UI/UIPanel.h"

#include <string_view>
#include <vector>

class UIInventoryScrollerController;

// The inventory: what the player holds in three tabs (harvest, fishing, the rest), each tab with its mark of new
// things, and how full the inventory is against its capacity, in red when over. The tab is remembered between
// openings.
class UIInventoryPanel : public Vantor::UI::UIPanel {
public:
    static constexpr std::string_view ClassName = "UIInventoryPopup";

    struct CategoryData {
        UIInventoryPopup::Category category = UIInventoryPopup::Category::None;
        engine::Handle<engine::Toggle> uiToggle;
        engine::Handle<engine::Text> txtLabel;
        engine::Handle<engine::GameObject> goNotificationMark;
    };

    engine::Handle<UIInventoryScrollerController> view;
    engine::Handle<engine::Text> capacityText;
    engine::Handle<engine::Text> emptyCategoryText;
    std::vector<CategoryData> categories;

    UIInventoryPopup::Category CurrentCategory() const { return _category; }

    void Awake() override;
    void Preload() override;
    using UIPanel::Open;
    void Open(UIInventoryPopup::Category category, CloseCallback cbClose);

    void ShowCategory(UIInventoryPopup::Category category);
    void UpdateBadges();

    static std::vector<std::string_view> TextKeys();
    // The popup under `canvas`, hidden.
    static UIInventoryPanel* Build(engine::GameObject* canvas);

private:
    void OnToggle(UIInventoryPopup::Category category, bool isOn);

    UIInventoryPopup::Category _category = UIInventoryPopup::Category::Etc;
};
