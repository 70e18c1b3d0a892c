/*
 * Draws one portrait and turns a tap on it into a selection that all listening cells hear. Each of
 * them stores the selected pair and redraws, so the cell chosen before loses its red outline
 * without anyone keeping track of it. A redraw reads ownership and the current icon from the
 * storages again, so a selection event also refreshes locks.
 */
#include "game/ui/profile/UIEditIconScrollerCell.h"

#include "game/data/AppDataManager.h"
#include "game/ui/profile/UIEditUserIconPopup.h"

void UIEditIconScrollerCell::Awake() {
    // The handler holds a handle instead of a bare pointer, so a tap that arrives after the cell
    // is gone does nothing.
    if (engine::Button* button = _btn.Get())
        button->onClick.Subscribe([self = engine::Handle<UIEditIconScrollerCell>(this)] {
            if (self)
                self->OnClickBtn();
        });
    BindWhileEnabled(UIEditUserIconPopup::SelectCellAction,
                     [this](int id, Managed::Code code) { SetOutlineColor(id, code); });
}

bool UIEditIconScrollerCell::IsOwned(const UIEditIconScrollerData& data) {
    AppDataManager* app = AppDataManager::Instance();
    if (app == nullptr || app->Storages() == nullptr)
        return false;
    // An id is only unique together with its code, so each kind is looked up in its own storage.
    // Any other code counts as not owned.
    switch (data.code) {
    case Managed::Code::Staff:
        return app->Storages()->Staff().ExistStaff(data.id);
    case Managed::Code::StaffDress:
        return app->Storages()->Staff().ExistDress(data.id);
    case Managed::Code::Visitor:
        return app->Storages()->Visitor().ExistVisitor(data.id);
    default:
        return false;
    }
}

bool UIEditIconScrollerCell::IsLocked() const {
    return !_data || !IsOwned(*_data);
}

void UIEditIconScrollerCell::SetData(const UIEditIconScrollerData* data) {
    // Keeps a copy, so the cell does not depend on the controller's list, which is cleared on
    // loading.
    _data = data != nullptr ? std::optional<UIEditIconScrollerData>(*data) : std::nullopt;
    Redraw();
}

void UIEditIconScrollerCell::Redraw() {
    if (engine::GameObject* container = goUIContainer.Get())
        container->SetActive(_data.has_value());
    if (!_data)
        return;
    if (engine::Image* image = _icon.Get())
        image->SetSprite(_data->icon);
    if (engine::Text* text = _name.Get())
        text->SetText(_data->name.GetLocalizedString());
    engine::Outline* outline = _outline.Get();
    if (outline != nullptr) {
        // Cells are reused, so outline, cover and button first return to the unlocked look;
        // otherwise the marks of the entry shown before would remain.
        outline->SetEnabled(true);
        outline->SetEffectColor(DefaultColor);
    }
    if (engine::GameObject* block = _blockImage.Get())
        block->SetActive(false);
    if (engine::Button* button = _btn.Get())
        button->SetInteractable(true);

    // A portrait not owned stops here and keeps the black outline, even if it matches the current
    // icon or the selection.
    if (!IsOwned(*_data)) {
        if (engine::GameObject* block = _blockImage.Get())
            block->SetActive(true);
        if (engine::Button* button = _btn.Get())
            button->SetInteractable(false);
        return;
    }
    AppDataManager* app = AppDataManager::Instance();
    if (outline == nullptr || app == nullptr)
        return;
    // The storages need no check here, because IsOwned returns false without them.
    const Managed::Identity& current = app->Storages()->User().UserIcon();
    if (current.code == _data->code && current.id == _data->id)
        outline->SetEffectColor(CurrentColor);
    // Tested last, so red wins over green when the current icon is also the one chosen.
    if (_selectedCode == _data->code && _selectedId == _data->id)
        outline->SetEffectColor(SelectedColor);
}

void UIEditIconScrollerCell::SetOutlineColor(int id, Managed::Code code) {
    if (!_data)
        return;
    // The pair is stored even when it names another portrait. After a selection of staff 5, a cell
    // showing visitor 5 stays unmarked because the codes differ.
    _selectedId = id;
    _selectedCode = code;
    Redraw();
}

void UIEditIconScrollerCell::OnClickBtn() {
    // The lock is read from the storages at the moment of the tap, not from the last redraw.
    if (!_data || IsLocked())
        return;
    UIEditUserIconPopup::SelectCellAction.Invoke(_data->id, _data->code);
}
