/*
 * Draws one staff member in a list and answers a tap on it. SetData stores the entry and redraws,
 * and later storage or notification events redraw the same entry. UpdateUIs leaves the reasons for
 * a lock in _lockdownReason, which OnClick reads to choose between opening the staff panel and
 * showing those reasons.
 */
#include "game/ui/staff/UIStaffScrollerCell.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/InGameNotificationManager.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UIManagedItem.h"

#include "vantor/Conditions/Checker.h"

void UIStaffScrollerCell::Awake() {
    if (engine::Button* button = btn.Get())
        button->onClick.Subscribe([self = engine::Handle<UIStaffScrollerCell>(this)] {
            if (self)
                self->OnClick();
        });
    BindWhileEnabled(StaffStorage::OnUpdate, [this](int id) { OnUpdateStaff(id); });
    BindWhileEnabled(InGameNotificationManager::OnUpdateInGameNotification, [this] {
        if (_data)
            UpdateUIs();
    });
}

void UIStaffScrollerCell::SetData(int dataIndex, const UIStaffScrollerData* data) {
    if (engine::GameObject* container = goUIContainer.Get())
        container->SetActive(data != nullptr);
    _dataIndex = dataIndex;
    // The cell keeps its own copy, so it does not depend on the caller's pointer after this call.
    // Null data empties the cell, and UpdateUIs then stops once the badge is off.
    _data = data != nullptr ? std::optional<UIStaffScrollerData>(*data) : std::nullopt;
    UpdateUIs();
}

// The event carries the id of one member, so cells showing someone else skip the redraw.
void UIStaffScrollerCell::OnUpdateStaff(int id) {
    if (_data && _data->tbUnit && _data->tbUnit->id == id)
        UpdateUIs();
}

void UIStaffScrollerCell::UpdateUIs() {
    // Cleared ahead of the early return, so that a cell given new data does not keep the lock
    // reason or the badge of its previous member.
    _lockdownReason.clear();
    if (engine::GameObject* mark = goNotificationMark.Get())
        mark->SetActive(false);
    if (!_data || !_data->tbUnit)
        return;
    const StaffTableUnit& row = *_data->tbUnit;
    if (engine::Text* name = txtName.Get())
        name->SetText(row.localName.GetLocalizedString());
    if (engine::Image* image = icon.Get())
        image->SetSprite(row.icon);

    AppDataManager* data = AppDataManager::Instance();
    const bool hired = data != nullptr && data->Storages()->Staff().ExistStaff(row.id);
    if (engine::Outline* outline = existMark.Get())
        outline->SetEnabled(hired);

    if (UIManagedItem* price = uiPrice.Get()) {
        // Hidden first and shown again only for a member not yet hired whose grade 0 exists and
        // has a price. A hired member or one without a price thus shows none, even if the cell
        // showed one before.
        price->gameObject().SetActive(false);
        const Staff::Grade* first = row.GetGradeData(0);
        if (!hired && first != nullptr && first->price.code != Managed::Code::None) {
            price->gameObject().SetActive(true);
            price->SetItem(first->price);
        }
    }

    const auto [met, reasons] = Conditions::Checker::CheckConditions(row.unlockConditions);
    // A holding requirement may leave an empty line behind: only failed conditions lock.
    if (!met)
        _lockdownReason = reasons;
    if (engine::GameObject* lock = goLock.Get())
        lock->SetActive(!met);
    if (engine::Text* reason = txtLockReason.Get())
        reason->SetText(_lockdownReason);

    if (engine::GameObject* mark = goNotificationMark.Get()) {
        InGameNotificationManager* marks = InGameNotificationManager::Instance();
        mark->SetActive(marks != nullptr && marks->IsStaffExists(row.id));
    }
}

void UIStaffScrollerCell::OnClick() {
    if (!_data || !_data->tbUnit)
        return;
    PlayUIManager* hub = PlayUIManager::Instance();
    if (hub == nullptr)
        return;
    if (_lockdownReason.empty())
        hub->OpenStaff(_data->tbUnit->id, nullptr);
    else
        hub->OpenSimpleNotification(_lockdownReason, nullptr);
}
