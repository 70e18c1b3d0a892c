/*
 * Shows the inventory by category, with tabs, a line of total against capacity, and marks on the
 * tabs. A tab that turns on goes through OnToggle to ShowCategory, which has the scroller
 * controller fill the grid and report whether the category is empty. Open picks the tab, and the
 * chosen category is remembered for the next opening. Preload makes the controller load its data,
 * and the entries in categories tie each tab to its category and its mark.
 */
#include "game/ui/inventory/UIInventoryPanel.h"

#include "game/scenes/CumulativeParameters.h"
#include "game/scenes/InGameNotificationManager.h"
#include "game/ui/UIGridList.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIStyle.h"
#include "game/ui/inventory/UIInventoryScrollerController.h"

#include "engine/core/SpawnBatch.h"
#include "engine/log/Format.h"
#include "vantor/UI/WidgetFactory.h"

using InventoryPanelCategory = UIInventoryPopup::Category;
using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::WidgetFactory;

void UIInventoryPanel::Awake() {
    UIPanel::Awake();
    // The toggle handlers hold this handle and check it, so a change reported after the panel is
    // gone is ignored.
    engine::Handle<UIInventoryPanel> self(this);
    // Each handler carries a copy of its category, so it does not depend on the entry later. The
    // entries have to be in the list before this runs, or their tabs stay without a handler.
    for (const CategoryData& entry : categories)
        if (engine::Toggle* toggle = entry.uiToggle.Get())
            toggle->onValueChanged.Subscribe([self, category = entry.category](bool isOn) {
                if (self)
                    self->OnToggle(category, isOn);
            });
    // Open also calls UpdateBadges, so the marks are current at opening even if no update arrives
    // while the panel is shown.
    BindWhileEnabled(InGameNotificationManager::OnUpdateInGameNotification, [this] { UpdateBadges(); });
}

void UIInventoryPanel::Preload() {
    UIPanel::Preload();
    if (UIInventoryScrollerController* controller = view.Get())
        controller->LoadData();
}

void UIInventoryPanel::Open(InventoryPanelCategory category, CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    // None stands for "no preference" and keeps the category shown last.
    if (category != InventoryPanelCategory::None)
        _category = category;
    UpdateBadges();
    for (const CategoryData& entry : categories)
        if (entry.category == _category) {
            // Turning a tab on reports a change, which reaches ShowCategory through OnToggle. A
            // tab that is already on would report none, so the grid is filled directly; this is
            // the case when the panel reopens on the same tab. Build leaves the first tab off, so
            // the first opening on it takes the route through the toggle.
            engine::Toggle* toggle = entry.uiToggle.Get();
            if (toggle != nullptr && !toggle->isOn())
                toggle->SetIsOn(true);
            else
                ShowCategory(_category);
        }
    CumulativeParameters* parameters = CumulativeParameters::Instance();
    if (engine::Text* text = capacityText.Get(); text != nullptr && parameters != nullptr) {
        const std::int64_t total = parameters->GetInventoryTotalAmount();
        const std::int64_t capacity = parameters->FA_Inventory_Capacity();
        text->SetText(engine::Format("{0} / {1}", total, capacity));
        // Red means over capacity, not full: 100 / 100 stays black and 101 / 100 turns red.
        text->SetColor(total > capacity ? engine::Color{1.0f, 0.0f, 0.0f, 1.0f}
                                        : engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
    }
}

void UIInventoryPanel::OnToggle(InventoryPanelCategory category, bool isOn) {
    // The tab being left reports here too; acting on it would bring back the category the player
    // has just left.
    if (!isOn)
        return;
    // Kept so that a later Open with None returns to this tab.
    _category = category;
    ShowCategory(category);
}

void UIInventoryPanel::ShowCategory(InventoryPanelCategory category) {
    UIInventoryScrollerController* controller = view.Get();
    if (controller == nullptr)
        return;
    // The controller answers through the callback, which sets the text both ways: shown for an
    // empty category and hidden again for one with contents.
    controller->SetData(category, [this](bool isEmpty) {
        if (engine::Text* empty = emptyCategoryText.Get())
            empty->gameObject().SetActive(isEmpty);
    });
}

// Sets each mark both on and off, so a mark that is no longer due disappears. Without a
// notification manager, or for a category outside the three named below, the mark is off.
void UIInventoryPanel::UpdateBadges() {
    InGameNotificationManager* marks = InGameNotificationManager::Instance();
    for (const CategoryData& entry : categories) {
        engine::GameObject* badge = entry.goNotificationMark.Get();
        // A tab without a mark object is skipped, and the others are still updated.
        if (badge == nullptr)
            continue;
        bool on = false;
        if (marks != nullptr)
            on = entry.category == InventoryPanelCategory::Etc       ? marks->IsEtcItemOn()
                 : entry.category == InventoryPanelCategory::Fishing ? marks->IsFishingItemOn()
                 : entry.category == InventoryPanelCategory::Harvest ? marks->IsHarvestItemOn()
                                                                     : false;
        badge->SetActive(on);
    }
}

// Covers the texts of the item popup and the drop popup as well as this panel's own, since those
// two classes have no key list. A text added to any of the three needs its key here.
std::vector<std::string_view> UIInventoryPanel::TextKeys() {
    return {"Inventory/Title",        "Inventory/Tab/Harvest", "Inventory/Tab/Fishing", "Inventory/Tab/Etc",
            "Inventory/Empty",        "Inventory/Capacity",    "Inventory/Item/Title",  "Inventory/Item/Drop",
            "Inventory/Item/Use",     "Inventory/Item/Close",  "Inventory/Drop/Title",  "Inventory/Drop/Max",
            "Inventory/Drop/Confirm", "Inventory/Drop/Minus",  "Inventory/Drop/Plus",   "Inventory/Item/EmptyBox"};
}

UIInventoryPanel* UIInventoryPanel::Build(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    UIInventoryPanel* panel = nullptr;
    {
        // The batch stays open until the tabs, the texts and the grid are in place; Awake walks
        // the categories list, which is filled only further down in this block.
        engine::SpawnBatch batch;
        const UIPanelKit::Window window = UIPanelKit::CreateWindow(
            canvas, "InventoryPopup", {1000.0f, 1800.0f}, LocalizationData(LocalizationTable::UI, "Inventory/Title"));
        panel = window.root->AddComponent<UIInventoryPanel>();
        UIPanelKit::AttachClose(window, *panel);
        // Body: 880 wide, its top 800 above its centre: the tabs, the capacity line, then the grid.
        const UIPanelKit::TabRow tabs =
            UIPanelKit::CreateTabRow(window.body,
                                     {LocalizationData(LocalizationTable::UI, "Inventory/Tab/Harvest"),
                                      LocalizationData(LocalizationTable::UI, "Inventory/Tab/Fishing"),
                                      LocalizationData(LocalizationTable::UI, "Inventory/Tab/Etc")},
                                     {280.0f, 110.0f}, 20.0f, {0.0f, 745.0f});
        // Paired with the tabs by index, so the order has to match the labels passed to
        // CreateTabRow above: index 1 is Fishing in both. Swapping only one side would open the
        // wrong category under a label.
        const InventoryPanelCategory order[] = {InventoryPanelCategory::Harvest, InventoryPanelCategory::Fishing,
                                                InventoryPanelCategory::Etc};
        // The second bound keeps the index inside the three entries of order, should the row hold
        // more tabs.
        for (std::size_t i = 0; i < tabs.tabs.size() && i < 3; ++i)
            panel->categories.push_back({order[i], tabs.tabs[i], tabs.labels[i], tabs.badges[i]});
        // The kit turns the first tab on; the remembered tab is switched on at the first opening.
        if (!tabs.tabs.empty())
            tabs.tabs.front()->SetIsOnWithoutNotify(false);

        engine::GameObject* capacityRow =
            WidgetFactory::CreateCentred("Capacity", window.body, {880.0f, 80.0f}, {0.0f, 640.0f});
        // The caption covers -300 to 100 and is aligned right, the amount covers 100 to 420 and is
        // aligned left, so the two meet at 100 and read as one line whatever their lengths.
        engine::GameObject* captionObject =
            WidgetFactory::CreateCentred("Caption", capacityRow, {400.0f, 80.0f}, {-100.0f, 0.0f});
        WidgetFactory::AddText(*captionObject, style.textSizes.body, engine::TextAnchor::MiddleRight, style.colors.ink)
            ->SetText(LocalizationData(LocalizationTable::UI, "Inventory/Capacity").GetLocalizedString());
        engine::GameObject* amountObject =
            WidgetFactory::CreateCentred("Amount", capacityRow, {320.0f, 80.0f}, {260.0f, 0.0f});
        panel->capacityText = WidgetFactory::AddText(*amountObject, style.textSizes.number,
                                                     engine::TextAnchor::MiddleLeft, style.colors.ink);
        panel->capacityText->SetFontStyle(engine::FontStyle::Bold);

        // The list is 1340 high around -120, so its top lies at 550, which leaves 50 below the
        // capacity row that ends at 600.
        engine::GameObject* page =
            WidgetFactory::CreateCentred("List", window.body, {880.0f, 1340.0f}, {0.0f, -120.0f});
        auto* controller = page->AddComponent<UIInventoryScrollerController>();
        controller->scroller = UIGridList::Create(page, "Scroller", 24.0f, 0);
        panel->view = controller;
        // Placed in the body beside the list and not inside it, so ShowCategory can switch the
        // text without touching the grid.
        engine::GameObject* empty = WidgetFactory::CreateCentred("Empty", window.body, {880.0f, 200.0f}, {0.0f, 0.0f});
        panel->emptyCategoryText = WidgetFactory::AddText(*empty, style.textSizes.body,
                                                          engine::TextAnchor::MiddleCenter, style.colors.mutedInk);
        panel->emptyCategoryText->SetText(
            LocalizationData(LocalizationTable::UI, "Inventory/Empty").GetLocalizedString());
    }
    panel->gameObject().SetActive(false);
    return panel;
}
