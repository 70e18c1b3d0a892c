#pragma once

#include "vantor/Framework/BaseAppDataManager.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string_view>

namespace Vantor::Framework {

// A main component that holds the application data manager. Its start applies the frame rate, the log switch and
// keeps the screen awake, then takes the manager from GetAppDataManager.
class BaseMain : public engine::Component {
public:
    BaseAppDataManager* MainDataManager() const { return _mainDataManager.Get(); }

    virtual BaseAppDataManager* GetAppDataManager() = 0;
    virtual int GetFrameRate() const = 0;
    virtual bool GetLogEnabled() const = 0;
    void Start() override;

    // Replaces the current scene at the end of the frame; false (logged by the engine) for an unknown scene.
    bool LoadScene(std::string_view sceneName);
    bool LoadScene(int sceneBuildIndex);

private:
    engine::Handle<BaseAppDataManager> _mainDataManager;
};

} // namespace Vantor::Framework
