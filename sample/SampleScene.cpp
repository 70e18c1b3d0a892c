/*
 * Registers the function that fills the sample scene with its data object, scene main and camera.
 */
#include "sample/SampleScene.h"

#include "sample/SampleAppDataManager.h"
#include "sample/SampleAppSettingContainer.h"
#include "sample/SampleCameraController.h"
#include "sample/SampleSceneMain.h"
#include "sample/SampleStorageContainer.h"
#include "sample/SampleTableContainer.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

#include <string>

int SampleScene::Register() {
    const std::string name(Name);
    return engine::SceneManager::Register(name, [](engine::Scene&) {
        engine::GameObject* data = engine::GameObject::Create("DataManager");
        auto* settings = data->AddComponent<SampleAppSettingContainer>();
        auto* tables = data->AddComponent<SampleTableContainer>();
        auto* storages = data->AddComponent<SampleStorageContainer>();
        // The manager shares one object with its containers, so marking that object persistent
        // keeps them alive too, and a duplicate manager takes its own containers with it when it
        // is destroyed.
        auto* manager = data->AddComponent<SampleAppDataManager>();
        // Set after the component is added, so the manager cannot count on these pointers while
        // AddComponent runs.
        manager->settings = settings;
        manager->tables = tables;
        manager->storages = storages;
        engine::GameObject::Create("SceneMain")->AddComponent<SampleSceneMain>();
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        cameraObject->AddComponent<SampleCameraController>()->SetCamera(camera);
    });
}
