/*
 * Builds the canvas, the overlay and the fader inside one spawn batch and links them. The fader
 * sits on the canvas root, while the image and group it drives sit on the overlay child.
 */
#include "vantor/UI/FaderBuilder.h"

#include "engine/core/SpawnBatch.h"
#include "engine/ui/CanvasGroup.h"
#include "vantor/UI/WidgetFactory.h"

namespace Vantor::UI {

Fader* FaderBuilder::Build(engine::GameObject* parent, const Options& options) {
    engine::SpawnBatch batch;
    engine::GameObject* root = WidgetFactory::CreateScreenCanvas("Fader", options.sortingOrder, parent);
    engine::GameObject* overlay = WidgetFactory::CreateStretched("Overlay", root);
    auto* group = overlay->AddComponent<engine::CanvasGroup>();
    engine::Image* image = WidgetFactory::AddImage(*overlay, options.color);

    auto* fader = root->AddComponent<Fader>();
    fader->imgFade = image;
    fader->canvasGroup = group;
    // Starts the alpha at the uncovered value, read from the fader so that the two agree, with the
    // image disabled as after Hide.
    group->SetAlpha(fader->FADE_IN_VALUE);
    image->SetEnabled(false);
    return fader;
}

} // namespace Vantor::UI
