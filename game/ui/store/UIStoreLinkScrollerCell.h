#pragma once

#include "game/ui/store/UIStoreLinkScrollerData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingCellView.h"
#include "engine/ui/Text.h"

// One page of the link strip: a picture and a line leading to a store row; a tap buys it when it can be bought.
class UIStoreLinkScrollerCell : public engine::RecyclingCellView {
public:
    // Authored.
    engine::Handle<engine::Image> image;
    engine::Handle<engine::Text> text;
    engine::Handle<engine::Button> btn;
    engine::Handle<engine::GameObject> lockBlackImage;
    int id = 0;

    void Awake() override;
    void OnDestroy() override;

    void SetData(const UIStoreLinkScrollerData& data);
    void OnClick();
    bool IsPurchasable() const { return isPurchasable; }

private:
    bool isPurchasable = false;
    engine::EventToken _clickToken = 0;
};
