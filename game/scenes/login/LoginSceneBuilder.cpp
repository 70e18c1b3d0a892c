/*
 * Registers the function that builds the login scene; no object is made until the scene manager
 * runs it. The build creates the fader, music, input, interface and platform login first and the
 * scene main last, so the objects that the main looks up through their instances are made before
 * it.
 */
#include "game/scenes/login/LoginSceneBuilder.h"

#include "game/scenes/RunObjects.h"
#include "game/scenes/login/LoginSceneMain.h"
#include "game/scenes/login/PlatformLoginService.h"
#include "game/scenes/login/ui/LoginUIBuilder.h"
#include "game/tables/AppDefines.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SpawnBatch.h"
#include "vantor/Input/InputController.h"
#include "vantor/Sound/MusicBoxBuilder.h"
#include "vantor/UI/FaderBuilder.h"

#include <iterator>
#include <string>

namespace {

const char* const kMusic[] = {"sound/bgm/play_1"};

void BuildScene(const LoginSceneBuilder::Options& options) {
    RunObjects::Build();
    Vantor::UI::FaderBuilder::Build();
    Vantor::Sound::MusicBoxBuilder::Build({std::begin(kMusic), std::end(kMusic)});
    // Without a camera the touch input watches only the back key.
    {
        engine::SpawnBatch batch;
        engine::GameObject::Create("InputController")->AddComponent<InputController>();
    }
    LoginUIBuilder::Build();
    engine::GameObject::Create("PlatformLoginService")->AddComponent<PlatformLoginService>();
    // The batch stays open until the function returns, so minAuthLoginTime is set on the new
    // component before the batch ends.
    engine::SpawnBatch batch;
    auto* main = engine::GameObject::Create("LoginSceneMain")->AddComponent<LoginSceneMain>();
    main->minAuthLoginTime = options.minAuthLoginTime;
}

} // namespace

int LoginSceneBuilder::Register(Options options, int buildIndex) {
    // The options are captured by value because the builder is kept and run after this call has
    // returned.
    engine::SceneManager::Builder builder = [options](engine::Scene&) { BuildScene(options); };
    if (buildIndex >= 0)
        return engine::SceneManager::Register(std::string(AppDefines::SCENE_LOGIN), buildIndex, std::move(builder));
    return engine::SceneManager::Register(std::string(AppDefines::SCENE_LOGIN), std::move(builder));
}
