#pragma once

#include "game/ui/UIItemBaseView.h"
#include "game/ui/UIPropertyHUD.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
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

// The item panel of the tutorial's content: the player's coins, one tab per category (facilities, products, staff)
// with the item panel's own view of it, and the count of what the player owns against all there is in its title. It
// is opened by the tutorial's content, never by the hub.
class TutorialUIItemPanel : public Vantor::UI::UIPanel {
public:
    static constexpr std::string_view ClassName = "TutorialUIItemPanel";

    enum class Category : std::int32_t {
        None = 0,
        Facility = 1,
        Product = 2,
        Staff = 3,
    };

    struct CategoryData {
        Category category = Category::None;
        engine::Handle<Vantor::UI::UIToggleSwitch> uiToggle;
        // May be unset: the tab then shows its title alone.
        engine::Handle<UIItemBaseView> view;
        std::string icon;
        Vantor::Localization::LocalizationData localData;
        engine::Handle<engine::GameObject> goNotificationMark;
    };

    // Authored.
    engine::Handle<UIPropertyHUD> uiProperty;
    engine::Handle<engine::Image> titleIcon;
    engine::Handle<engine::Text> txtTitle;
    // The title's text: {0} the category's name, {1} what the player owns, {2} all there is.
    Vantor::Localization::LocalizationData titleLocalEvent;
    engine::Handle<engine::ToggleGroup> toggleGroup;
    std::vector<CategoryData> categories;

    void Awake() override;
    void Preload() override;
    void Open(Category category, Managed::AreaCode areaCode, int focusID, CloseCallback cbClose);

    void ShowView(Category category, Managed::AreaCode areaCode, int focusID);
    const CategoryData* GetCategory(Category category) const;
    void RefreshItemAmountText(Category category);
    void UpdateNotificationMarks();
    void OnToggleValueChanged(int id, bool isOn);

    Category ShownCategory() const { return _category; }
    const std::string& LocalCategory() const { return _localCategory; }
    int LocalHasCount() const { return _localHasCount; }
    int LocalTotalCount() const { return _localTotalCount; }

private:
    using UIPanel::Open;

    void RefreshTitle();
    // The tutorial shows no area's own currency, only the coins.
    void RefreshProperty();

    Category _category = Category::None;
    Managed::AreaCode _openAreaCode = Managed::AreaCode::None;
    int _openFocusID = 0;
    std::string _localCategory;
    int _localHasCount = 0;
    int _localTotalCount = 0;
};
