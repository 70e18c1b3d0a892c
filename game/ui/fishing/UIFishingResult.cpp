/*
 * Turns a fish id into the closing screen of a fishing game. The area product lookup decides the
 * outcome: without a row the failure texts are shown and storage is never touched, with one the
 * catch is displayed, added to storage and saved.
 */
#include "game/ui/fishing/UIFishingResult.h"

#include "game/data/AppDataManager.h"

#include "engine/core/GameObject.h"

#include <string>

void UIFishingResult::Open(int fishId, CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    _fishId = fishId;
    AppDataManager* data = AppDataManager::Instance();
    std::shared_ptr<AreaProductTableUnit> row;
    if (fishId != 0 && data != nullptr && data->Tables() != nullptr)
        row = data->Tables()->AreaProduct().GetUnit(fishId);
    // Id 0, missing tables and an id without a row all end here. Clearing _fishId makes FishId()
    // report 0 for an unknown id too.
    if (row == nullptr) {
        _fishId = 0;
        if (engine::Image* image = _image.Get())
            image->gameObject().SetActive(false);
        if (engine::Text* title = _titleText.Get())
            title->SetText(_failTitle.GetLocalizedString());
        if (engine::Text* text = _text.Get())
            text->SetText(_failBody.GetLocalizedString());
        return;
    }
    if (engine::Image* image = _image.Get()) {
        image->gameObject().SetActive(true);
        image->SetSprite(row->icon);
    }
    if (engine::Text* title = _titleText.Get())
        title->SetText(_successTitle.GetLocalizedString());
    if (engine::Text* text = _text.Get()) {
        std::string body = _successBody.GetLocalizedString();
        const std::string name = row->localName.GetLocalizedString();
        // Only the first "{0}" is replaced, 3 being its length; a text without it is shown
        // unchanged.
        if (const std::size_t at = body.find("{0}"); at != std::string::npos)
            body.replace(at, 3, name);
        text->SetText(body);
    }
    // No null check on data is needed: a row can only have come through it.
    if (data->Storages() != nullptr) {
        data->Storages()->AreaProduct().IncreaseAmount(fishId, 1, Managed::CollectHow::Fishing);
        data->Save(false);
    }
}
