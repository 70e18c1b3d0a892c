/*
 * Builds the play scene's object tree in code each time the scene manager loads the scene.
 * Registration stores a closure holding its own copy of the options, and a load runs that closure.
 * The build starts with the objects kept for the whole run, then makes the fader, pool, music,
 * camera and touch input, then the play interface, the managers and the world, and ends with the
 * scene main and its failure notice. Objects are only created and wired here: the loading calls
 * and the managers' start-up order belong to the states of PlaySceneMain.
 */
#include "game/scenes/PlaySceneBuilder.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/data/settings/AppSettingContainer.h"
#include "game/data/settings/PreloadContainer.h"
#include "game/data/settings/SettingsAsset.h"
#include "game/objects/WorldObjectBuilders.h"
#include "game/scenes/AnimalManager.h"
#include "game/scenes/CumulativeParameters.h"
#include "game/scenes/DeliveryManager.h"
#include "game/scenes/DialogueManager.h"
#include "game/scenes/DropItemManager.h"
#include "game/scenes/FishingManager.h"
#include "game/scenes/InGameNotificationManager.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/scenes/MailHandler.h"
#include "game/scenes/NavigationHandler.h"
#include "game/scenes/PlayCameraController.h"
#include "game/scenes/PlaySceneMain.h"
#include "game/scenes/PlayUIStandIn.h"
#include "game/scenes/PlazaGambleHandler.h"
#include "game/scenes/PlazaShopHandler.h"
#include "game/scenes/PurchaseHandler.h"
#include "game/scenes/QuestManager.h"
#include "game/scenes/RewardedAdHandler.h"
#include "game/scenes/RunObjects.h"
#include "game/scenes/SocialHandler.h"
#include "game/scenes/StaffItemManager.h"
#include "game/scenes/VisitorManager.h"
#include "game/scenes/world/WorldLayoutBuilder.h"
#include "game/tables/AppDefines.h"
#include "game/tables/TableContainer.h"

#include "engine/assets/AssetReference.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/LayerMask.h"
#include "vantor/Camera/OrthograpicCameraFit.h"
#include "vantor/Input/InputController.h"
#include "vantor/Network/APIConnector.h"
#include "vantor/ObjectPool/ObjectPool.h"
#include "vantor/Sound/MusicBoxBuilder.h"
#include "vantor/Sound/SoundController.h"
#include "vantor/Time/TimeManager.h"
#include "vantor/UI/CommonUIManager.h"
#include "vantor/UI/CommonUIManagerBuilder.h"
#include "vantor/UI/FaderBuilder.h"
#include "vantor/UI/UIConfirmPanelBuilder.h"
#include "vantor/UI/UILoadingPanel.h"
#include "vantor/UI/WidgetFactory.h"

#include <cstdint>
#include <iterator>
#include <string>

namespace {

// The background music of the play scene, played one after the other.
const char* const kMusic[] = {"sound/bgm/play_1", "sound/bgm/play_2"};

// Gives each manager its own child object under one "Managers" parent. Creating a manager does not
// start it: those with a Load, Preload or Initialize step get that call from PlaySceneMain, so a
// new manager with such a step needs a line there as well.
void BuildManagers() {
    engine::GameObject* managers = engine::GameObject::Create("Managers");
    engine::GameObject::Create("CumulativeParameters", managers)->AddComponent<CumulativeParameters>();
    auto* spawner = engine::GameObject::Create("LoadedObjectManager", managers)->AddComponent<LoadedObjectManager>();
    // The container has to be in place before PlaySceneMain enters LoadingObjects, where it calls
    // Preload on this manager.
    spawner->preloadContainer = SettingsAsset::Load<PreloadContainer>().second;
    engine::GameObject::Create("QuestManager", managers)->AddComponent<QuestManager>();
    engine::GameObject::Create("InGameNotificationManager", managers)->AddComponent<InGameNotificationManager>();
    engine::GameObject::Create("AnimalManager", managers)->AddComponent<AnimalManager>();
    engine::GameObject::Create("StaffItemManager", managers)->AddComponent<StaffItemManager>();
    engine::GameObject::Create("DeliveryManager", managers)->AddComponent<DeliveryManager>();
    engine::GameObject::Create("VisitorManager", managers)->AddComponent<VisitorManager>();
    engine::GameObject::Create("DropItemManager", managers)->AddComponent<DropItemManager>();
    engine::GameObject::Create("FishingManager", managers)->AddComponent<FishingManager>();
    engine::GameObject::Create("DialogueManager", managers)->AddComponent<DialogueManager>();
    engine::GameObject::Create("SocialHandler", managers)->AddComponent<SocialHandler>();
    engine::GameObject::Create("MailHandler", managers)->AddComponent<MailHandler>();
    engine::GameObject::Create("PurchaseHandler", managers)->AddComponent<PurchaseHandler>();
    engine::GameObject::Create("RewardedAdHandler", managers)->AddComponent<RewardedAdHandler>();
    engine::GameObject::Create("PlazaShopHandler", managers)->AddComponent<PlazaShopHandler>();
    engine::GameObject::Create("PlazaGambleHandler", managers)->AddComponent<PlazaGambleHandler>();
    engine::GameObject::Create("NavigationHandler", managers)->AddComponent<NavigationHandler>();
}

void BuildScene(const PlaySceneBuilder::Options& options) {
    // Called on every load, yet its objects are built on the first one only. A reload for a visit
    // therefore meets the same data manager, with the visit mode and play-scene count it already
    // holds.
    RunObjects::Build();

    Vantor::UI::FaderBuilder::Build();
    engine::GameObject::Create("ObjectPool")->AddComponent<Vantor::ObjectPool::ObjectPool>();

    // The list is taken from both ends of kMusic, so a track added to that array needs no change
    // here.
    Vantor::Sound::MusicBoxBuilder::Build({std::begin(kMusic), std::end(kMusic)});

    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    cameraObject->AddComponent<Vantor::CameraUtility::OrthograpicCameraFit>();
    // Setting the camera here, before the controller's Start, means Start need not fall back on
    // the main camera. PlaySceneMain later passes this controller's current camera to the touch
    // input.
    cameraObject->AddComponent<PlayCameraController>()->SetCamera(camera);

    auto* input = engine::GameObject::Create("InputController")->AddComponent<InputController>();
    // Layers and tags are two separate lists: "DropItem" stands in both, while "Visitor", "Staff",
    // "Facility" and "Animal" are tags only.
    input->touchableLayers = engine::LayerMask::GetMask({"Touchable", "DropItem"});
    input->touchableTags = {"Visitor", "Staff", "DropItem", "Facility", "Animal"};
    // The query captures nothing and looks the data manager up on each call, so it holds no
    // pointer that a scene change could leave dangling. Without a data manager the answer is
    // false, meaning no visit.
    InputController::SetVisitModeQuery([] {
        AppDataManager* data = AppDataManager::Instance();
        return data != nullptr && data->IsVisitMode();
    });

    if (options.buildInterface) {
        options.buildInterface();
    } else {
        auto* ui = engine::GameObject::Create("PlayUIManager")->AddComponent<PlayUIStandIn>();
        ui->closeAtEndOfFrame = options.closePanelsAtEndOfFrame;
    }

    BuildManagers();
    // The world manager and the seven areas, from the authored layout.
    WorldLayoutBuilder::Instantiate(std::string(WorldLayoutBuilder::WorldKey));
    // Built after the objects it drives, because its states look them up through their static
    // instances.
    auto* main = engine::GameObject::Create("PlaySceneMain")->AddComponent<PlaySceneMain>();
    engine::GameObject* noticeCanvas =
        Vantor::UI::WidgetFactory::CreateScreenCanvas("StartFailureCanvas", PlaySceneBuilder::StartFailureSortingOrder);
    Vantor::UI::UIConfirmPanelBuilder::Options noticeOptions;
    noticeOptions.name = "StartFailedNotice";
    // One button is enough, since the only outcome of this notice is quitting the game.
    noticeOptions.withCancel = false;
    // The panel must be assigned before the start can fail; with an empty handle PlaySceneMain can
    // only log the failure.
    main->startFailedNotice = Vantor::UI::UIConfirmPanelBuilder::Build(noticeCanvas, noticeOptions);
}

} // namespace

int PlaySceneBuilder::Register(Options options) {
    // The world layout and the object builders are registered ahead of the scene, because
    // BuildScene instantiates the world by its key.
    WorldLayoutBuilder::Register();
    WorldObjectBuilders::Register();
    return engine::SceneManager::Register(std::string(AppDefines::SCENE_PLAY),
                                          [options](engine::Scene&) { BuildScene(options); });
}
