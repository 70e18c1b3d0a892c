/*
 * Draws one row of the dress list and handles a tap on it, which puts the dress on or takes it
 * off. Whether the dress is worn is worked out from the staff storage at each redraw. A tap writes
 * the storage first and then raises the popup's change event, which leads to a redraw of the
 * listening cells; the staff object in the scene and the notification mark follow after that.
 */
#include "game/ui/staff/UIStaffDressScrollerCell.h"

#include "game/data/AppDataManager.h"
#include "game/objects/staff/StaffObject.h"
#include "game/scenes/InGameNotificationManager.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/ui/staff/UIStaffContentsPopup.h"

void UIStaffDressScrollerCell::Awake() {
    // The click handler holds a handle instead of a bare this, so a click that arrives after the
    // cell is gone does nothing.
    if (engine::Button* button = btn.Get())
        button->onClick.Subscribe([self = engine::Handle<UIStaffDressScrollerCell>(this)] {
            if (self)
                self->OnClick();
        });
    BindWhileEnabled(UIStaffContentsPopup::SetCellConditionEvent, [this] { ReloadCellUI(); });
}

void UIStaffDressScrollerCell::SetData(int dataIndex, const UIStaffDressScrollerData* data) {
    if (engine::GameObject* container = goUIContainer.Get())
        container->SetActive(data != nullptr);
    _dataIndex = dataIndex;
    // The cell keeps its own copy because ReloadCellUI also runs later, on events that bring no
    // data with them.
    _data = data != nullptr ? std::optional<UIStaffDressScrollerData>(*data) : std::nullopt;
    ReloadCellUI();
}

void UIStaffDressScrollerCell::ReloadCellUI() {
    if (!_data || !_data->tbUnit) {
        if (engine::GameObject* mark = goNotificationMark.Get())
            mark->SetActive(false);
        return;
    }
    ++_redrawCount;
    const StaffDressTableUnit& dress = *_data->tbUnit;
    if (engine::Text* name = txtName.Get())
        name->SetText(dress.localName.GetLocalizedString());
    if (engine::Image* image = icon.Get())
        image->SetSprite(dress.icon);

    AppDataManager* data = AppDataManager::Instance();
    // The dress row names its staff member by code, while the storage and the notification marks
    // go by id. A missing staff row gives id 0.
    const auto staffRow = data != nullptr ? data->Tables()->Staff().GetUnit(dress.staffCode) : nullptr;
    const int staffID = staffRow ? staffRow->id : 0;
    const StaffStorage::MemberData* member = data != nullptr ? data->Storages()->Staff().GetStaff(staffID) : nullptr;
    const bool inUse = member != nullptr && member->dressID == dress.id;
    if (engine::Outline* mark = useMark.Get())
        mark->SetEnabled(inUse);
    if (engine::Text* text = useText.Get())
        text->SetText(inUse ? equipText.GetLocalizedString() : std::string());

    if (engine::GameObject* mark = goNotificationMark.Get()) {
        InGameNotificationManager* marks = InGameNotificationManager::Instance();
        mark->SetActive(marks != nullptr && marks->IsStaffDressExists(staffID, dress.id));
    }
}

void UIStaffDressScrollerCell::OnClick() {
    AppDataManager* data = AppDataManager::Instance();
    if (!_data || !_data->tbUnit || data == nullptr)
        return;
    const StaffDressTableUnit& dress = *_data->tbUnit;
    const Staff::Code staffCode = dress.staffCode;
    const int staffID = data->GetStaffID(staffCode);
    // Read before the event below, whose redraw can flip useMark. The tap is a toggle: for dress
    // 12 it stores 0 if the dress is worn, otherwise 12.
    const bool inUse = useMark && useMark->enabled();
    const int dressID = inUse ? 0 : dress.id;
    // Stored for the auto-save to write: a change of dress is not worth a save of its own.
    data->Storages()->Staff().DressUp(staffID, dressID);
    UIStaffContentsPopup::ChangePreviewImageAction.Invoke(staffID, staffCode);
    if (LoadedObjectManager* objects = LoadedObjectManager::Instance())
        if (auto* staff = dynamic_cast<StaffObject*>(objects->GetStaff(staffCode)))
            staff->DressUp(dressID);
    InGameNotificationManager* marks = InGameNotificationManager::Instance();
    // The redraw set off by the event ran while this mark was still registered, so the mark is
    // hidden here directly once it has been removed.
    if (marks != nullptr && marks->IsStaffDressExists(staffID, dress.id)) {
        marks->RemoveStaffContents(staffID, 0, dress.id);
        if (engine::GameObject* mark = goNotificationMark.Get())
            mark->SetActive(false);
    }
}
