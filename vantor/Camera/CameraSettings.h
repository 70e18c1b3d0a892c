#pragma once

#include "engine/core/Vector3.h"
#include "engine/json/JsonRecord.h"

namespace Vantor::CameraUtility {

// Where a scene's camera rests by default. Only the position is used by the controller; rotation and depth are
// authored beside it for the scenes that want them.
struct CameraSettings {
    engine::Vector3 position;
    engine::Vector3 rotation;
    float depth = 0.0f;

    ENGINE_RECORD(CameraSettings, position, rotation, depth)
};

} // namespace Vantor::CameraUtility
