/*
 * Applies the subclass's frame rate and log switch at start and passes scene changes on to the
 * engine.
 */
#include "vantor/Framework/BaseSceneMain.h"

#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/time/Application.h"

namespace Vantor::Framework {

// An override that leaves this call out keeps whatever settings were in force before.
void BaseSceneMain::Start() {
    engine::Application::SetTargetFrameRate(GetFrameRate());
    engine::Log::SetEnabled(GetLogEnabled());
    engine::Application::SetSleepTimeout(engine::Application::NeverSleep);
}

bool BaseSceneMain::LoadScene(std::string_view sceneName) {
    return engine::SceneManager::LoadScene(sceneName);
}

bool BaseSceneMain::LoadScene(int sceneBuildIndex) {
    return engine::SceneManager::LoadScene(sceneBuildIndex);
}

} // namespace Vantor::Framework
