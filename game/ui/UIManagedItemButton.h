#pragma once

#include "game/ui/UIManagedItem.h"

#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"

// A managed item that is a button: a tap reports the item shown, and a disabled button greys the item out.
class UIManagedItemButton : public UIManagedItem {
public:
    using OnClickEvent = engine::Event<Managed::Item>;

    engine::Handle<engine::Button> btn;
    OnClickEvent onClick;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    bool Interactable() const;
    // Sets the button's state and fades the item to the button's normal or disabled colour.
    void SetInteractable(bool interactable);

    void OnClick();

protected:
    const char* WidgetName() const override { return "UIManagedItemButton"; }

private:
    engine::Handle<engine::Button> _clickSource;
    engine::EventToken _clickToken = 0;
};
