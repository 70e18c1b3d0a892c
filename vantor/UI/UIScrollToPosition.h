#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Vantor::UI {

// Scrolls a scroll view so that a given element comes under a mask (a frame inside the view).
class UIScrollToPosition : public engine::Component {
public:
    engine::Handle<engine::ScrollRect> scroll;
    engine::Handle<engine::RectTransform> trMask;
    engine::Handle<engine::RectTransform> trRect;

    // Remembers the view's rectangle and gives the content the size of trRect.
    void Awake() override;

    // The world position of a rectangle's centre.
    static engine::Vector3 GetWidgetWorldPoint(const engine::RectTransform& target);
    // A world point in the target's local space.
    static engine::Vector3 GetWorldPointInWidget(const engine::RectTransform& target, engine::Vector3 worldPoint);
    void UpdateScrollPosition(const engine::RectTransform& trTarget);

private:
    engine::Handle<engine::RectTransform> _trScroll;
};

} // namespace Vantor::UI
