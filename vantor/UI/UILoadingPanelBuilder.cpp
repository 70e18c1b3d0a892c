/*
 * Builds the loading panel hidden: root, optional animation, panel component, then a full-size
 * background and a day label whose handles the panel's Open uses. The root is deactivated only
 * after the batch ends, and UIPanel::Open activates it again.
 */
#include "vantor/UI/UILoadingPanelBuilder.h"

#include "engine/core/SpawnBatch.h"
#include "engine/ui/RectTransform.h"
#include "vantor/UI/PanelAnimation.h"
#include "vantor/UI/WidgetFactory.h"

namespace {

constexpr engine::Color kBackground{0.96f, 0.90f, 0.84f, 1.0f};
constexpr engine::Color kDays{0.22f, 0.18f, 0.16f, 1.0f};
constexpr float kDaysHeight = 100.0f;
constexpr float kDaysBottom = 160.0f;
constexpr int kDaysFont = 48;

} // namespace

UILoadingPanel* UILoadingPanelBuilder::Build(engine::GameObject* parent, const Options& options) {
    using Vantor::UI::WidgetFactory;
    UILoadingPanel* panel = nullptr;
    engine::GameObject* root = nullptr;
    {
        engine::SpawnBatch batch;
        root = WidgetFactory::CreateStretched(options.name, parent);
        // Attached before the panel component, whose Awake looks for an Animator on the same
        // object.
        if (options.animated)
            Vantor::UI::PanelAnimation::Attach(*root);
        panel = root->AddComponent<UILoadingPanel>();

        engine::GameObject* background = WidgetFactory::CreateStretched("Background", root);
        panel->imgBackground = WidgetFactory::AddImage(*background, kBackground);
        panel->backgroundSprites = options.backgroundSprites;
        // A starting picture; Open replaces it with a random one from the same list.
        if (!options.backgroundSprites.empty())
            panel->imgBackground->SetSprite(options.backgroundSprites.front());

        engine::GameObject* days = WidgetFactory::CreateWidget("Days", root);
        auto& rect = engine::RectTransform::Ensure(*days);
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        rect.SetPivot({0.5f, 0.5f});
        // Stretched along the bottom edge, 60 units in from either side.
        rect.SetSizeDelta({-120.0f, kDaysHeight});
        // The pivot is the centre, so a height of 100 spans 110 to 210 above the bottom edge.
        rect.SetAnchoredPosition({0.0f, kDaysBottom});
        panel->txtDays = WidgetFactory::AddText(*days, kDaysFont, engine::TextAnchor::MiddleCenter, kDays);
        panel->localDays = options.localDays;
    }
    root->SetActive(false);
    return panel;
}
