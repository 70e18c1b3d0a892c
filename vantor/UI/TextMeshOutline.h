#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector3.h"
#include "engine/sprite/Color.h"
#include "engine/ui/TextMesh.h"

#include <cstdint>
#include <vector>

namespace Vantor::UI {

// An outline for a world text made of 4 or 8 copies of it in the outline colour, each offset by a few screen
// pixels through the main camera. World texts carry their own sorting layer, so the copies take the text's layer
// and sit one sorting order below it, under the text.
class TextMeshOutline : public engine::Component {
public:
    enum class Layer : std::int32_t { OutlineLayer_4 = 0, OutlineLayer_8 = 1 };

    struct Child {
        engine::Handle<engine::GameObject> transform;
        engine::Handle<engine::TextMesh> textMesh;
    };

    Layer layer = Layer::OutlineLayer_4;
    float pixelSize = 1.0f;
    engine::Color outlineColor = engine::Color::Black();
    bool resolutionDependant = false;
    int doubleResolution = 1024;

    void Start() override;
    void LateUpdate() override;

    // The screen offset of copy i (by i modulo 8), with its depth.
    static engine::Vector3 GetOffset(int i);
    // Destroys the copies, then this component.
    void Dead();

    const std::vector<Child>& Children() const { return _children; }
    bool IsDead() const { return _isDead; }

private:
    engine::Handle<engine::TextMesh> _textMesh;
    bool _isDead = false;
    std::vector<Child> _children;
};

} // namespace Vantor::UI
