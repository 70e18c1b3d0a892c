#pragma once

#include "engine/core/Component.h"

namespace Vantor::Utility {

// An empty marker put on scene objects so their positions can be seen while the scenes are laid out.
class PositionGizmos : public engine::Component {};

} // namespace Vantor::Utility
