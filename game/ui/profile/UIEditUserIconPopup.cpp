/*
 * Holds the portrait chosen in the grid, previews it and stores it on submit. The choice arrives
 * through the static selection event, which the popup hears only between OnEnable and OnDisable.
 * Open sends the same event with code None, which resets the cells, the held choice and the submit
 * button together.
 */
#include "game/ui/profile/UIEditUserIconPopup.h"

#include "game/data/AppDataManager.h"
#include "game/data/storages/UserStorage.h"
#include "game/scenes/IPlayUIManager.h"
#include "game/tables/TableContainer.h"

void UIEditUserIconPopup::Awake() {
    UIPanel::Awake();
    if (engine::Button* button = _submitBtn.Get())
        _submitToken = button->onClick.Subscribe([this] { OnClickSubmitBtn(); });
}

void UIEditUserIconPopup::OnDestroy() {
    // The button's handler holds a bare this, so it has to be removed before the popup goes away.
    if (engine::Button* button = _submitBtn.Get())
        button->onClick.Unsubscribe(_submitToken);
    UIPanel::OnDestroy();
}

void UIEditUserIconPopup::OnEnable() {
    _selectToken = SelectCellAction.Subscribe([this](int id, Managed::Code code) { SetCurrentNewIcon(id, code); });
    // When the stored icon changes, the preview returns to it; the held choice is not touched.
    _iconToken = UserStorage::OnUpdateUserIcon.Subscribe([this] { SetCurrentNewIcon(); });
}

void UIEditUserIconPopup::OnDisable() {
    SelectCellAction.Unsubscribe(_selectToken);
    UserStorage::OnUpdateUserIcon.Unsubscribe(_iconToken);
    _selectToken = 0;
    _iconToken = 0;
}

void UIEditUserIconPopup::Preload() {
    UIPanel::Preload();
    if (UIEditIconScrollerView* grid = view.Get())
        grid->Preload();
}

void UIEditUserIconPopup::Open(CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    if (UIEditIconScrollerView* grid = view.Get())
        grid->Show();
    // Clears the choice; every cell fills itself again, so locks and the current mark follow the storages now.
    SelectCellAction.Invoke(0, Managed::Code::None);
    // A selection of None leaves the preview as it was, so the stored icon has to be drawn
    // separately.
    SetCurrentNewIcon();
}

void UIEditUserIconPopup::SetCurrentNewIcon() {
    AppDataManager* app = AppDataManager::Instance();
    if (engine::Image* image = _image.Get(); image != nullptr && app != nullptr)
        image->SetSprite(app->Storages()->User().GetUserIcon());
}

void UIEditUserIconPopup::SetCurrentNewIcon(int id, Managed::Code code) {
    // Starts with the code and id alone. The table row below adds the icon; the name stays empty
    // because the preview does not show it.
    _data = UIEditIconScrollerData{code, id, {}, {}};
    AppDataManager* app = AppDataManager::Instance();
    if (app != nullptr && app->Tables() != nullptr) {
        const TableContainer& tables = *app->Tables();
        switch (code) {
        case Managed::Code::Staff:
            if (auto row = tables.Staff().GetUnit(id))
                _data.icon = row->icon;
            break;
        case Managed::Code::StaffDress:
            if (auto row = tables.StaffDress().GetUnit(id))
                _data.icon = row->icon;
            break;
        case Managed::Code::Visitor:
            if (auto row = tables.Visitor().GetUnit(id))
                _data.icon = row->icon;
            break;
        default:
            break;
        }
    }
    if (code != Managed::Code::None)
        if (engine::Image* image = _image.Get())
            image->SetSprite(_data.icon);
    // Cleared choices disable the button, so submitting needs a new selection after each opening.
    if (engine::Button* button = _submitBtn.Get())
        button->SetInteractable(code != Managed::Code::None);
}

void UIEditUserIconPopup::OnClickSubmitBtn() {
    AppDataManager* app = AppDataManager::Instance();
    if (app == nullptr || _data.code == Managed::Code::None)
        return;
    // The icon goes into the storage before Save, so that the save includes it.
    app->Storages()->User().SetUserIcon(_data.code, _data.id);
    if (IPlayUIManager* hub = IPlayUIManager::Instance())
        hub->OpenNotification(localChangedNotification.GetLocalizedString(), "", "", {});
    app->Save(false);
    Close();
}
