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
    const char* name;
    const char* key;
    const char* icon;
};

constexpr Tab Tabs[] = {
    {TutorialUIItemPanel::Category::Facility, "Facility", "Tutorial/Item/Facility",
     "icon/facility/flowershop/crate_stand"},
    {TutorialUIItemPanel::Category::Product, "Product", "Tutorial/Item/Product", "icon/areaproduct/flowershop/daisy"},
    {TutorialUIItemPanel::Category::Staff, "Staff", "Tutorial/Item/Staff", ""},
};

} // namespace

TutorialUIItemPanel* TutorialUIItemPanelBuilder::Build(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    TutorialUIItemPanel* panel = nullptr;
    engine::GameObject* root = nullptr;
    std::vector<engine::GameObject*> marks;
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

        engine::GameObject* tabs = WidgetFactory::CreateWidget("Tabs", window.body);
        auto& tabsRect = engine::RectTransform::Ensure(*tabs);
        tabsRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        tabsRect.SetPivot({0.5f, 1.0f});
        tabsRect.SetSizeDelta({0.0f, TabSize.y});
        tabsRect.SetAnchoredPosition({0.0f, 0.0f});
        auto* group = tabs->AddComponent<engine::ToggleGroup>();
        panel->toggleGroup = group;

        const std::vector<engine::GameObject*> cells = UIPanelKit::CreateGridRow(tabs, 3, TabSize, TabGap);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const Tab& tab = Tabs[i];
            engine::GameObject* cell = cells[i];
            cell->SetName(tab.name);
            engine::Image* background = WidgetFactory::AddImage(*cell, style.colors.cancelButton);
            engine::GameObject* onObject = WidgetFactory::CreateStretched("On", cell);
            engine::Image* on = WidgetFactory::AddImage(*onObject, style.colors.okButton);
            on->SetRaycastTarget(false);
            engine::GameObject* labelObject = WidgetFactory::CreateStretched("Label", cell);
            engine::Text* label = WidgetFactory::AddText(*labelObject, style.textSizes.button,
                                                         engine::TextAnchor::MiddleCenter, engine::Color::White());
            label->SetResizeTextForBestFit(true);
            label->SetResizeTextMinSize(32);
            label->SetResizeTextMaxSize(style.textSizes.button);
            label->SetText(LocalizationData(LocalizationTable::UI, tab.key).GetLocalizedString());
            auto* toggle = cell->AddComponent<engine::Toggle>();
            toggle->SetTargetGraphic(background);
            toggle->SetGraphic(on);
            toggle->SetGroup(group);
            auto* toggleSwitch = cell->AddComponent<Vantor::UI::UIToggleSwitch>();
            toggleSwitch->toggle = toggle;

            engine::GameObject* mark = WidgetFactory::CreateCentred(
                "Mark", cell, {48.0f, 48.0f}, {TabSize.x * 0.5f - 20.0f, TabSize.y * 0.5f - 20.0f});
            engine::Image* dot = WidgetFactory::AddImage(*mark, style.colors.badge);
            dot->SetRaycastTarget(false);
            marks.push_back(mark);

            TutorialUIItemPanel::CategoryData data;
            data.category = tab.category;
            data.uiToggle = toggleSwitch;
            data.icon = tab.icon;
            data.localData = LocalizationData(LocalizationTable::UI, tab.key);
            data.goNotificationMark = mark;
            panel->categories.push_back(data);
        }
    }
    for (engine::GameObject* mark : marks)
        mark->SetActive(false);
    root->SetActive(false);
    return panel;
}

std::vector<std::string_view> TutorialUIItemPanelBuilder::TextKeys() {
    return {"Tutorial/Item/Title", "Tutorial/Item/Facility", "Tutorial/Item/Product", "Tutorial/Item/Staff"};
}
