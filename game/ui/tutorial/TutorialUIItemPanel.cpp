/*
 * Runs a tabbed panel whose toggles drive its views. Open switches the wanted toggle on, or shows
 * the view directly when that toggle is on already, and the toggle's callback leads to ShowView.
 * ShowView sets the current category, which the storage events bound in Awake compare against
 * before they recount the title. Preload has to run before the first Open, because it gives the
 * toggles their callback.
 */
#include "game/ui/tutorial/TutorialUIItemPanel.h"

#include "game/data/AppDataAccess.h"
#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/InGameNotificationManager.h"
#include "game/tables/TableContainer.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/Sound/MusicBox.h"

void TutorialUIItemPanel::Awake() {
    UIPanel::Awake();
    // The category is compared when the event arrives, not when it is bound. Gains in a category
    // that is not current can be ignored, since ShowView recounts on every switch.
    BindWhileEnabled(FacilityStorage::OnCollectFacility, [this](int, Managed::CollectHow) {
        if (_category == Category::Facility)
            RefreshItemAmountText(_category);
    });
    BindWhileEnabled(AreaProductStorage::OnUpdate, [this](int, std::int64_t, std::int64_t) {
        if (_category == Category::Product)
            RefreshItemAmountText(_category);
    });
    BindWhileEnabled(StaffStorage::OnUpdate, [this](int) {
        if (_category == Category::Staff)
            RefreshItemAmountText(_category);
    });
    BindWhileEnabled(InGameNotificationManager::OnUpdateInGameNotification, [this] { UpdateNotificationMarks(); });
}

void TutorialUIItemPanel::Preload() {
    for (const CategoryData& entry : categories) {
        // The category's number serves as the toggle's id, and OnToggleValueChanged casts it back.
        if (Vantor::UI::UIToggleSwitch* toggle = entry.uiToggle.Get())
            toggle->Initialize(static_cast<int>(entry.category), false,
                               [this](int id, bool isOn) { OnToggleValueChanged(id, isOn); });
        if (UIItemBaseView* view = entry.view.Get()) {
            view->Preload();
            view->Hide();
        }
    }
    RefreshProperty();
    UIPanel::Preload();
}

void TutorialUIItemPanel::Open(Category category, Managed::AreaCode areaCode, int focusID, CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    UpdateNotificationMarks();
    const CategoryData* entry = GetCategory(category);
    Vantor::UI::UIToggleSwitch* toggle = entry != nullptr ? entry->uiToggle.Get() : nullptr;
    // Reopening on the tab that is still on changes no toggle, so the view is shown from here
    // instead of waiting for a callback.
    if (toggle != nullptr && toggle->IsOn()) {
        ShowView(category, areaCode, focusID);
        return;
    }
    // The toggle's callback carries only an id and a state, so the area and focus wait in these
    // fields. They must be set before SetToggle, which can lead straight into
    // OnToggleValueChanged.
    _openAreaCode = areaCode;
    _openFocusID = focusID;
    if (toggle != nullptr)
        toggle->SetToggle(true);
}

void TutorialUIItemPanel::OnToggleValueChanged(int id, bool isOn) {
    const engine::ToggleGroup* group = toggleGroup.Get();
    engine::Log::Info(engine::Format("{0}::{1}: type({2}), isOn({3}), AnyTogglesOn({4})", ClassName,
                                     "OnToggleValueChanged", id, isOn, group != nullptr && group->AnyTogglesOn()));
    const auto category = static_cast<Category>(id);
    if (isOn) {
        if (Vantor::Sound::MusicBox* sound = Vantor::Sound::MusicBox::Instance())
            sound->PlaySFX(Vantor::Sound::MusicBox::SfxType::DefaultClick);
        ShowView(category, _openAreaCode, _openFocusID);
        // The request counts for one showing: a tab the player presses later opens with no area
        // and focus 0.
        _openAreaCode = Managed::AreaCode::None;
        _openFocusID = 0;
        return;
    }
    if (const CategoryData* entry = GetCategory(category))
        if (UIItemBaseView* view = entry->view.Get())
            view->Hide();
}

void TutorialUIItemPanel::ShowView(Category category, Managed::AreaCode areaCode, int focusID) {
    // Set before the lookup, so a category without an entry still becomes the current one while
    // the icon, name and view stay as they were.
    _category = category;
    RefreshProperty();
    const CategoryData* entry = GetCategory(category);
    if (entry == nullptr)
        return;
    if (engine::Image* icon = titleIcon.Get())
        icon->SetSprite(entry->icon);
    // Kept in a field because RefreshTitle also runs from the storage events, which do not look
    // the entry up again.
    _localCategory = entry->localData.GetLocalizedString();
    RefreshItemAmountText(category);
    if (UIItemBaseView* view = entry->view.Get())
        view->Show(areaCode, focusID);
}

// The first match wins. The result points into `categories`, so it holds only until that vector is
// changed.
const TutorialUIItemPanel::CategoryData* TutorialUIItemPanel::GetCategory(Category category) const {
    for (const CategoryData& entry : categories)
        if (entry.category == category)
            return &entry;
    return nullptr;
}

void TutorialUIItemPanel::RefreshItemAmountText(Category category) {
    StorageContainer* storages = AppStorages();
    const TableContainer* tables = AppTables();
    // Without storages or tables the earlier counts stay, and the title is written from them
    // again.
    if (storages != nullptr && tables != nullptr) {
        switch (category) {
        case Category::Facility:
            _localHasCount = storages->Facility().HasCount();
            _localTotalCount = tables->Facility().GetTotalNumUnit();
            break;
        case Category::Product:
            _localHasCount = storages->AreaProduct().HasCount();
            _localTotalCount = static_cast<int>(tables->AreaProduct().GetList().size());
            break;
        case Category::Staff:
            _localHasCount = storages->Staff().HasCount();
            _localTotalCount = static_cast<int>(tables->Staff().GetList().size());
            break;
        case Category::None:
            break;
        }
    }
    RefreshTitle();
}

void TutorialUIItemPanel::UpdateNotificationMarks() {
    const InGameNotificationManager* marks = InGameNotificationManager::Instance();
    // The staff mark is the only one driven here; with no notification manager it is switched off.
    if (const CategoryData* staff = GetCategory(Category::Staff))
        if (engine::GameObject* mark = staff->goNotificationMark.Get())
            mark->SetActive(marks != nullptr && marks->IsStaffOn());
}

void TutorialUIItemPanel::RefreshTitle() {
    if (engine::Text* title = txtTitle.Get())
        title->SetText(
            engine::Format(titleLocalEvent.GetLocalizedString(), _localCategory, _localHasCount, _localTotalCount));
}

void TutorialUIItemPanel::RefreshProperty() {
    if (UIPropertyHUD* hud = uiProperty.Get())
        hud->Refresh(Managed::AreaCode::None);
}
