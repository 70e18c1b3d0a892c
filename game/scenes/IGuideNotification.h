#pragma once

#include "vantor/Managed/AreaCode.h"

#include <string>

// The main panel's short guide notices, each with a button that takes the camera to the area it is about.
class IGuideNotification {
public:
    virtual ~IGuideNotification() = default;

    // Someone (targetName) appeared in that area.
    virtual void ShowApeearanceNotification(Managed::AreaCode areaCode, const std::string& targetName) = 0;
    // The area's idle reward is full.
    virtual void ShowFullIdleRewardNotification(Managed::AreaCode areaCode) = 0;
    // The named visitor found none of the named product (a button to the flower shop).
    virtual void ShowNoProductNotification(const std::string& visitorName, const std::string& productName) = 0;
    // Garbage lies on the field (a button to the flower shop).
    virtual void ShowTrashNotification() = 0;
};
