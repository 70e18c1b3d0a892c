#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Framework/BaseTable.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/Managed/Code.h"

#include <cstdint>
#include <string>

// The row base of every countable thing of the game: its kind, its id (the id of every Managed::Item that names it),
// its icon (an asset key) and its localised name and description.
struct ManagedTableUnit : Vantor::Framework::BaseTable {
    Managed::Code code = Managed::Code::None;
    std::int32_t id = 0;
    std::string icon;
    Vantor::Localization::LocalizationData localName;
    Vantor::Localization::LocalizationData localDescription;

    ENGINE_RECORD(ManagedTableUnit, code, id, icon, localName, localDescription)
};
