/*
 * Measures the content of the fitter's own widget and writes the result to its RectTransform,
 * width before height, so a height that follows from the width is measured at the new width.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

void ContentSizeFitter::SetLayout() {
    RectTransform* rt = RectTransform::Of(gameObject());
    if (!rt)
        return;
    auto fit = [rt](FitMode mode, RectTransform::Axis axis) {
        // An unconstrained axis is left alone, keeping the size set elsewhere.
        if (mode == FitMode::Unconstrained)
            return;
        const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                                    : LayoutUtility::GetPreferredSize(*rt, axis);
        rt->SetSizeWithCurrentAnchors(axis, size);
    };
    fit(_horizontalFit, RectTransform::Axis::Horizontal);
    fit(_verticalFit, RectTransform::Axis::Vertical);
}

} // namespace engine
