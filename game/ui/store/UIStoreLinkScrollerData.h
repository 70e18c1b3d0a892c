#pragma once

#include "vantor/Localization/LocalizationData.h"

#include <string>

// One page of the store's link strip: the featured row, its picture and its line.
struct UIStoreLinkScrollerData {
    int productID = 0;
    std::string image;
    Vantor::Localization::LocalizationData localDescription;
};
