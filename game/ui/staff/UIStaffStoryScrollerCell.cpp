/*
 * Draws one story tile and handles its tap. SetData stores a copy of the entry, or none for an
 * unfilled slot, and runs UpdateUIs, which reads ownership and the unseen badge from the shared
 * managers at that moment. OnClick works from the same stored entry, so it acts on whatever
 * SetData gave last.
 */
#include "game/ui/staff/UIStaffStoryScrollerCell.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/InGameNotificationManager.h"
#include "game/ui/PlayUIManager.h"

void UIStaffStoryScrollerCell::Awake() {
    // The closure holds a handle instead of a bare pointer, so a click arriving after this cell is
    // gone does nothing.
    if (engine::Button* button = btn.Get())
        button->onClick.Subscribe([self = engine::Handle<UIStaffStoryScrollerCell>(this)] {
            if (self)
                self->OnClick();
        });
}

void UIStaffStoryScrollerCell::SetData(int dataIndex, const UIStaffStoryScrollerData* data) {
    if (engine::GameObject* container = goUIContainer.Get())
        container->SetActive(data != nullptr);
    // A provisional state: UpdateUIs replaces it by ownership, but returns early when the table
    // row or the data manager is absent, and the story then stays locked.
    if (engine::GameObject* lock = LockImage.Get())
        lock->SetActive(data != nullptr);
    _dataIndex = dataIndex;
    _data = data != nullptr ? std::optional<UIStaffStoryScrollerData>(*data) : std::nullopt;
    UpdateUIs();
}

void UIStaffStoryScrollerCell::UpdateUIs() {
    engine::GameObject* mark = goNotificationMark.Get();
    AppDataManager* data = AppDataManager::Instance();
    if (!_data || !_data->tbUnit || data == nullptr) {
        if (mark != nullptr)
            mark->SetActive(false);
        return;
    }
    const StaffStoryTableUnit& story = *_data->tbUnit;
    if (engine::Image* image = icon.Get())
        image->SetSprite(story.icon);
    const bool owned = data->Storages()->Staff().ExistStory(story.id);
    // OnClick does not test ownership itself; disabling the button keeps taps on an unowned story
    // from reaching it.
    if (engine::Button* button = btn.Get())
        button->SetInteractable(owned);
    if (engine::GameObject* lock = LockImage.Get())
        lock->SetActive(!owned);
    if (mark != nullptr) {
        InGameNotificationManager* marks = InGameNotificationManager::Instance();
        mark->SetActive(marks != nullptr && marks->IsStaffStoryExists(data->GetStaffID(story.staffCode), story.id));
    }
}

void UIStaffStoryScrollerCell::OnClick() {
    PlayUIManager* hub = PlayUIManager::Instance();
    AppDataManager* data = AppDataManager::Instance();
    if (!_data || !_data->tbUnit || hub == nullptr || data == nullptr)
        return;
    const StaffStoryTableUnit& story = *_data->tbUnit;
    hub->OpenStaffStoryPopup(story.id, nullptr);
    const int staffID = data->GetStaffID(story.staffCode);
    InGameNotificationManager* marks = InGameNotificationManager::Instance();
    if (marks != nullptr && marks->IsStaffStoryExists(staffID, story.id)) {
        // The manager's record has to go as well as the visible mark, since UpdateUIs sets the
        // mark from that record.
        marks->RemoveStaffContents(staffID, story.id, 0);
        if (engine::GameObject* mark = goNotificationMark.Get())
            mark->SetActive(false);
    }
}
