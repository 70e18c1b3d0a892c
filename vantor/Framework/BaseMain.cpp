/*
 * Applies the subclass's frame rate and log switch at start and then takes its data manager.
 */
#include "vantor/Framework/BaseMain.h"

#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/time/Application.h"

namespace Vantor::Framework {

void BaseMain::Start() {
    engine::Application::SetTargetFrameRate(GetFrameRate());
    engine::Log::SetEnabled(GetLogEnabled());
    engine::Application::SetSleepTimeout(engine::Application::NeverSleep);
    // Asked for once, here; until Start has run, MainDataManager has no manager to give.
    _mainDataManager = GetAppDataManager();
}

bool BaseMain::LoadScene(std::string_view sceneName) {
    return engine::SceneManager::LoadScene(sceneName);
}

bool BaseMain::LoadScene(int sceneBuildIndex) {
    return engine::SceneManager::LoadScene(sceneBuildIndex);
}

} // namespace Vantor::Framework
