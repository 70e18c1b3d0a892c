#pragma once

#include "vantor/Managed/AreaCode.h"

// The scene's camera as the world moves it between areas (the play camera), found as the scene's one component that
// implements it.
class IAreaCamera {
public:
    virtual ~IAreaCamera() = default;
    // An animated move; the current area changes when the move ends.
    virtual void MoveToArea(Managed::AreaCode areaCode) = 0;
    // The camera is placed at once.
    virtual void JumpToArea(Managed::AreaCode areaCode) = 0;
};
