/*
 * Shows the state of one facility row and reloads itself when that state changes. SetItem stores
 * the row and its area and calls Reload, which reads ownership, use, growth, price and unlock
 * conditions anew. While the cell is enabled, events for its area or its layout slot trigger the
 * same Reload, and focus events only switch the focus frame. The lock reasons stored by Reload
 * decide later what a tap opens.
 */
#include "game/ui/item/UIFacilityCell.h"

#include "game/ui/PlayUIManager.h"
#include "game/ui/UILocalizedText.h"
#include "game/ui/UIManagedItem.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/DialogueManager.h"
#include "game/tables/GrowableFacilityTableUnit.h"

#include "engine/log/Format.h"
#include "vantor/Conditions/Checker.h"

namespace {

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.Get())
        go->SetActive(shown);
}

} // namespace

void UIFacilityCell::Awake() {
    Listen();
}

void UIFacilityCell::Listen() {
    if (_listening)
        return;
    if (engine::Button* btn = button.Get()) {
        // Set only once a button was found, so OnEnable can try again if Awake came too early.
        _listening = true;
        engine::Handle<UIFacilityCell> self(this);
        _clickToken = btn->onClick.Subscribe([self] {
            if (UIFacilityCell* cell = self.Get())
                cell->OnClick();
        });
    }
}

void UIFacilityCell::OnDestroy() {
    if (engine::Button* btn = button.Get(); btn != nullptr && _listening)
        btn->onClick.Unsubscribe(_clickToken);
}

void UIFacilityCell::OnEnable() {
    Listen();
    engine::Handle<UIFacilityCell> self(this);
    // These subscriptions last from enable to disable, so a cell waiting inactive hears nothing.
    // The row and its area or slot are compared first, so a cell reloads only for events that
    // concern it.
    _openAreaToken = WorldStorage::OnOpenArea.Subscribe([self](Managed::AreaCode area) {
        if (UIFacilityCell* cell = self.Get(); cell != nullptr && cell->_tbUnit != nullptr && area == cell->_areaCode)
            cell->Reload();
    });
    _layoutToken = FacilityStorage::OnUpdateFacilityLayout.Subscribe([self](FacilityLayout::Code code) {
        if (UIFacilityCell* cell = self.Get();
            cell != nullptr && cell->_tbUnit != nullptr && code == cell->_tbUnit->facilityLayoutCode)
            cell->Reload();
    });
    _focusToken = DialogueManager::OnFocusFacility.Subscribe([self](int facilityID) {
        if (UIFacilityCell* cell = self.Get())
            cell->UpdateFocus(facilityID);
    });
    _subscribed = true;
}

void UIFacilityCell::OnDisable() {
    if (!_subscribed)
        return;
    _subscribed = false;
    WorldStorage::OnOpenArea.Unsubscribe(_openAreaToken);
    FacilityStorage::OnUpdateFacilityLayout.Unsubscribe(_layoutToken);
    DialogueManager::OnFocusFacility.Unsubscribe(_focusToken);
}

void UIFacilityCell::SetItem(std::shared_ptr<FacilityTableUnit> row) {
    _tbUnit = std::move(row);
    if (_tbUnit != nullptr)
        gameObject().SetName("Facility " + std::to_string(_tbUnit->id));
    // The area is derived from the slot code once and kept, for comparison with the opened area.
    _areaCode = _tbUnit != nullptr ? FacilityLayout::GetAreaCode(_tbUnit->facilityLayoutCode) : Managed::AreaCode::None;
    Reload();
}

void UIFacilityCell::Reload() {
    AppDataManager* data = AppDataManager::Instance();
    if (_tbUnit == nullptr || data == nullptr || data->Storages() == nullptr)
        return;
    const FacilityStorage& storage = data->Storages()->Facility();
    const auto [owned, inUse] = storage.GetFacilityState(_tbUnit->facilityLayoutCode, _tbUnit->id);

    std::string sprite = _tbUnit->icon;
    // An owned growable shows the icon of its current growth step. If the type, the growth data or
    // the step is missing, the row's own icon set above remains.
    if (owned && _tbUnit->kind == Facility::Kind::Growable)
        if (const auto* growable = dynamic_cast<const GrowableFacilityTableUnit*>(_tbUnit.get()))
            if (const auto* growth = storage.GetGrowthData(_tbUnit->facilityLayoutCode))
                if (const Facility::GrowthStep* step = growable->GetGrowthStep(growth->growthStep))
                    sprite = step->icon;
    if (engine::Image* image = icon.Get())
        image->SetSprite(sprite);

    if (engine::Outline* outline = existMark.Get())
        outline->SetEnabled(owned);
    SetShown(settedMark, inUse);
    // State, price and lock are hidden first and then switched on as needed, because the cell may
    // have shown another facility before and would otherwise keep its marks.
    if (engine::Text* state = txtState.Get())
        state->gameObject().SetActive(false);
    if (UIManagedItem* price = uiPrice.Get())
        price->gameObject().SetActive(false);
    SetShown(goLock, false);
    _lockdownReason.clear();

    // Unlock conditions are checked only while the facility is not owned, so an owned one is not
    // locked even if its conditions fail now.
    if (owned) {
        if (engine::Text* state = txtState.Get()) {
            UILocalizedText::Attach(*state, inUse ? localInUse : localKeeping);
            state->gameObject().SetActive(true);
        }
    } else {
        // A price with the code None means nothing to pay with, so the price stays hidden.
        if (UIManagedItem* price = uiPrice.Get(); price != nullptr && _tbUnit->price.code != Managed::Code::None) {
            price->SetItem(_tbUnit->price);
            price->gameObject().SetActive(true);
        }
        const auto [satisfied, reasons] = Conditions::Checker::CheckConditions(_tbUnit->unlockConditions);
        if (!satisfied) {
            // IsLock tests this text, so storing it is what makes a tap show the reasons instead
            // of the facility.
            _lockdownReason = reasons;
            SetShown(goLock, true);
            if (engine::Text* lock = txtLock.Get())
                lock->SetText(localLocked.GetLocalizedString());
        }
    }
    const DialogueManager* dialogue = DialogueManager::Instance();
    // The focus may have been set before this cell got its row, so it is fetched here and not left
    // to the next event. Id 0 stands for no focus and marks no cell.
    UpdateFocus(dialogue != nullptr ? dialogue->FocusedFacilityID() : 0);
}

void UIFacilityCell::UpdateFocus(int facilityID) {
    SetShown(goFocus, _tbUnit != nullptr && facilityID != 0 && facilityID == _tbUnit->id);
}

void UIFacilityCell::OnClick() {
    PlayUIManager* hub = PlayUIManager::Instance();
    if (hub == nullptr || _tbUnit == nullptr)
        return;
    if (IsLock())
        hub->OpenSimpleNotification(_lockdownReason, nullptr);
    else
        hub->OpenFacility(_tbUnit->id, nullptr);
}
