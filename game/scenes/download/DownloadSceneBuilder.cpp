/*
 * Puts the download scene together in code and registers it with the scene manager under its name.
 * Registering hands over a builder that calls BuildScene, which creates the services first, then
 * the canvas with its panel and confirmation, and finally the two controllers. The widgets are
 * linked through public fields, while the controllers get no links and find the other objects
 * through their Instance functions at run time.
 */
#include "game/scenes/download/DownloadSceneBuilder.h"

#include "game/scenes/RunObjects.h"
#include "game/scenes/download/DownloadManager.h"
#include "game/scenes/download/DownloadSceneMain.h"
#include "game/scenes/download/ui/DownloadUIManager.h"
#include "game/scenes/download/ui/UIDownloadPanel.h"
#include "game/tables/AppDefines.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SpawnBatch.h"
#include "engine/ui/Image.h"
#include "vantor/Input/InputController.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/Sound/MusicBoxBuilder.h"
#include "vantor/UI/UIConfirmPanelBuilder.h"
#include "vantor/UI/UIGuage.h"
#include "vantor/UI/WidgetFactory.h"
#include "vantor/Utility/AssetDownloader.h"

#include <string>

namespace {

using Vantor::UI::WidgetFactory;

constexpr engine::Color kSky{0.80f, 0.90f, 0.96f, 1.0f};
constexpr engine::Color kInk{0.22f, 0.18f, 0.16f, 1.0f};
constexpr engine::Color kTrack{0.88f, 0.86f, 0.82f, 1.0f};
constexpr engine::Color kFill{0.36f, 0.66f, 0.42f, 1.0f};
// The gauge's centre lies 120 units from that of the state line, and their half heights add up to
// 50 + 35 = 85, which leaves a gap of 35 between them.
constexpr engine::Vector2 kGaugeSize{860.0f, 70.0f};

// Builds the panel under the canvas and returns its component, with the state text and the gauge
// already linked, for BuildScene to pass to DownloadUIManager.
UIDownloadPanel* BuildDownloadPanel(engine::GameObject* canvas) {
    UIDownloadPanel* panel = nullptr;
    engine::GameObject* root = nullptr;
    {
        // The panel's and the gauge's fields are all filled within this scope; a new link belongs
        // in here too, before the batch ends.
        engine::SpawnBatch batch;
        root = WidgetFactory::CreateStretched("UIDownloadPanel", canvas);
        panel = root->AddComponent<UIDownloadPanel>();
        engine::GameObject* title = WidgetFactory::CreateCentred("Title", root, {960.0f, 200.0f}, {0.0f, 620.0f});
        WidgetFactory::AddText(*title, 110, engine::TextAnchor::MiddleCenter, kInk)
            ->SetText(Vantor::Localization::LocalizationData(Vantor::Localization::LocalizationTable::UI, "App/Title")
                          .GetLocalizedString());
        engine::GameObject* state = WidgetFactory::CreateCentred("State", root, {960.0f, 100.0f}, {0.0f, -560.0f});
        panel->txtState = WidgetFactory::AddText(*state, 46, engine::TextAnchor::MiddleCenter, kInk);

        engine::GameObject* gaugeObject = WidgetFactory::CreateCentred("Progress", root, kGaugeSize, {0.0f, -680.0f});
        WidgetFactory::AddImage(*gaugeObject, kTrack);
        auto* gauge = gaugeObject->AddComponent<Vantor::UI::UIGuage>();
        // The fill stretches over the whole track, so a full gauge covers it. Being filled
        // horizontally, it can show a part of its width: at one half, 430 of the 860 units.
        engine::GameObject* fillObject = WidgetFactory::CreateStretched("Fill", gaugeObject);
        engine::Image* fill = WidgetFactory::AddImage(*fillObject, kFill);
        fill->SetType(engine::Image::Type::Filled);
        fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
        gauge->imgGuage = fill;
        engine::GameObject* label = WidgetFactory::CreateStretched("Label", gaugeObject);
        gauge->uiText = WidgetFactory::AddText(*label, 40, engine::TextAnchor::MiddleCenter, kInk);
        panel->downloadProgress = gauge;
    }
    // The panel starts hidden; DownloadManager asks DownloadUIManager to open it on entering
    // BeginLoading.
    root->SetActive(false);
    return panel;
}

void BuildScene() {
    RunObjects::Build();
    // The game's music comes in the very bundles this scene downloads, so its music box holds none: loading a track
    // here would fetch its bundle outside the download and its progress.
    Vantor::Sound::MusicBoxBuilder::Build({});
    {
        engine::SpawnBatch batch;
        engine::GameObject::Create("InputController")->AddComponent<InputController>();
    }
    engine::GameObject::Create("AssetDownloader")->AddComponent<Vantor::Utility::AssetDownloader>();

    // The canvas gets its children in the order sky, panel, confirmation, so that the panel can
    // lie over the sky and a question over the panel.
    engine::GameObject* canvas =
        WidgetFactory::CreateScreenCanvas("DownloadCanvas", DownloadSceneBuilder::CanvasSortingOrder);
    WidgetFactory::AddImage(*WidgetFactory::CreateStretched("Sky", canvas), kSky);
    UIDownloadPanel* panel = BuildDownloadPanel(canvas);
    Vantor::UI::UIConfirmPanelBuilder::Options confirmOptions;
    confirmOptions.name = "Confirm";
    auto* confirm = Vantor::UI::UIConfirmPanelBuilder::Build(canvas, confirmOptions);
    {
        engine::SpawnBatch batch;
        // The interface manager needs both links to show anything, so they are set in the same
        // batch that creates it.
        auto* ui = engine::GameObject::Create("DownloadUIManager", canvas)->AddComponent<DownloadUIManager>();
        ui->download = panel;
        ui->confirm = confirm;
    }
    // The controllers come last because their work reaches for the music box, the downloader and
    // the interface manager made above.
    engine::GameObject::Create("DownloadManager")->AddComponent<DownloadManager>();
    engine::GameObject::Create("DownloadSceneMain")->AddComponent<DownloadSceneMain>();
}

} // namespace

int DownloadSceneBuilder::Register(int buildIndex) {
    engine::SceneManager::Builder builder = [](engine::Scene&) { BuildScene(); };
    // Zero is a valid index, so only a negative one, such as the default -1, leaves the choice to
    // the scene manager.
    if (buildIndex >= 0)
        return engine::SceneManager::Register(std::string(AppDefines::SCENE_DOWNLOAD), buildIndex, std::move(builder));
    return engine::SceneManager::Register(std::string(AppDefines::SCENE_DOWNLOAD), std::move(builder));
}
