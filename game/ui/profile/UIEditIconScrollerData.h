#pragma once

#include "vantor/Localization/LocalizationData.h"
#include "vantor/Managed/Code.h"

#include <string>

// One portrait the player may take as profile icon: a staff member, a staff dress or a visitor, by its table row.
struct UIEditIconScrollerData {
    Managed::Code code = Managed::Code::None;
    int id = 0;
    // The sprite's asset key.
    std::string icon;
    // The row's name, shown under the portrait in the current language.
    Vantor::Localization::LocalizationData name;
};
