#pragma once

#include "engine/core/Component.h"
#include "engine/core/InstanceList.h"

namespace engine {

// Sizes its own widget to the minimum or preferred size of its content (the layout group on the same object, or
// its LayoutElement), per axis; the layout pass applies it.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return _horizontalFit; }
    void SetHorizontalFit(FitMode mode) { _horizontalFit = mode; }
    FitMode verticalFit() const { return _verticalFit; }
    void SetVerticalFit(FitMode mode) { _verticalFit = mode; }

    void SetLayout();

private:
    FitMode _horizontalFit = FitMode::Unconstrained;
    FitMode _verticalFit = FitMode::Unconstrained;
    InstanceList<ContentSizeFitter>::Member _instance{this};
};

} // namespace engine
