#pragma once

#include "engine/camera/Rect.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace Vantor::UI {

// Fits interface rectangles to the screen's safe area, when the object starts and whenever its own rectangle
// changes size (checked after every frame's updates).
class CanvasSafeArea : public engine::Component {
public:
    engine::Handle<engine::Canvas> canvas;
    std::vector<engine::Handle<engine::RectTransform>> safeAreaRects;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    void Refresh();
    void ApplySafeArea(engine::Rect area);
    engine::Rect LastRect() const { return _lastRect; }

private:
    engine::Vector2 OwnSize() const;

    engine::Rect _lastRect{};
    engine::Vector2 _lastSize{};
};

} // namespace Vantor::UI
