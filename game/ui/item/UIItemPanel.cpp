/*
 * Runs a tabbed catalogue: switching a tab on shows its category's view and rewrites the title
 * with the name and the owned and total counts. Open either shows the view itself or switches the
 * tab on, and the toggle's callback then shows it with the area and focus that Open stored.
 * Preload has to come first, as it connects the toggles to the panel. While the panel is enabled,
 * storage events keep the currency counters, the staff badge and the counts of the category on
 * show up to date.
 */
#include "game/ui/item/UIItemPanel.h"

#include "game/data/AppDataAccess.h"
#include "game/ui/UIReactedItem.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/InGameNotificationManager.h"
#include "game/tables/TableContainer.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/Sound/MusicBox.h"

namespace {

// Null both when there is no data manager and when it has no tables, so callers need a single
// check.
TableContainer* ItemTables() {
    AppDataManager* data = AppDataManager::Instance();
    return data != nullptr ? data->Tables() : nullptr;
}

// The icon of the category's first row, so that the title shows what the tab sells.
std::string FirstIcon(UIItemPanelTypes::Category category) {
    const TableContainer* tables = ItemTables();
    // Missing tables, an empty list, a null first row and an unlisted category all end in an empty
    // key.
    if (tables == nullptr)
        return {};
    switch (category) {
    case UIItemPanelTypes::Category::Facility: {
        const auto rows = tables->Facility().MakeList();
        return rows.empty() || rows.front() == nullptr ? std::string() : rows.front()->icon;
    }
    case UIItemPanelTypes::Category::Product: {
        const auto& rows = tables->AreaProduct().GetList();
        return rows.empty() || rows.front() == nullptr ? std::string() : rows.front()->icon;
    }
    case UIItemPanelTypes::Category::Staff: {
        const auto& rows = tables->Staff().GetList();
        return rows.empty() || rows.front() == nullptr ? std::string() : rows.front()->icon;
    }
    default:
        return {};
    }
}

} // namespace

void UIItemPanel::Preload() {
    for (CategoryData& data : categories) {
        // An icon set beforehand is kept. Only an empty key is looked up, and a later Preload
        // tries again if the tables gave nothing.
        if (data.icon.empty())
            data.icon = FirstIcon(data.category);
        if (Vantor::UI::UIToggleSwitch* toggle = data.uiToggle.Get()) {
            engine::Handle<UIItemPanel> self(this);
            // The category's number serves as the toggle's id, which OnToggleValueChanged casts
            // back. The callback holds a handle and does nothing once the panel is gone.
            toggle->Initialize(static_cast<int>(data.category), false, [self](int id, bool isOn) {
                if (UIItemPanel* panel = self.Get())
                    panel->OnToggleValueChanged(id, isOn);
            });
        }
        if (UIItemBaseView* view = data.view.Get()) {
            // Each view is prepared and then hidden, so none shows until its tab asks for it.
            view->Preload();
            view->Hide();
        }
    }
    UIPanel::Preload();
}

void UIItemPanel::Open(Category category, Managed::AreaCode areaCode, int focusID, CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    UpdateNotificationMarks();
    // Currency events are heard only while the panel is enabled, so the amounts are read afresh at
    // each opening. Without storages the counters keep what they showed.
    if (AppDataManager* data = AppDataManager::Instance(); data != nullptr && data->Storages() != nullptr)
        for (Managed::CurrencyCode code : {Managed::CurrencyCode::Coin, Managed::CurrencyCode::Gem,
                                           Managed::CurrencyCode::Acorn, Managed::CurrencyCode::Shell})
            if (UIReactedItem* widget = CurrencyWidget(code)) {
                // The table row supplies the code and id that SetItem needs; without a row only
                // the amount is refreshed.
                const auto row = data->GetCurrencyTableUnit(code);
                const std::int64_t amount = data->Storages()->Currency().GetAmount(code);
                if (row != nullptr)
                    widget->SetItem(row->code, row->id, amount);
                else
                    widget->SetAmount(amount);
            }
    const CategoryData* data = GetCategory(category);
    Vantor::UI::UIToggleSwitch* toggle = data != nullptr ? data->uiToggle.Get() : nullptr;
    // A tab that is already on is not switched again, so its view is shown directly with the new
    // area and focus. A category without an entry or toggle takes the same path.
    if (toggle == nullptr || toggle->IsOn()) {
        ShowView(category, areaCode, focusID);
        return;
    }
    // Stored before the toggle is switched, because its callback reads them. Opening an off Staff
    // tab with focus 7 stores 7, the callback calls ShowView with 7, and the field then returns to
    // 0.
    _openAreaCode = areaCode;
    _openFocusID = focusID;
    toggle->SetToggle(true);
}

// Handles both halves of a tab change. Each call shows or hides only its own category's view, so
// it does not matter whether the old tab's off or the new tab's on arrives first.
void UIItemPanel::OnToggleValueChanged(int id, bool isOn) {
    const bool anyOn = toggleGroup.Get() != nullptr && toggleGroup.Get()->AnyTogglesOn();
    engine::Log::Info(engine::Format("{0}::{1}: type({2}), isOn({3}), AnyTogglesOn({4})", ClassName,
                                     "OnToggleValueChanged", id, isOn, anyOn));
    const auto category = static_cast<Category>(id);
    if (isOn) {
        if (auto* musicBox = Vantor::Sound::MusicBox::Instance())
            musicBox->PlaySFX(Vantor::Sound::MusicBox::SfxType::DefaultClick);
        ShowView(category, _openAreaCode, _openFocusID);
        // Used up by one showing, so a later tap by the player opens its tab with no area and no
        // focus.
        _openAreaCode = Managed::AreaCode::None;
        _openFocusID = 0;
        return;
    }
    if (const CategoryData* data = GetCategory(category))
        if (UIItemBaseView* view = data->view.Get())
            view->Hide();
}

// Leaves the other views alone: hiding them is the job of their own toggles' off calls. For a
// category without an entry the former icon and name stay.
void UIItemPanel::ShowView(Category category, Managed::AreaCode areaCode, int focusID) {
    _category = category;
    const CategoryData* data = GetCategory(category);
    if (data != nullptr) {
        if (engine::Image* icon = titleIcon.Get())
            icon->SetSprite(data->icon);
        // Kept in a field because storage events redraw the title later, and set before the counts
        // are refreshed, since that call already draws it.
        _localCategory = data->localData.GetLocalizedString();
    }
    RefreshItemAmountText(category);
    if (data != nullptr)
        if (UIItemBaseView* view = data->view.Get())
            view->Show(areaCode, focusID);
}

// The pointer leads into the categories vector, so it holds only until that vector is changed.
const UIItemPanel::CategoryData* UIItemPanel::GetCategory(Category category) const {
    for (const CategoryData& data : categories)
        if (data.category == category)
            return &data;
    return nullptr;
}

// Expects the category on show, as the title combines these counts with the stored name. If
// storages or tables are missing, the last counts stay and the title is still redrawn.
void UIItemPanel::RefreshItemAmountText(Category category) {
    StorageContainer* storages = AppStorages();
    TableContainer* tables = ItemTables();
    if (storages != nullptr && tables != nullptr) {
        switch (category) {
        case Category::Facility:
            _localHasCount = storages->Facility().HasCount();
            // The facility total comes from the table's own count, while products and staff count
            // the rows of their lists.
            _localTotalCount = tables->Facility().GetTotalNumUnit();
            break;
        case Category::Product:
            _localHasCount = storages->AreaProduct().HasCount();
            _localTotalCount = static_cast<std::int32_t>(tables->AreaProduct().GetList().size());
            break;
        case Category::Staff:
            _localHasCount = storages->Staff().HasCount();
            _localTotalCount = static_cast<std::int32_t>(tables->Staff().GetList().size());
            break;
        default:
            break;
        }
    }
    RefreshTitle();
}

void UIItemPanel::RefreshTitle() {
    if (engine::Text* title = titleText.Get())
        title->SetText(
            engine::Format(titleFormat.GetLocalizedString(), _localCategory, _localHasCount, _localTotalCount));
}

// Touches the Staff badge only; the other badges keep their state. A missing notification manager
// counts as nothing to report and hides the badge.
void UIItemPanel::UpdateNotificationMarks() {
    const InGameNotificationManager* notifications = InGameNotificationManager::Instance();
    for (const CategoryData& data : categories)
        if (engine::GameObject* mark = data.goNotificationMark.Get();
            mark != nullptr && data.category == Category::Staff)
            mark->SetActive(notifications != nullptr && notifications->IsStaffOn());
}

// Null for a currency that has no counter here, which the callers skip.
UIReactedItem* UIItemPanel::CurrencyWidget(Managed::CurrencyCode code) const {
    switch (code) {
    case Managed::CurrencyCode::Coin:
        return currencyUICoin.Get();
    case Managed::CurrencyCode::Gem:
        return currencyUIGem.Get();
    case Managed::CurrencyCode::Acorn:
        return currencyUIAcorn.Get();
    case Managed::CurrencyCode::Shell:
        return currencyUIShell.Get();
    default:
        return nullptr;
    }
}

void UIItemPanel::OnUpdateCurrency(Managed::CurrencyCode code, std::int64_t total) {
    if (UIReactedItem* widget = CurrencyWidget(code))
        widget->SetAmountWithReaction(total, true, true);
}

void UIItemPanel::OnEnable() {
    engine::Handle<UIItemPanel> self(this);
    _currencyToken = CurrencyStorage::OnUpdateCurrency.Subscribe(
        [self](Managed::CurrencyCode code, std::int64_t total, std::int64_t) {
            if (UIItemPanel* panel = self.Get())
                panel->OnUpdateCurrency(code, total);
        });
    // The category check keeps a change in another tab's storage from overwriting the title; that
    // tab reads its counts when it is shown.
    _facilityToken = FacilityStorage::OnCollectFacility.Subscribe([self](int, Managed::CollectHow) {
        if (UIItemPanel* panel = self.Get(); panel != nullptr && panel->_category == Category::Facility)
            panel->RefreshItemAmountText(Category::Facility);
    });
    _productToken = AreaProductStorage::OnUpdate.Subscribe([self](int, std::int64_t, std::int64_t) {
        if (UIItemPanel* panel = self.Get(); panel != nullptr && panel->_category == Category::Product)
            panel->RefreshItemAmountText(Category::Product);
    });
    _staffToken = StaffStorage::OnUpdate.Subscribe([self](int) {
        if (UIItemPanel* panel = self.Get(); panel != nullptr && panel->_category == Category::Staff)
            panel->RefreshItemAmountText(Category::Staff);
    });
    _notificationToken = InGameNotificationManager::OnUpdateInGameNotification.Subscribe([self] {
        if (UIItemPanel* panel = self.Get())
            panel->UpdateNotificationMarks();
    });
}

// Gives back the five tokens taken in OnEnable. Without this, enabling the panel again would
// overwrite them and leave the old subscriptions running.
void UIItemPanel::OnDisable() {
    CurrencyStorage::OnUpdateCurrency.Unsubscribe(_currencyToken);
    FacilityStorage::OnCollectFacility.Unsubscribe(_facilityToken);
    AreaProductStorage::OnUpdate.Unsubscribe(_productToken);
    StaffStorage::OnUpdate.Unsubscribe(_staffToken);
    InGameNotificationManager::OnUpdateInGameNotification.Unsubscribe(_notificationToken);
}
