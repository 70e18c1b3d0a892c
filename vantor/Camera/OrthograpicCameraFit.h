#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string_view>

namespace Vantor::CameraUtility {

// Sets an orthographic camera's size so that a world rectangle fits the screen: its width across, its height high,
// or all of it visible. The first one created is the instance; a later one removes its own object.
class OrthograpicCameraFit : public engine::Component {
public:
    static constexpr std::string_view TypeName = "Vantor.CameraUtility.OrthograpicCameraFit";

    enum class FitType : int { None = 0, Vertical = 1, Horizontal = 2, Entire = 3 };

    // With it set, the main camera is fitted with this object's own type and sizes when it starts.
    bool autoFit = false;
    FitType fitType = FitType::None;
    float horizontalSize = 8.0f;
    float verticalSize = 16.0f;

    static OrthograpicCameraFit* Instance();

    float HorizontalSize() const { return horizontalSize; }
    float VerticalSize() const { return verticalSize; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Keeps the type and the sizes, then sets the camera's orthographic size from the screen's size in pixels.
    void Fit(engine::Camera* camera, FitType type, float xSize, float ySize);
    // Exactly `xSize` world units across.
    void VerticalFit(engine::Camera* camera, float xSize);
    // Exactly `ySize` world units high.
    void HorizontalFit(engine::Camera* camera, float ySize);
    // The whole `xSize` by `ySize` rectangle in view.
    void EntireFit(engine::Camera* camera, float xSize, float ySize);

private:
    static inline engine::Handle<OrthograpicCameraFit> _instance;
};

} // namespace Vantor::CameraUtility
