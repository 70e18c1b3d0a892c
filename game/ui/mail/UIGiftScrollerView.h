#pragma once

#include "game/ui/UIItemBaseView.h"
#include "game/ui/mail/UIGiftScrollerController.h"

#include "engine/core/Handle.h"

// The gift tab of the mail popup: showing it loads its list from the server.
class UIGiftScrollerView : public UIItemBaseView {
public:
    // Authored.
    engine::Handle<UIGiftScrollerController> uiDeliveryScrollerController;

    void Show() override;
    void Show(Managed::AreaCode, int) override {}
};
