#pragma once

#include "game/ui/UIManagedItem.h"
#include "game/ui/mail/UIGiftScrollerData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RecyclingCellView.h"
#include "engine/ui/Text.h"

class UIGiftScrollerController;

// One gift of the gift list: its one item or a bundle picture, its text, its time left, and the button that collects
// it (after an advert for an advert gift).
class UIGiftScrollerCell : public engine::RecyclingCellView {
public:
    // Authored.
    engine::Handle<UIManagedItem> reward;
    engine::Handle<engine::GameObject> BundleImage;
    engine::Handle<engine::Text> description;
    engine::Handle<engine::Text> expirate;
    engine::Handle<engine::Button> btn;
    // Set by the list that fills the cell.
    engine::Handle<UIGiftScrollerController> controller;

    void Awake() override;
    void OnDestroy() override;
    void SetData(const UIGiftScrollerData& data);
    void OnClickBtn();
    const UIGiftScrollerData& Data() const { return _data; }

private:
    UIGiftScrollerData _data;
    engine::EventToken _clickToken = 0;
};
