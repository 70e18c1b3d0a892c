#pragma once

#include "engine/core/Component.h"

namespace Vantor::Localization::Legacy {

// An empty scene component left from the older text scheme.
class SampleStaticLanguageText : public engine::Component {};

} // namespace Vantor::Localization::Legacy
