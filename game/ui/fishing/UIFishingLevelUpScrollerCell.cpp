/*
 * Keeps one grid cell's count of fish still free to select, and reports taps and holds to the
 * popup through its static events. SetData fills the cell from a table row and the storage, then
 * asks the popup how many of that kind are already selected, so a recycled cell shows the right
 * remainder. A tap lowers the remainder by one, a hold takes it to zero, and the popup's reset
 * event puts it back to the owned amount. The storage itself is only read here.
 */
#include "game/ui/fishing/UIFishingLevelUpScrollerCell.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/ui/fishing/UIFishingLevelUpPopup.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

void UIFishingLevelUpScrollerCell::Awake() {
    if (Vantor::UI::UIButtonEvent* button = cellBtn.Get()) {
        // The button callbacks hold a handle and test it, so a click that comes after the cell is
        // gone does nothing.
        engine::Handle<UIFishingLevelUpScrollerCell> self(this);
        button->onClick.Subscribe([self] {
            if (self)
                self->OnClickCell();
        });
        button->onPressed.Subscribe([self] {
            if (self)
                self->OnPressedCell();
        });
        button->onReleased.Subscribe([self] {
            if (self)
                self->OnReleasedCell();
        });
    }
    BindWhileEnabled(UIFishingLevelUpPopup::ResetSelectedEvent, [this] { SetOutline(false); });
}

void UIFishingLevelUpScrollerCell::SetData(const UIFishingLevelUpScrollerData* data) {
    const bool present = data != nullptr && data->tbUnit;
    if (engine::GameObject* container = goUIContainer.Get())
        container->SetActive(present);
    // A cell can be given another fish while a hold is being timed; stopping the timer keeps that
    // hold from selecting the new fish.
    StopRoutine(_longPress);
    if (!present) {
        id = 0;
        amount = remainAmount = 0;
        return;
    }
    const AreaProductTableUnit& row = *data->tbUnit;
    id = row.id;
    if (engine::Image* icon = _icon.Get())
        icon->SetSprite(row.icon);
    if (engine::Text* name = _name.Get())
        name->SetText(row.localName.GetLocalizedString());
    AppDataManager* app = AppDataManager::Instance();
    amount = app != nullptr && app->Storages() != nullptr ? app->Storages()->AreaProduct().GetItemAmount(id) : 0;
    remainAmount = amount;
    ShowAmount(amount);
    // With 10 owned and 4 selected, the reply leaves 6 free and turns the outline on; a count of
    // zero turns it off and leaves the full amount.
    UIFishingLevelUpPopup::SetCellsOutlineAction.Invoke(id, [this](int count) {
        if (count <= 0) {
            if (engine::Outline* outline = _outline.Get())
                outline->SetEnabled(false);
            return;
        }
        if (engine::Outline* outline = _outline.Get())
            outline->SetEnabled(true);
        remainAmount = amount - count;
        ShowAmount(remainAmount);
    });
}

void UIFishingLevelUpScrollerCell::OnClickCell() {
    // After a long press nothing remains, so a click that follows it adds no further fish.
    if (remainAmount <= 0)
        return;
    --remainAmount;
    if (engine::Outline* outline = _outline.Get())
        outline->SetEnabled(true);
    UIFishingLevelUpPopup::AddSelectedDicAction.Invoke(id, 1);
    ShowAmount(remainAmount);
}

void UIFishingLevelUpScrollerCell::SetOutline(bool state) {
    if (engine::Outline* outline = _outline.Get())
        outline->SetEnabled(state);
    if (!state) {
        remainAmount = amount;
        ShowAmount(remainAmount);
    }
}

void UIFishingLevelUpScrollerCell::OnPressedCell() {
    StopRoutine(_longPress);
    if (remainAmount > 0)
        _longPress = CallAfter(LongPressSeconds, [this] {
            // The hold counts only if the button is still down when the time is up.
            const Vantor::UI::UIButtonEvent* button = cellBtn.Get();
            if (button != nullptr && button->IsButtonPressed())
                LongClick();
        });
}

void UIFishingLevelUpScrollerCell::OnReleasedCell() {
    StopRoutine(_longPress);
}

void UIFishingLevelUpScrollerCell::LongClick() {
    UIFishingLevelUpPopup::AddAllSelectedDicAction.Invoke(id);
    remainAmount = 0;
    if (engine::Outline* outline = _outline.Get())
        outline->SetEnabled(true);
    ShowAmount(0);
    engine::Log::Info("LongClick");
}

bool UIFishingLevelUpScrollerCell::IsOutlined() const {
    const engine::Outline* outline = _outline.Get();
    return outline != nullptr && outline->enabled();
}

void UIFishingLevelUpScrollerCell::ShowAmount(std::int64_t shown) {
    if (engine::Text* text = _amount.Get())
        text->SetText(engine::Format("{0}", shown));
}
