#pragma once

#include "engine/localization/Localization.h"

#include <string>

// The interface's own text for a key, in the language now chosen.
inline std::string UIText(const char* key) { return engine::Localization::GetLocalizedString("UI", key); }
