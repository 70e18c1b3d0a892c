#pragma once

#include "vantor/Localization/LocalizationData.h"

// A text of the interface's own table, by its key.
inline Vantor::Localization::LocalizationData UIText(const char* key) {
    return Vantor::Localization::LocalizationData(Vantor::Localization::LocalizationTable::UI, key);
}
