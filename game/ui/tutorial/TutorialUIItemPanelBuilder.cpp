#include "game/ui/tutorial/TutorialUIItemPanelBuilder.h"

#include "game/ui/UIPanelKit.h"
#include "game/ui/UIStyle.h"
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
        engine::SpawnBatch batch;
        UIPanelKit::Window window = UIPanelKit::CreateWindow(canvas, "TutorialItemPanel", WindowSize, {});
        root = window.root;
        panel = root->AddComponent<TutorialUIItemPanel>();
        UIPanelKit::AttachClose(window, *panel);
        panel->txtTitle = window.title;
        panel->titleLocalEvent = LocalizationData(LocalizationTable::UI, "Tutorial/Item/Title");

        engine::GameObject* iconObject = WidgetFactory::CreateWidget("TitleIcon", window.frame);
        auto& iconRect = engine::RectTransform::Ensure(*iconObject);
        iconRect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        iconRect.SetPivot({0.0f, 1.0f});
        iconRect.SetSizeDelta({120.0f, 120.0f});
        iconRect.SetAnchoredPosition({style.margins.panel * 0.5f, -10.0f});
        panel->titleIcon = WidgetFactory::AddImage(*iconObject, engine::Color::White());
        panel->titleIcon.Get()->SetPreserveAspect(true);
        panel->titleIcon.Get()->SetRaycastTarget(false);

        std::vector<LocalizationData> labels;
        for (const Tab& tab : Tabs)
            labels.emplace_back(LocalizationTable::UI, tab.key);
        const float bodyHeight = engine::RectTransform::Ensure(*window.body).Size().y;
        const UIPanelKit::TabRow row =
            UIPanelKit::CreateTabRow(window.body, labels, TabSize, TabGap, {0.0f, (bodyHeight - TabSize.y) * 0.5f});
        panel->toggleGroup = row.group;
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
            data.localData = labels[i];
            data.goNotificationMark = row.badges[i];
            panel->categories.push_back(data);
        }
    }
    root->SetActive(false);
    return panel;
}

std::vector<std::string_view> TutorialUIItemPanelBuilder::TextKeys() {
    return {"Tutorial/Item/Title", "Tutorial/Item/Facility", "Tutorial/Item/Product", "Tutorial/Item/Staff"};
}
