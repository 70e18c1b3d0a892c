#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Camera/Boundary.h"
#include "vantor/Camera/CameraSettings.h"

namespace Vantor::CameraUtility {

// A scene's authored camera data: the home position and the limits of the controller.
struct CameraData {
    CameraSettings settings;
    Boundary boundary;

    ENGINE_RECORD(CameraData, settings, boundary)
};

} // namespace Vantor::CameraUtility
