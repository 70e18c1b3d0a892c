#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "vantor/Managed/Item.h"
#include "vantor/UI/UIPanel.h"

#include <string_view>

class UIManagedItem;

// One thing of the inventory: the item with its amount and description, the throw-away button, and for a random
// box the button that opens it.
class UIInventoryItemPopup : public Vantor::UI::UIPanel {
public:
    static constexpr std::string_view ClassName = "UIInventoryItemPopup";

    engine::Handle<UIManagedItem> uiItem;
    engine::Handle<engine::Button> dropBtn;
    engine::Handle<engine::Button> btnClose;
    engine::Handle<engine::Button> btnUse;
    engine::Handle<engine::Text> descriptionText;

    const Managed::Item& ShownItem() const { return _item; }
    bool IsRandomBox() const;

    void Awake() override;
    using UIPanel::Open;
    void Open(const Managed::Item& item, CloseCallback cbClose);
    void Refresh(const Managed::Item& item);
    void OnClickDrop();
    // Opens one random box: the box is spent first, then its drawn reward is given and shown.
    void OnClickUse();

    // The popup under `canvas`, hidden.
    static UIInventoryItemPopup* Build(engine::GameObject* canvas);

private:
    Managed::Item _item;
};
