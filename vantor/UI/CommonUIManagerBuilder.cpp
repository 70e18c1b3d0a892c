/*
 * Assembles the manager's canvas in code: the loading panel first, then the waiting layer with its
 * spinner, then the manager component that receives handles to both. The objects are created
 * inside a spawn batch, and the waiting layer is switched off after the batch has closed.
 */
#include "vantor/UI/CommonUIManagerBuilder.h"

#include "engine/core/SpawnBatch.h"
#include "vantor/UI/WidgetFactory.h"

namespace {

constexpr engine::Color kWaitingBackdrop{0.0f, 0.0f, 0.0f, 0.4f};
constexpr engine::Vector2 kSpinnerSize{160.0f, 160.0f};

} // namespace

CommonUIManager* CommonUIManagerBuilder::Build(const Options& options) {
    using Vantor::UI::WidgetFactory;
    CommonUIManager* manager = nullptr;
    engine::GameObject* waiting = nullptr;
    {
        engine::SpawnBatch batch;
        engine::GameObject* root = WidgetFactory::CreateScreenCanvas("CommonUIManager", options.sortingOrder);
        UILoadingPanel* loading = UILoadingPanelBuilder::Build(root, options.loading);

        waiting = WidgetFactory::CreateStretched("Waiting", root);
        WidgetFactory::AddImage(*waiting, kWaitingBackdrop);
        engine::GameObject* spinner = WidgetFactory::CreateCentred("Spinner", waiting, kSpinnerSize);
        WidgetFactory::AddImage(*spinner, engine::Color::White(), options.spinnerSprite);

        // The manager sits on the canvas root, so a duplicate that destroys its own object takes
        // the panel and the indicator with it.
        manager = root->AddComponent<CommonUIManager>();
        manager->goWaiting = waiting;
        manager->loading = loading;
    }
    waiting->SetActive(false);
    return manager;
}
