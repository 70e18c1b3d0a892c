#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "vantor/Managed/Item.h"
#include "vantor/UI/UIPanel.h"

class UIManagedItem;

// Shows the item drawn from a random box. No result.
class UIRandomBoxResult : public Vantor::UI::UIPanel {
public:
    // Authored.
    engine::Handle<UIManagedItem> uiReward;

    void Open(const Managed::Item& reward, CloseCallback cbClose);
    using UIPanel::Open;
};
