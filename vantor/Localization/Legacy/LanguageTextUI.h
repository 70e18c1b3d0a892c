#pragma once

#include "engine/core/Component.h"

namespace Vantor::Localization::Legacy {

// The older scheme's per-language label: which text it shows and whether that text may break lines. It has no
// behaviour; the label it drove is gone with the scheme.
class LanguageTextUI : public engine::Component {
public:
    int languageID = 0;
    bool isNewLineInText = false;
};

} // namespace Vantor::Localization::Legacy
