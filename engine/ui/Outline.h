#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/sprite/Color.h"

namespace engine {

// An outline around the graphic on the same object: the window draws the graphic again in `effectColor`, shifted
// by `effectDistance` (canvas units) in the four diagonal directions, under the graphic itself.
class Outline : public Component {
public:
    Color effectColor() const { return _effectColor; }
    void SetEffectColor(Color color) { _effectColor = color; }
    Vector2 effectDistance() const { return _effectDistance; }
    void SetEffectDistance(Vector2 distance) { _effectDistance = distance; }
    // The outline's alpha is multiplied by the graphic's own.
    bool useGraphicAlpha() const { return _useGraphicAlpha; }
    void SetUseGraphicAlpha(bool use) { _useGraphicAlpha = use; }

private:
    Color _effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 _effectDistance{1.0f, -1.0f};
    bool _useGraphicAlpha = true;
};

} // namespace engine
