#pragma once

#include "engine/core/Component.h"

#include <string_view>

namespace Vantor::Framework {

// Base of every scene's controller. Its start applies the frame rate, the log switch and keeps the screen awake; a
// scene main that overrides Start calls this one first.
class BaseSceneMain : public engine::Component {
public:
    virtual int GetFrameRate() const = 0;
    virtual bool GetLogEnabled() const = 0;
    void Start() override;

    // Replaces the current scene at the end of the frame; false (logged by the engine) for an unknown scene.
    bool LoadScene(std::string_view sceneName);
    bool LoadScene(int sceneBuildIndex);
};

} // namespace Vantor::Framework
