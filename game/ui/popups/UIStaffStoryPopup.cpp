/*
 * Looks up a story row by id, copies its picture and localized texts into the widgets, then opens
 * the panel.
 */
#include "game/ui/popups/UIStaffStoryPopup.h"

#include "game/data/AppDataManager.h"
#include "game/tables/TableContainer.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

void UIStaffStoryPopup::Open(int id, CloseCallback cbClose) {
    AppDataManager* data = AppDataManager::Instance();
    // A missing data manager also gives a null row, and so is logged as a missing story.
    const auto row = data != nullptr ? data->Tables()->StaffStory().GetUnit(id) : nullptr;
    if (row == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: no story {2}", ClassName, "Open", id));
    } else {
        if (engine::Image* image = storyImage.Get())
            image->SetSprite(row->icon);
        if (engine::Text* name = storyName.Get())
            name->SetText(row->localName.GetLocalizedString());
        if (engine::Text* content = storyContent.Get())
            content->SetText(row->localDescription.GetLocalizedString());
    }
    // Reached on both paths, so the callback is passed on even without a row.
    UIPanel::Open(std::move(cbClose));
}
