#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "vantor/Managed/AreaCode.h"

// The left and right buttons that move the camera to the neighbours of the current area; a side without a
// neighbour has a button that cannot be pressed. Locked areas are reached as well (they show the locked-area block).
class UIMainAreaMoveMenu : public engine::Component {
public:
    // Authored.
    engine::Handle<engine::Button> btnLeft;
    engine::Handle<engine::Button> btnRight;

    void Awake() override;

    void Initialize(Managed::AreaCode areaCode);
    void OnClickLeft();
    void OnClickRight();

private:
    // Reads the current area itself, whatever area the caller names.
    void Refresh();
    static Managed::AreaCode Neighbour(bool left);
};
