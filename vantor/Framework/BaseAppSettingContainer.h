#pragma once

#include "engine/core/Component.h"

namespace Vantor::Framework {

// Answers the three questions the application bases ask of the settings.
class BaseAppSettingContainer : public engine::Component {
public:
    // Target frames per second.
    virtual int GetFrameRate() const = 0;
    // Whether the log is written at all.
    virtual bool GetLogEnabled() const = 0;
    // Seconds of game time between automatic saves; 0 or less switches them off.
    virtual float GetAutoSaveInterval() const = 0;
};

} // namespace Vantor::Framework
