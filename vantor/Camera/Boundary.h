#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Utility/Boundary.h"

namespace Vantor::CameraUtility {

// The limits a camera controller keeps its camera in: per axis of position, and for the depth (orthographic size or
// field of view). An axis whose flag is off is left free.
struct Boundary {
    bool useX = false;
    Utility::Boundary x;
    bool useY = false;
    Utility::Boundary y;
    bool useZ = false;
    Utility::Boundary z;
    bool useZoom = false;
    Utility::Boundary zoom;

    ENGINE_RECORD(Boundary, useX, x, useY, y, useZ, z, useZoom, zoom)
};

} // namespace Vantor::CameraUtility
