/*
 * Runs a book of two tabs over one shared grid. Open looks up the toggle of a category and
 * switches it on; the toggle's change event then leads to OnToggleValueChanged, which plays the
 * click and tells the grid what to list. If the tab is already on, Open calls the grid itself.
 * Awake connects the toggles, so the categories have to be filled before it runs, as Build does.
 * The tab badges are read from InGameNotificationManager at each opening and whenever its update
 * event reaches the panel.
 */
#include "game/ui/collection/UICollectionPanel.h"

#include "game/scenes/InGameNotificationManager.h"
#include "game/ui/UIGridList.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/collection/UICollectionPopup.h"
#include "game/ui/collection/UICollectionScrollerController.h"
#include "game/ui/collection/UICollectionScrollerView.h"

#include "engine/core/SpawnBatch.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/Sound/MusicBox.h"
#include "vantor/UI/WidgetFactory.h"

#include <iterator>

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::WidgetFactory;

void UICollectionPanel::Awake() {
    UIPanel::Awake();
    engine::Handle<UICollectionPanel> self(this);
    // Each handler copies its category and checks the handle before use, so it depends neither on
    // the vector's later contents nor on the panel still being there. An entry added after this
    // loop gets no handler.
    for (const CategoryData& entry : categories)
        if (engine::Toggle* toggle = entry.uiToggle.Get())
            toggle->onValueChanged.Subscribe([self, category = entry.category](bool isOn) {
                if (self)
                    self->OnToggleValueChanged(category, isOn);
            });
    BindWhileEnabled(InGameNotificationManager::OnUpdateInGameNotification, [this] { UpdateNotificationMarks(); });
}

void UICollectionPanel::Preload() {
    // Every tab starts off, so that the first opening switches its tab on and shows it.
    for (const CategoryData& entry : categories)
        if (engine::Toggle* toggle = entry.uiToggle.Get())
            toggle->SetIsOnWithoutNotify(false);
    UIPanel::Preload();
    if (UICollectionScrollerView* grid = view.Get())
        grid->Preload();
}

// Returns null for a category without a tab. The pointer leads into `categories`, so it must not
// be kept across a change to that vector.
const UICollectionPanel::CategoryData* UICollectionPanel::GetCategory(Category category) const {
    for (const CategoryData& entry : categories)
        if (entry.category == category)
            return &entry;
    return nullptr;
}

void UICollectionPanel::Open(Category category, int focusID, CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    // Refreshed here because marks can change while the panel is closed and its binding is not
    // active.
    UpdateNotificationMarks();
    UICollectionScrollerView* grid = view.Get();
    const CategoryData* tab = GetCategory(category);
    engine::Toggle* toggle = tab != nullptr ? tab->uiToggle.Get() : nullptr;
    // A tab whose toggle is gone counts as no tab too. The panel is already open at this point, so
    // only the change of tab and the focus are skipped.
    if (toggle == nullptr) {
        engine::Log::Warning(engine::Format("{0}::{1}: no tab for {2}", ClassName, "Open", CategoryName(category)));
        return;
    }
    // Switching on a toggle that is already on would change nothing and so would not reach the tab
    // handler; the grid is shown directly, with the focus.
    if (toggle->isOn()) {
        if (grid != nullptr)
            grid->Show(category, focusID);
        return;
    }
    // Switching the tab on shows it through the tab handler; the focus follows as Show applies it.
    toggle->SetIsOn(true);
    // The tab handler passes only the category, so the focus has to be handed to the grid
    // separately, after the switch.
    if (grid != nullptr)
        grid->FocusNextFrame(focusID);
}

void UICollectionPanel::OnToggleValueChanged(Category category, bool isOn) {
    const engine::ToggleGroup* group = toggleGroup.Get();
    engine::Log::Info(engine::Format("{0}::{1}: type({2}), isOn({3}), AnyTogglesOn({4})", ClassName,
                                     "OnToggleValueChanged", CategoryName(category), isOn ? "True" : "False",
                                     group != nullptr && group->AnyTogglesOn() ? "True" : "False"));
    // Moving between tabs turns one toggle off and another on. Stopping at the off call keeps the
    // sound and the refill of the grid to one per move.
    if (!isOn)
        return;
    // Open also switches tabs through this handler, so the click sounds then as well and not only
    // on a tap.
    if (auto* musicBox = Vantor::Sound::MusicBox::Instance())
        musicBox->PlaySFX(Vantor::Sound::MusicBox::SfxType::DefaultClick);
    if (UICollectionScrollerView* grid = view.Get())
        grid->OnUpdateCategory(category);
}

void UICollectionPanel::UpdateNotificationMarks() {
    InGameNotificationManager* marks = InGameNotificationManager::Instance();
    for (const CategoryData& entry : categories) {
        engine::GameObject* badge = entry.goNotificationMark.Get();
        if (badge == nullptr)
            continue;
        // A badge stays off without a manager, and for a category other than Visitor or Animal.
        bool on = false;
        if (marks != nullptr)
            on = entry.category == Category::Visitor  ? marks->IsVisitorOn()
                 : entry.category == Category::Animal ? marks->IsAnimalOn()
                                                      : false;
        badge->SetActive(on);
    }
}

// The popup's keys are appended, so a key added to the card needs to be listed only in
// UICollectionPopup::TextKeys.
std::vector<std::string_view> UICollectionPanel::TextKeys() {
    std::vector<std::string_view> keys = {"Collection/Title", "Collection/Tab/Visitor", "Collection/Tab/Animal"};
    const std::vector<std::string_view> card = UICollectionPopup::TextKeys();
    keys.insert(keys.end(), card.begin(), card.end());
    return keys;
}

UICollectionPanel* UICollectionPanel::Build(engine::GameObject* canvas) {
    UICollectionPanel* panel = nullptr;
    {
        engine::SpawnBatch batch;
        const UIPanelKit::Window window = UIPanelKit::CreateWindow(
            canvas, "CollectionPanel", {1000.0f, 1800.0f}, LocalizationData(LocalizationTable::UI, "Collection/Title"));
        panel = window.root->AddComponent<UICollectionPanel>();
        UIPanelKit::AttachClose(window, *panel);
        // Body: 936 wide, its top 814 above its centre: the tabs, then the grid.
        const UIPanelKit::TabRow tabs =
            UIPanelKit::CreateTabRow(window.body,
                                     {LocalizationData(LocalizationTable::UI, "Collection/Tab/Visitor"),
                                      LocalizationData(LocalizationTable::UI, "Collection/Tab/Animal")},
                                     {400.0f, 120.0f}, 24.0f, {0.0f, 740.0f});
        panel->toggleGroup = tabs.group;
        const Category order[] = {Category::Visitor, Category::Animal};
        // Tabs, badges and `order` are matched by index, so `order` must follow the labels given
        // to CreateTabRow: index 0 is Visitor, index 1 is Animal. The bound stops at the shorter
        // of the tab list and `order`.
        for (std::size_t i = 0; i < tabs.tabs.size() && i < std::size(order); ++i)
            panel->categories.push_back({order[i], tabs.tabs[i], tabs.badges[i]});

        // At 1440 high and centred on -60, the page runs from 660 down to -780. The tabs, 120 high
        // around 740, end at 680, which leaves a gap of 20.
        engine::GameObject* page = WidgetFactory::CreateCentred("List", window.body, {880.0f, 1440.0f}, {0.0f, -60.0f});
        auto* grid = page->AddComponent<UICollectionScrollerView>();
        auto* controller = page->AddComponent<UICollectionScrollerController>();
        controller->scroller = UIGridList::Create(page, "Scroller", 24.0f, 0);
        // This handle receives the page's only controller, which serves whichever tab is shown.
        grid->uiVisitorCollectionScrollerController = controller;
        panel->view = grid;
    }
    panel->gameObject().SetActive(false);
    return panel;
}
