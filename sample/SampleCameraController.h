#pragma once

#include "engine/core/Handle.h"
#include "vantor/Camera/CameraController.h"
#include "vantor/Utility/Boundary.h"

// The sample's camera controller: the framework's controller as it is, existing once in its scene. Its drag fields
// are kept for a game that adds its own drag limits on top, as the play scene's controller does.
class SampleCameraController : public Vantor::CameraUtility::CameraController {
public:
    static SampleCameraController* Instance();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<SampleCameraController> _instance;

    bool _isOnDragging = false;
    int _beginDraggingZoneID = 0;
    Vantor::Utility::Boundary _draggingHorizontalRange;
    Vantor::Utility::Boundary _draggingVerticalRange;
};
