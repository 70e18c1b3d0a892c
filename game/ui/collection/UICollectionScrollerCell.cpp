/*
 * Draws one collection entry from its own copy of the data and redraws it when the player's
 * progress changes. SetData stores the copy and runs UpdateUIs, which fills name, icon and lock
 * and then calls UpdatePieces and UpdateNotificationMark. The events bound in Awake lead back into
 * the same redraw methods, with collect and consumable events filtered to the entry shown.
 * _pieceID ties that entry to its consumable and is worked out again on each redraw.
 */
#include "game/ui/collection/UICollectionScrollerCell.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/InGameNotificationManager.h"
#include "game/tables/TableContainer.h"
#include "game/ui/PlayUIManager.h"

#include "engine/log/Format.h"

#include <algorithm>

using Category = UICollectionPanelTypes::Category;

void UICollectionScrollerCell::Awake() {
    // The click handler holds a handle rather than a raw pointer and tests it on each click, so a
    // click that arrives after the cell is gone does nothing.
    if (engine::Button* button = btn.Get())
        button->onClick.Subscribe([self = engine::Handle<UICollectionScrollerCell>(this)] {
            if (self)
                self->OnClick();
        });
    // The category is compared as well as the id, because visitors and animals come from separate
    // tables and an id may occur in both.
    BindWhileEnabled(VisitorStorage::OnCollect, [this](int id) {
        if (_cellData && _cellData->collectionViewType == Category::Visitor && _cellData->id == id)
            UpdateUIs();
    });
    BindWhileEnabled(AnimalStorage::OnCollect, [this](int id) {
        if (_cellData && _cellData->collectionViewType == Category::Animal && _cellData->id == id)
            UpdateUIs();
    });
    BindWhileEnabled(ConsumablesStorage::OnUpdateConsumables, [this](std::int32_t id, std::int64_t, std::int64_t) {
        if (_cellData && _pieceID != 0 && id == _pieceID)
            UpdateUIs();
    });
    BindWhileEnabled(InGameNotificationManager::OnUpdateInGameNotification, [this] {
        if (_cellData)
            UpdateNotificationMark();
    });
}

void UICollectionScrollerCell::SetData(const UICollectionScrollerData* data) {
    if (engine::GameObject* container = goUIContainer.Get())
        container->SetActive(data != nullptr);
    // A copy, so the cell does not depend on the caller's list staying unchanged; nullopt marks an
    // empty slot, which the handlers test before they use the data.
    _cellData = data != nullptr ? std::optional<UICollectionScrollerData>(*data) : std::nullopt;
    UpdateUIs();
}

void UICollectionScrollerCell::UpdateUIs() {
    // Cleared first, so that an early return here or in UpdatePieces leaves no earlier entry's
    // piece for the consumables event to match.
    _pieceID = 0;
    if (!_cellData) {
        if (engine::GameObject* mark = goNotificationMark.Get())
            mark->SetActive(false);
        return;
    }
    AppDataManager* data = AppDataManager::Instance();
    const ManagedTableUnit* row =
        data != nullptr ? data->GetManagedTableUnit(_cellData->ManagedCode, _cellData->id) : nullptr;
    if (engine::Text* name = txtName.Get())
        name->SetText(row != nullptr ? row->localName.GetLocalizedString() : std::string());
    if (engine::Image* image = icon.Get())
        image->SetSprite(row != nullptr ? row->icon : std::string());
    const bool exist = _cellData->IsExist();
    if (engine::GameObject* lock = lockImage.Get())
        lock->SetActive(!exist);
    UpdatePieces();
    UpdateNotificationMark();
}

void UICollectionScrollerCell::UpdatePieces() {
    engine::Slider* slider = pieceSlider.Get();
    if (slider == nullptr)
        return;
    AppDataManager* data = AppDataManager::Instance();
    // A collected entry needs no pieces; a recycled cell must not keep another entry's count either.
    const std::shared_ptr<ItemPieceTableUnit> piece =
        data != nullptr && !_cellData->IsExist()
            ? data->Tables()->Consumables().GetItemPieceUnit(_cellData->ManagedCode, _cellData->id)
            : nullptr;
    slider->gameObject().SetActive(piece != nullptr);
    if (!piece)
        return;
    _pieceID = piece->id;
    const std::int64_t held = data->Storages()->Consumables().GetAmount(piece->id);
    slider->SetMinValue(0.0f);
    // At least 1, so that a maxNum of 0 still gives a range of 0 to 1 rather than an empty one.
    slider->SetMaxValue(static_cast<float>(std::max(1, piece->maxNum)));
    slider->SetValueWithoutNotify(static_cast<float>(held));
    // The amount is printed as held: 12 pieces against a need of 10 read 12/10.
    if (engine::Text* text = txtPieces.Get())
        text->SetText(engine::Format("{0}/{1}", held, piece->maxNum));
}

void UICollectionScrollerCell::UpdateNotificationMark() {
    engine::GameObject* mark = goNotificationMark.Get();
    if (mark == nullptr)
        return;
    InGameNotificationManager* marks = InGameNotificationManager::Instance();
    bool on = false;
    if (_cellData && marks != nullptr)
        on = _cellData->collectionViewType == Category::Animal    ? marks->IsAnimalExists(_cellData->id)
             : _cellData->collectionViewType == Category::Visitor ? marks->IsVisitorExists(_cellData->id)
                                                                  : false;
    mark->SetActive(on);
}

void UICollectionScrollerCell::OnClick() {
    if (!_cellData)
        return;
    if (PlayUIManager* hub = PlayUIManager::Instance())
        hub->OpenCollectionPopup(_cellData->id, _cellData->ManagedCode, _cellData->IsExist(), nullptr);
}
