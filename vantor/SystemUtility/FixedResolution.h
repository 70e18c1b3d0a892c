#pragma once

#include "engine/core/Component.h"

#include <string_view>

namespace Vantor::SystemUtility {

// Sets a fixed render resolution for the screen's aspect ratio and letterboxes or pillarboxes the main camera so
// that the picture keeps the target's aspect. The window mode is never touched.
class FixedResolution : public engine::Component {
public:
    static constexpr std::string_view TypeName = "Vantor.SystemUtility.FixedResolution";

    // Set the resolution when the object starts ("auto" is a keyword here, hence the name).
    bool autoSet = false;
    int width = 1920;
    int height = 1080;

    void Start() override;

    // Render size `width` x (screen height / screen width x `width`), then the main camera's viewport: bars at the
    // sides when the target is narrower than the screen, at top and bottom otherwise. A target without area is
    // refused with an error and changes nothing.
    void SetResolution();
};

} // namespace Vantor::SystemUtility
