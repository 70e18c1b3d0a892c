/*
 * Draws one product in a scrolling list and reacts to a click on it. SetData keeps a copy of the
 * entry and UpdateUIs redraws the cell from it; while the cell is enabled, storage updates for its
 * id redraw it and focus events move its mark. UpdateUIs also leaves the unmet unlock reasons in
 * _lockdownReason, which OnClick reads to choose between opening the product and showing why it is
 * locked.
 */
#include "game/ui/product/UIAreaProductScrollerCell.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/DialogueManager.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UIManagedItem.h"

#include "vantor/Conditions/Checker.h"

void UIAreaProductScrollerCell::Awake() {
    if (engine::Button* button = btn.Get())
        button->onClick.Subscribe([self = engine::Handle<UIAreaProductScrollerCell>(this)] {
            if (self)
                self->OnClick();
        });
    BindWhileEnabled(AreaProductStorage::OnUpdate, [this](int id, std::int64_t, std::int64_t) {
        if (_data && _data->tbUnit && _data->tbUnit->id == id)
            UpdateUIs();
    });
    BindWhileEnabled(DialogueManager::OnFocusAreaProduct, [this](int id) {
        if (_data)
            UpdateFocus(id);
    });
}

void UIAreaProductScrollerCell::SetData(int dataIndex, const UIAreaProductScrollerData* data) {
    if (engine::GameObject* container = goUIContainer.Get())
        container->SetActive(data != nullptr);
    _dataIndex = dataIndex;
    // A copy, so the cell does not depend on the caller's pointer afterwards. Null empties the
    // cell, and UpdateUIs then returns early.
    _data = data != nullptr ? std::optional<UIAreaProductScrollerData>(*data) : std::nullopt;
    UpdateUIs();
}

void UIAreaProductScrollerCell::UpdateUIs() {
    // Cleared before the early return, so a reused cell does not keep the previous product's
    // reasons.
    _lockdownReason.clear();
    AppDataManager* data = AppDataManager::Instance();
    if (!_data || !_data->tbUnit || data == nullptr)
        return;
    const AreaProductTableUnit& row = *_data->tbUnit;
    if (engine::Text* name = txtName.Get())
        name->SetText(row.localName.GetLocalizedString());
    if (engine::Image* image = icon.Get())
        image->SetSprite(row.icon);
    UIManagedItem* price = uiPrice.Get();
    // Price and lock are hidden first and shown again only for a product not yet learned, since
    // the cell may have held another one before.
    if (price != nullptr)
        price->gameObject().SetActive(false);
    const bool learned = data->Storages()->AreaProduct().GetItem(row.id) != nullptr;
    if (engine::Outline* outline = existMark.Get())
        outline->SetEnabled(learned);
    if (engine::GameObject* lock = goLock.Get())
        lock->SetActive(false);
    if (!learned) {
        const AreaProduct::Grade* first = row.GetGradeData(0);
        if (price != nullptr && first != nullptr && first->price.code != Managed::Code::None) {
            price->gameObject().SetActive(true);
            price->SetItem(first->price);
        }
        // These are the row's unlock conditions, not the grade conditions the product panel
        // checks. A learned product skips them.
        const auto [met, reasons] = Conditions::Checker::CheckConditions(row.unlockConditions);
        if (!met)
            _lockdownReason = reasons;
        if (engine::GameObject* lock = goLock.Get())
            lock->SetActive(!met);
    }
    if (engine::Text* reason = txtLockReason.Get())
        reason->SetText(_lockdownReason);
    DialogueManager* dialogue = DialogueManager::Instance();
    // Asks for the current focus, because the event may have fired before this cell got its data.
    // 0 means no focus.
    UpdateFocus(dialogue != nullptr ? dialogue->FocusedAreaProductID() : 0);
}

void UIAreaProductScrollerCell::UpdateFocus(int areaProductID) {
    if (engine::GameObject* focus = goFocus.Get())
        focus->SetActive(_data && _data->tbUnit && areaProductID != 0 && _data->tbUnit->id == areaProductID);
}

void UIAreaProductScrollerCell::OnClick() {
    PlayUIManager* hub = PlayUIManager::Instance();
    if (!_data || !_data->tbUnit || hub == nullptr)
        return;
    if (_lockdownReason.empty())
        hub->OpenAreaProduct(_data->tbUnit->id, nullptr);
    else
        hub->OpenSimpleNotification(_lockdownReason, nullptr);
}
