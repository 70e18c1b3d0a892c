#pragma once

#include "engine/core/Component.h"

namespace Vantor::Framework {

// Holds every static table and validates them at start.
class BaseTableContainer : public engine::Component {
public:
    // True when every table validated.
    virtual bool Initialize() = 0;
};

} // namespace Vantor::Framework
