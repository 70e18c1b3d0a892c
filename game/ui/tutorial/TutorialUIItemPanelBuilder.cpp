/*
 * Assembles the tutorial's item panel as one object tree: a window with a title icon, a row of two
 * currency counters, the tabs under it and an area for the views. The Tabs table drives the last
 * two: its entries pair by index with the toggles, badges and labels of the tab row, and by
 * category number with the item panel's view builders. The tree is built inside one spawn batch,
 * and its root is hidden before the panel is returned.
 */
#include "game/ui/tutorial/TutorialUIItemPanelBuilder.h"

#include "game/ui/UIPanelKit.h"
#include "game/ui/UIPropertyHUD.h"
#include "game/ui/UIStyle.h"
#include "game/ui/item/UIItemPanelBuilder.h"
#include "game/ui/tutorial/TutorialUIItemPanel.h"

#include "engine/core/SpawnBatch.h"
#include "engine/ui/Toggle.h"
#include "vantor/UI/WidgetFactory.h"

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::WidgetFactory;

namespace {

constexpr engine::Vector2 WindowSize{1000.0f, 1500.0f};
constexpr engine::Vector2 TabSize{280.0f, 130.0f};
constexpr float TabGap = 24.0f;
constexpr engine::Vector2 CounterSize{380.0f, 110.0f};

// The order of these entries is also the order of the labels handed to the tab row, so row.tabs[i]
// belongs to Tabs[i].
struct Tab {
    TutorialUIItemPanel::Category category;
    const char* key;
    const char* icon;
};

constexpr Tab Tabs[] = {
    {TutorialUIItemPanel::Category::Facility, "Tutorial/Item/Facility", "icon/facility/flowershop/crate_stand"},
    {TutorialUIItemPanel::Category::Product, "Tutorial/Item/Product", "icon/areaproduct/flowershop/daisy"},
    {TutorialUIItemPanel::Category::Staff, "Tutorial/Item/Staff", ""},
};

} // namespace

TutorialUIItemPanel* TutorialUIItemPanelBuilder::Build(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    TutorialUIItemPanel* panel = nullptr;
    engine::GameObject* root = nullptr;
    {
        // The batch ends with this block, before the root is hidden. The panel and root are
        // declared outside it because they are still needed afterwards.
        engine::SpawnBatch batch;
        UIPanelKit::Window window = UIPanelKit::CreateWindow(canvas, "TutorialItemPanel", WindowSize, {});
        root = window.root;
        panel = root->AddComponent<TutorialUIItemPanel>();
        UIPanelKit::AttachClose(window, *panel);
        panel->txtTitle = window.title;
        panel->titleLocalEvent = LocalizationData(LocalizationTable::UI, "Tutorial/Item/Title");

        engine::GameObject* iconObject = WidgetFactory::CreateWidget("TitleIcon", window.frame);
        auto& iconRect = engine::RectTransform::Ensure(*iconObject);
        // Anchors and pivot all sit at the top left corner, so the position below is the distance
        // between the frame's corner and the icon's: half the panel margin in and 10 down.
        iconRect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        iconRect.SetPivot({0.0f, 1.0f});
        iconRect.SetSizeDelta({120.0f, 120.0f});
        iconRect.SetAnchoredPosition({style.margins.panel * 0.5f, -10.0f});
        panel->titleIcon = WidgetFactory::AddImage(*iconObject, engine::Color::White());
        panel->titleIcon.Get()->SetPreserveAspect(true);
        panel->titleIcon.Get()->SetRaycastTarget(false);

        // The coins over the tabs, with the area's own counter beside them, which stays hidden for no area.
        const float bodyHeight = engine::RectTransform::Ensure(*window.body).Size().y;
        // The offset is taken from the body's middle, and half the height left over puts the row
        // against the top edge. In a body 1200 high that is (1200 - 110) / 2 = 545 up.
        engine::GameObject* hudObject =
            WidgetFactory::CreateCentred("Property", window.body, {2.0f * CounterSize.x + TabGap, CounterSize.y},
                                         {0.0f, (bodyHeight - CounterSize.y) * 0.5f});
        auto* hud = hudObject->AddComponent<UIPropertyHUD>();
        // (380 + 24) / 2 = 202, so the counters centred at -202 and 202 have their inner edges at
        // -12 and 12, which leaves the gap of 24.
        const float counterX = (CounterSize.x + TabGap) * 0.5f;
        hud->mainCurrency = UIPanelKit::CreateCounter(hudObject, "Coin", CounterSize, {-counterX, 0.0f}).item;
        hud->areaCurrency = UIPanelKit::CreateCounter(hudObject, "AreaCurrency", CounterSize, {counterX, 0.0f}).item;
        panel->uiProperty = hud;

        std::vector<LocalizationData> labels;
        for (const Tab& tab : Tabs)
            labels.emplace_back(LocalizationTable::UI, tab.key);
        // The tabs start 110 + 24 = 134 below the body's top, clear of the counters.
        const float tabTop = CounterSize.y + TabGap;
        const UIPanelKit::TabRow row = UIPanelKit::CreateTabRow(window.body, labels, TabSize, TabGap,
                                                                {0.0f, (bodyHeight - TabSize.y) * 0.5f - tabTop});
        panel->toggleGroup = row.group;

        // Each tab shows the item panel's own view of its category, under the tabs.
        engine::GameObject* viewArea = WidgetFactory::CreateWidget("Views", window.body);
        auto& viewRect = engine::RectTransform::Ensure(*viewArea);
        viewRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        viewRect.SetOffsetMin({0.0f, 0.0f});
        // The area stretches with the body but stops 134 + 130 + 24 = 288 short of its top, which
        // keeps the counters and tabs uncovered.
        viewRect.SetOffsetMax({0.0f, -(tabTop + TabSize.y + TabGap)});
        const std::vector<UIItemPanelBuilder::View> views = UIItemPanelBuilder::Views();
        for (std::size_t i = 0; i < row.tabs.size(); ++i) {
            const Tab& tab = Tabs[i];
            // No tab is on before the panel first opens, on the tab it is asked for.
            row.tabs[i]->SetIsOnWithoutNotify(false);
            auto* toggleSwitch = row.tabs[i]->gameObject().AddComponent<Vantor::UI::UIToggleSwitch>();
            toggleSwitch->toggle = row.tabs[i];

            TutorialUIItemPanel::CategoryData data;
            data.category = tab.category;
            data.uiToggle = toggleSwitch;
            data.icon = tab.icon;
            // The tab's label doubles as the category name that the panel puts in its title.
            data.localData = labels[i];
            data.goNotificationMark = row.badges[i];
            // The two category enums are separate types compared by number, so their values must
            // stay in step. A tab without a match keeps its view unset, which the panel allows.
            for (const UIItemPanelBuilder::View& view : views)
                if (static_cast<int>(view.category) == static_cast<int>(tab.category) && view.build != nullptr)
                    data.view = view.build(viewArea);
            panel->categories.push_back(data);
        }
    }
    root->SetActive(false);
    return panel;
}

// Repeats by hand the title key from Build and the keys in Tabs; a key added there has to be added
// here too.
std::vector<std::string_view> TutorialUIItemPanelBuilder::TextKeys() {
    return {"Tutorial/Item/Title", "Tutorial/Item/Facility", "Tutorial/Item/Product", "Tutorial/Item/Staff"};
}
