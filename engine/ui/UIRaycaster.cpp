#include "engine/ui/UIRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

std::vector<UIRaycaster::Hit> UIRaycaster::RaycastAll(Vector2 screenPoint) {
    std::vector<Hit> hits;
    // The hit tests below change no structure, so the kept lists stay valid while they are walked.
    const auto& canvases = Canvas::RootCanvasesInDrawOrderCached();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        if (canvas->renderMode() == Canvas::RenderMode::WorldSpace && !canvas->EffectiveCamera())
            continue;
        const auto& graphics = canvas->GraphicsInDrawOrderCached();
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            Graphic* graphic = *g;
            // The rectangle first: it rules out nearly every graphic, and the group and mask checks walk the
            // parents.
            if (!graphic->raycastTarget() || !graphic->IsAlive() || !graphic->Raycast(screenPoint))
                continue;
            const GameObject& object = graphic->gameObject();
            if (!CanvasGroup::BlocksRaycasts(object) || !RectMask2D::PassesMasks(object, screenPoint))
                continue;
            hits.push_back(Hit{graphic, &graphic->gameObject(), canvas});
        }
    }
    return hits;
}

GameObject* UIRaycaster::RaycastTop(Vector2 screenPoint) {
    auto hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

bool UIRaycaster::IsOverUI(Vector2 screenPoint) {
    return RaycastTop(screenPoint) != nullptr;
}

} // namespace engine
