#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Localization/Legacy/LanguageType.h"

#include <string>

namespace Vantor::Localization::Legacy {

// A text authored per language in the older text scheme.
struct TextByLanguage {
    LanguageType type = LanguageType::Korean;
    std::string text;

    ENGINE_RECORD(TextByLanguage, type, text)
};

} // namespace Vantor::Localization::Legacy
