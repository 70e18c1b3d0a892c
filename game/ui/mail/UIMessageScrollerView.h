#pragma once

#include "game/ui/UIItemBaseView.h"
#include "game/ui/mail/UIMessageScrollerController.h"

#include "engine/core/Handle.h"

// The message tab of the mail popup: showing it loads its list from the server.
class UIMessageScrollerView : public UIItemBaseView {
public:
    // Authored.
    engine::Handle<UIMessageScrollerController> uiDeliveryScrollerController;

    void Show() override;
    void Show(Managed::AreaCode, int) override {}
};
