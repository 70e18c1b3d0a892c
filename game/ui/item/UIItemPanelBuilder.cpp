#include "game/ui/item/UIItemPanelBuilder.h"

#include "game/ui/UIPanelKit.h"
#include "game/ui/UIStyle.h"
#include "game/ui/item/UIItemFacilityViewBuilder.h"
#include "game/ui/item/UIItemPanel.h"

#include "game/data/AppDataManager.h"
#include "game/tables/TableContainer.h"

#include "engine/core/SpawnBatch.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "vantor/UI/UISwitchColor.h"
#include "vantor/UI/WidgetFactory.h"

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::WidgetFactory;
using Category = UIItemPanelTypes::Category;

namespace {

constexpr float TabHeight = 130.0f;
constexpr float CurrencyBarHeight = 110.0f;
constexpr float Gap = 24.0f;

LocalizationData UIText(const char* key) {
    return LocalizationData(LocalizationTable::UI, key);
}

const char* TabKey(Category category) {
    switch (category) {
    case Category::Facility:
        return "Item/Tab/Facility";
    case Category::Product:
        return "Item/Tab/Product";
    case Category::Staff:
        return "Item/Tab/Staff";
    default:
        return "";
    }
}

// The icon of the category's first row, so the title shows what the tab sells.
std::string TabIcon(Category category) {
    const AppDataManager* data = AppDataManager::Instance();
    const TableContainer* tables = data != nullptr ? data->Tables() : nullptr;
    if (tables == nullptr)
        return {};
    switch (category) {
    case Category::Facility: {
        const auto rows = tables->Facility().MakeList();
        return rows.empty() || rows.front() == nullptr ? std::string() : rows.front()->icon;
    }
    case Category::Product: {
        const auto& rows = tables->AreaProduct().GetList();
        return rows.empty() || rows.front() == nullptr ? std::string() : rows.front()->icon;
    }
    case Category::Staff: {
        const auto& rows = tables->Staff().GetList();
        return rows.empty() || rows.front() == nullptr ? std::string() : rows.front()->icon;
    }
    default:
        return {};
    }
}

// A widget across the body's width, `height` tall, its top `top` below the body's top.
engine::GameObject* Band(const std::string& name, engine::GameObject* parent, float top, float height) {
    engine::GameObject* band = WidgetFactory::CreateWidget(name, parent);
    auto& rect = engine::RectTransform::Ensure(*band);
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, height});
    rect.SetAnchoredPosition({0.0f, -top});
    return band;
}

} // namespace

std::vector<UIItemPanelBuilder::View> UIItemPanelBuilder::Views() {
    return {
        {Category::Facility, &UIItemFacilityViewBuilder::Build},
        {Category::Product, nullptr},
        {Category::Staff, nullptr},
    };
}

UIItemPanel* UIItemPanelBuilder::Build(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    UIItemPanel* panel = nullptr;
    engine::SpawnBatch batch;
    const UIPanelKit::Window window =
        UIPanelKit::CreateWindow(canvas, "ItemPanel", {Width, Height}, UIText("Item/Title"));
    panel = window.root->AddComponent<UIItemPanel>();
    UIPanelKit::AttachClose(window, *panel);
    panel->titleText = window.title;
    panel->titleFormat = UIText("Item/Title");

    // The tab's icon sits at the left of the title bar.
    const float iconSize = UIPanelKit::TitleBarHeight - 30.0f;
    engine::GameObject* icon = WidgetFactory::CreateCentred(
        "TitleIcon", window.frame, {iconSize, iconSize},
        {-Width * 0.5f + style.margins.panel + iconSize * 0.5f, Height * 0.5f - UIPanelKit::TitleBarHeight * 0.5f});
    panel->titleIcon = WidgetFactory::AddImage(*icon, engine::Color::White());

    Band("Currencies", window.body, 0.0f, CurrencyBarHeight);

    engine::GameObject* tabs = Band("Tabs", window.body, CurrencyBarHeight + Gap, TabHeight);
    panel->toggleGroup = tabs->AddComponent<engine::ToggleGroup>();
    const std::vector<View> views = Views();
    const float bodyWidth = Width - 2.0f * style.margins.panel;
    const float tabWidth = (bodyWidth - Gap * static_cast<float>(views.size() - 1)) / static_cast<float>(views.size());
    const auto cells = UIPanelKit::CreateGridRow(tabs, static_cast<int>(views.size()), {tabWidth, TabHeight}, Gap);

    const float viewTop = CurrencyBarHeight + TabHeight + 2.0f * Gap;
    engine::GameObject* viewArea = WidgetFactory::CreateWidget("Views", window.body);
    auto& viewRect = engine::RectTransform::Ensure(*viewArea);
    viewRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    viewRect.SetOffsetMin({0.0f, 0.0f});
    viewRect.SetOffsetMax({0.0f, -viewTop});

    for (std::size_t i = 0; i < views.size(); ++i) {
        const View& view = views[i];
        engine::GameObject* tab = cells[i];
        tab->SetName(std::string("Tab") + std::to_string(static_cast<int>(view.category)));
        engine::Image* background = WidgetFactory::AddImage(*tab, style.colors.cancelButton);
        auto* toggle = tab->AddComponent<engine::Toggle>();
        toggle->SetTargetGraphic(background);
        toggle->SetGroup(panel->toggleGroup.Get());
        engine::GameObject* labelObject = WidgetFactory::CreateStretched("Label", tab);
        engine::Text* label = WidgetFactory::AddText(*labelObject, style.textSizes.body,
                                                     engine::TextAnchor::MiddleCenter, engine::Color::White());
        label->SetFontStyle(engine::FontStyle::Bold);
        label->SetResizeTextForBestFit(true);
        label->SetText(UIText(TabKey(view.category)).GetLocalizedString());
        auto* colors = tab->AddComponent<Vantor::UI::UISwitchColor>();
        colors->img = background;
        colors->colorOn = style.colors.okButton;
        colors->colorOff = style.colors.cancelButton;
        colors->text = label;
        colors->textColor = {engine::Color::White(), engine::Color::White()};
        auto* toggleSwitch = tab->AddComponent<Vantor::UI::UIToggleSwitch>();
        toggleSwitch->toggle = toggle;
        toggleSwitch->uiSwitches.emplace_back(colors);

        UIItemPanel::CategoryData data;
        data.category = view.category;
        data.uiToggle = toggleSwitch;
        data.icon = TabIcon(view.category);
        data.localData = UIText(TabKey(view.category));
        if (view.build != nullptr)
            data.view = view.build(viewArea);
        panel->categories.push_back(std::move(data));
    }
    return panel;
}

std::vector<std::string_view> UIItemPanelBuilder::TextKeys() {
    std::vector<std::string_view> keys = {"Item/Title", "Item/Tab/Facility", "Item/Tab/Product", "Item/Tab/Staff"};
    for (std::string_view key : UIItemFacilityViewBuilder::TextKeys())
        keys.push_back(key);
    return keys;
}
