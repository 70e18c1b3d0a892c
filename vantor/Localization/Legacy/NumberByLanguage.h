#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Localization/Legacy/LanguageType.h"

namespace Vantor::Localization::Legacy {

// A number authored per language in the older text scheme.
struct NumberByLanguage {
    LanguageType type = LanguageType::Korean;
    int number = 0;

    ENGINE_RECORD(NumberByLanguage, type, number)
};

} // namespace Vantor::Localization::Legacy
