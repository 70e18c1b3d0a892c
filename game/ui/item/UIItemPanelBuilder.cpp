/*
 * Builds the catalogue panel in code, stacking the currency counters, the tab row and the view
 * area from the top of the window's body downwards. The list from Views() drives the tabs: labels,
 * toggles, badges and the panel's category entries are matched by their index in it. Build calls
 * BuildShown, whose spawn batch ends on return, and only then hides the panel.
 */
#include "game/ui/item/UIItemPanelBuilder.h"

#include "game/ui/UIPanelKit.h"
#include "game/ui/UIReactedItem.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"
#include "game/ui/item/UIFacilityPanelBuilder.h"
#include "game/ui/item/UIItemFacilityViewBuilder.h"
#include "game/ui/item/UIItemPanel.h"
#include "game/ui/product/UIItemProductView.h"
#include "game/ui/staff/UIItemStaffView.h"

#include "game/data/AppDataManager.h"
#include "game/tables/TableContainer.h"

#include "engine/core/SpawnBatch.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "vantor/UI/WidgetFactory.h"

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::WidgetFactory;
using ItemPanelCategory = UIItemPanelTypes::Category;

namespace {

constexpr float TabHeight = 130.0f;
constexpr float CurrencyBarHeight = 110.0f;
constexpr float PanelGap = 24.0f;

// The key gives both the tab's label and the name in the title. A new category needs a case here,
// a row in Views() and its key in TextKeys().
const char* TabKey(ItemPanelCategory category) {
    switch (category) {
    case ItemPanelCategory::Facility:
        return "Item/Tab/Facility";
    case ItemPanelCategory::Product:
        return "Item/Tab/Product";
    case ItemPanelCategory::Staff:
        return "Item/Tab/Staff";
    default:
        return "";
    }
}

// A widget across the body's width, `height` tall, its top `top` below the body's top.
engine::GameObject* Band(const std::string& name, engine::GameObject* parent, float top, float height) {
    engine::GameObject* band = WidgetFactory::CreateWidget(name, parent);
    auto& rect = engine::RectTransform::Ensure(*band);
    // Both anchors lie on the parent's top edge, so a width delta of 0 means the full width. With
    // the pivot at the top centre and y running upwards, a top of 134 becomes y = -134.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, height});
    rect.SetAnchoredPosition({0.0f, -top});
    return band;
}

} // namespace

// The lambdas provide the exact return type that ViewBuilder asks for, since function pointers
// with another return type do not convert to it. The facility builder already returns
// UIItemBaseView*.
std::vector<UIItemPanelBuilder::View> UIItemPanelBuilder::Views() {
    return {
        {ItemPanelCategory::Facility, &UIItemFacilityViewBuilder::Build},
        {ItemPanelCategory::Product,
         [](engine::GameObject* viewArea) -> UIItemBaseView* { return UIItemProductView::Build(viewArea); }},
        {ItemPanelCategory::Staff,
         [](engine::GameObject* viewArea) -> UIItemBaseView* { return UIItemStaffView::Build(viewArea); }},
    };
}

UIItemPanel* UIItemPanelBuilder::Build(engine::GameObject* canvas) {
    UIItemPanel* panel = BuildShown(canvas);
    // Every part has woken up; the panel waits hidden until it is opened.
    panel->gameObject().SetActive(false);
    return panel;
}

// Kept apart from Build so that the batch, which lives until this function returns, covers the
// whole construction but not the hiding.
UIItemPanel* UIItemPanelBuilder::BuildShown(engine::GameObject* canvas) {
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
    // Offsets run from the frame's centre: x starts at the left edge, -510, plus the margin and
    // half the icon. The icon is 30 lower than the title bar, which leaves 15 above and below it.
    engine::GameObject* icon = WidgetFactory::CreateCentred(
        "TitleIcon", window.frame, {iconSize, iconSize},
        {-Width * 0.5f + style.margins.panel + iconSize * 0.5f, Height * 0.5f - UIPanelKit::TitleBarHeight * 0.5f});
    panel->titleIcon = WidgetFactory::AddImage(*icon, engine::Color::White());

    engine::GameObject* currencies = Band("Currencies", window.body, 0.0f, CurrencyBarHeight);
    const float bodyWidth = Width - 2.0f * style.margins.panel;
    // Four counters share what three gaps leave. With a margin of 30, say, the body is 960 wide
    // and each counter (960 - 72) / 4 = 222, so their centres lie at -369, -123, 123 and 369.
    const float counterWidth = (bodyWidth - 3.0f * PanelGap) / 4.0f;
    const char* counterNames[] = {"Coin", "Gem", "Acorn", "Shell"};
    // Must stay in the same order as counterNames, because the loop pairs the two by index.
    engine::Handle<UIReactedItem>* counterFields[] = {&panel->currencyUICoin, &panel->currencyUIGem,
                                                      &panel->currencyUIAcorn, &panel->currencyUIShell};
    for (int i = 0; i < 4; ++i) {
        const float x = -bodyWidth * 0.5f + counterWidth * 0.5f + static_cast<float>(i) * (counterWidth + PanelGap);
        *counterFields[i] =
            UIPanelKit::CreateCounter(currencies, counterNames[i], {counterWidth, CurrencyBarHeight}, {x, 0.0f}).item;
    }

    const std::vector<View> views = Views();
    std::vector<LocalizationData> labels;
    for (const View& view : views)
        labels.push_back(UIText(TabKey(view.category)));
    // Needs at least one view, as it divides by their number. Three tabs in a body 960 wide get
    // (960 - 48) / 3 = 304 each.
    const float tabWidth =
        (bodyWidth - PanelGap * static_cast<float>(views.size() - 1)) / static_cast<float>(views.size());
    engine::GameObject* tabBand = Band("TabBand", window.body, CurrencyBarHeight + PanelGap, TabHeight);
    const UIPanelKit::TabRow tabs = UIPanelKit::CreateTabRow(tabBand, labels, {tabWidth, TabHeight}, PanelGap);
    panel->toggleGroup = tabs.group;
    // Every tab starts off: the first opening switches its tab on, as a player's tap would.
    tabs.group->SetAllowSwitchOff(true);
    for (engine::Toggle* toggle : tabs.tabs)
        toggle->SetIsOnWithoutNotify(false);
    // Set back after the loop, so switching off is allowed only while the starting state is made.
    // That state is set without notifying, so no callback runs for it.
    tabs.group->SetAllowSwitchOff(false);

    // The two bands and a gap below each: 110 + 130 + 48 = 288. The view area is stretched over
    // the body with its top edge lowered by this much.
    const float viewTop = CurrencyBarHeight + TabHeight + 2.0f * PanelGap;
    engine::GameObject* viewArea = WidgetFactory::CreateWidget("Views", window.body);
    auto& viewRect = engine::RectTransform::Ensure(*viewArea);
    viewRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    viewRect.SetOffsetMin({0.0f, 0.0f});
    viewRect.SetOffsetMax({0.0f, -viewTop});

    for (std::size_t i = 0; i < views.size(); ++i) {
        const View& view = views[i];
        engine::Toggle* toggle = tabs.tabs[i];
        auto* toggleSwitch = toggle->gameObject().AddComponent<Vantor::UI::UIToggleSwitch>();
        toggleSwitch->toggle = toggle;

        // The icon is left empty here; the panel's Preload fills it from the tables and also
        // connects the toggle's callback.
        UIItemPanel::CategoryData data;
        data.category = view.category;
        data.uiToggle = toggleSwitch;
        data.localData = UIText(TabKey(view.category));
        data.goNotificationMark = tabs.badges[i];
        // Without a builder the view handle stays unset, which the panel checks before each use.
        if (view.build != nullptr)
            data.view = view.build(viewArea);
        panel->categories.push_back(std::move(data));
    }
    return panel;
}

std::vector<std::string_view> UIItemPanelBuilder::TextKeys() {
    // Written out by hand, so these must follow the window title's key and those in TabKey.
    std::vector<std::string_view> keys = {"Item/Title", "Item/Tab/Facility", "Item/Tab/Product", "Item/Tab/Staff"};
    for (std::string_view key : UIItemFacilityViewBuilder::TextKeys())
        keys.push_back(key);
    for (std::string_view key : UIFacilityPanelBuilder::TextKeys())
        keys.push_back(key);
    return keys;
}
