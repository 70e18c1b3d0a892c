#pragma once

#include "game/tables/shared/UIItemPanelTypes.h"
#include "game/ui/UIItemBaseView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToggleGroup.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/Managed/AreaCode.h"
#include "vantor/UI/UIPanel.h"
#include "vantor/UI/UIToggleSwitch.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The catalogue from which the player buys the world's things: one tab per category (facilities, area products,
// staff), each shown by its own view; a title with the tab's icon, its name and how many of its entries are owned out
// of all; the four currencies. A category may have no view: its tab still updates the title.
class UIItemPanel : public Vantor::UI::UIPanel, public UIItemPanelTypes {
public:
    static constexpr std::string_view ClassName = "UIItemPanel";

    struct CategoryData {
        Category category = Category::None;
        engine::Handle<Vantor::UI::UIToggleSwitch> uiToggle;
        // May be unset.
        engine::Handle<UIItemBaseView> view;
        // The title icon's sprite key.
        std::string icon;
        Vantor::Localization::LocalizationData localData;
        // The tab's badge; may be unset.
        engine::Handle<engine::GameObject> goNotificationMark;
    };

    // Authored.
    engine::Handle<engine::Image> titleIcon;
    engine::Handle<engine::Text> titleText;
    // Reads {0} the tab's name, {1} owned and {2} total.
    Vantor::Localization::LocalizationData titleFormat;
    engine::Handle<engine::ToggleGroup> toggleGroup;
    std::vector<CategoryData> categories;

    void Preload() override;
    void Open(Category category, Managed::AreaCode areaCode, int focusID, CloseCallback cbClose);

    void ShowView(Category category, Managed::AreaCode areaCode, int focusID);
    // The first entry of that category, or none.
    const CategoryData* GetCategory(Category category) const;
    void RefreshItemAmountText(Category category);
    void UpdateNotificationMarks();
    void OnToggleValueChanged(int id, bool isOn);

    Category CurrentCategory() const { return _category; }
    const std::string& LocalCategory() const { return _localCategory; }
    std::int32_t LocalHasCount() const { return _localHasCount; }
    std::int32_t LocalTotalCount() const { return _localTotalCount; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Redraws the title from the three values above.
    void RefreshTitle();

private:
    Category _category = Category::None;
    Managed::AreaCode _openAreaCode = Managed::AreaCode::None;
    int _openFocusID = 0;
    std::string _localCategory;
    std::int32_t _localHasCount = 0;
    std::int32_t _localTotalCount = 0;
    engine::EventToken _currencyToken = 0;
    engine::EventToken _facilityToken = 0;
    engine::EventToken _productToken = 0;
    engine::EventToken _staffToken = 0;
    engine::EventToken _notificationToken = 0;
};
