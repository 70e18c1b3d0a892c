/*
 * Fills one grid cell with a held thing and keeps it current while the cell is enabled. SetData
 * stores its own copy of the entry, and the storage event, the tap and the mark update work from
 * that copy, so a cell without one ignores taps and storage changes. The name and icon come from
 * the managed table row, the amount from the entry, and the mark from the notification manager.
 */
#include "game/ui/inventory/UIInventoryScrollerCell.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/InGameNotificationManager.h"
#include "game/tables/TableContainer.h"
#include "game/ui/PlayUIManager.h"

#include "engine/log/Format.h"

void UIInventoryScrollerCell::Awake() {
    if (engine::Button* button = cellBtn.Get())
        button->onClick.Subscribe([self = engine::Handle<UIInventoryScrollerCell>(this)] {
            if (self)
                self->OnClick();
        });
    BindWhileEnabled(ConsumablesStorage::OnUpdateConsumables, [this](std::int32_t id, std::int64_t total,
                                                                     std::int64_t) {
        // The code is compared as well as the id, so an area product with the same id does not
        // take over a consumable's total. The copy is updated too, because OnClick reads the
        // amount from it.
        if (_cellData && _cellData->managedItem.code == Managed::Code::Consumables && _cellData->managedItem.id == id) {
            _cellData->managedItem.amount = total;
            SetAmountText(total);
        }
    });
    BindWhileEnabled(InGameNotificationManager::OnUpdateInGameNotification, [this] { UpdateNotificationMark(); });
}

void UIInventoryScrollerCell::SetData(const UIInventoryScrollerData* data) {
    if (engine::GameObject* container = goUIContainer.Get())
        container->SetActive(data != nullptr);
    // Null drops the copy, which also turns IsActiveCell false.
    _cellData = data != nullptr ? std::optional<UIInventoryScrollerData>(*data) : std::nullopt;
    if (!_cellData)
        return;
    SetAmountText(_cellData->managedItem.amount);
    AppDataManager* appData = AppDataManager::Instance();
    const ManagedTableUnit* row =
        appData != nullptr ? appData->GetManagedTableUnit(_cellData->managedItem.code, _cellData->managedItem.id)
                           : nullptr;
    if (engine::Text* name = nameText.Get())
        name->SetText(row != nullptr ? row->localName.GetLocalizedString() : std::string());
    if (engine::Image* image = Icon.Get())
        image->SetSprite(row != nullptr ? row->icon : std::string());
    UpdateNotificationMark();
}

void UIInventoryScrollerCell::SetAmountText(std::int64_t amount) {
    if (engine::Text* text = amountText.Get())
        text->SetText(engine::Format("{0}", amount));
}

void UIInventoryScrollerCell::UpdateNotificationMark() {
    engine::GameObject* mark = goNotificationMark.Get();
    if (mark == nullptr)
        return;
    InGameNotificationManager* marks = InGameNotificationManager::Instance();
    mark->SetActive(
        _cellData && marks != nullptr &&
        marks->IsInventoryItemExists(_cellData->category, _cellData->managedItem.code, _cellData->managedItem.id));
}

void UIInventoryScrollerCell::OnClick() {
    // A consumable that ran out while the cell is shown has amount 0 here, so the tap neither
    // opens the popup nor clears the mark.
    if (!_cellData || _cellData->managedItem.amount <= 0)
        return;
    if (PlayUIManager* hub = PlayUIManager::Instance())
        hub->OpenInventoryItemPopup(_cellData->managedItem, nullptr);
    if (InGameNotificationManager* marks = InGameNotificationManager::Instance())
        marks->RemoveInventoryItem(_cellData->category, _cellData->managedItem.code, _cellData->managedItem.id);
}
