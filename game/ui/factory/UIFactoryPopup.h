#pragma once

#include "game/ui/factory/FactoryMaterialCell.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/Text.h"
#include "game/tables/ItemMakingTableCodes.h"
#include "vantor/Managed/Item.h"
#include "vantor/UI/UIPanel.h"

#include <string_view>
#include <vector>

class UIFactoryScrollerController;
class UIPriceButton;

// The factory: the recipes of one category as a grid; the chosen recipe shows its product, its materials with the
// amounts held against those asked (red when short, green when enough) and the make button at the recipe's cost.
// Making checks the facility or staff member the category needs, the inventory's room and the cost, then spends the
// cost and the materials together and adds the product.
class UIFactoryPopup : public Vantor::UI::UIPanel {
public:
    static constexpr std::string_view ClassName = "UIFactoryPopup";
    static constexpr int MaxMaterials = 3;

    // (category, recipe id) of a tapped recipe cell.
    static inline engine::Event<ItemMaking::Category, int> SetInfoUIAction;

    engine::Handle<UIFactoryScrollerController> view;
    engine::Handle<engine::GameObject> InfoUI;
    engine::Handle<engine::Text> ItemName;
    std::vector<FactoryMaterialCell> UIMaterialCells;
    engine::Handle<UIPriceButton> makeButton;

    int SelectedID() const { return _ItemMakeid; }

    void Awake() override;
    void Preload() override;
    using UIPanel::Open;
    void Open(ItemMaking::Category category, CloseCallback cbClose);

    void SetInfoUI(ItemMaking::Category category, int id);
    void OnClickBuy(bool available, const Managed::Item& price);

    static std::vector<std::string_view> TextKeys();
    // The popup under `canvas`, hidden.
    static UIFactoryPopup* Build(engine::GameObject* canvas);

private:
    // Whether the category's facility or staff member is there.
    static bool PassesGate(ItemMaking::Category category);

    int _ItemMakeid = 0;
    ItemMaking::Category _ItemMakeCategory = ItemMaking::Category::None;
};
