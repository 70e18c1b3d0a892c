#pragma once

#include "game/ui/UIItemBaseView.h"

#include "engine/core/Handle.h"

class UIFishingLevelUpScrollerController;

// The level-up popup's grid of the fish the player owns.
class UIFishingLevelUpScrollerView : public UIItemBaseView {
public:
    engine::Handle<UIFishingLevelUpScrollerController> uiFishingLevelUpScrollerController;

    void Preload() override;
    using UIItemBaseView::Show;
    // Lists the fish owned now; the area and focus are not used.
    void Show(Managed::AreaCode areaCode, int focusID) override;
};
