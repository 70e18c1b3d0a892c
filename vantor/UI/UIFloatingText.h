#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/sprite/Color.h"
#include "engine/ui/TextMesh.h"
#include "vantor/UI/UIFloatingBase.h"

#include <functional>
#include <optional>
#include <string>

namespace Vantor::UI {

// A text shown at a world position for `floatingTime` seconds, then hidden and optionally given back to the object
// pool named as its object. An option recolours and rescales the text; without one it has its starting look.
class UIFloatingText : public UIFloatingBase {
public:
    struct TextOption {
        float scale = 1.0f; // a factor of the starting character size
        engine::Color color = engine::Color::White();
    };

    engine::Handle<engine::TextMesh> floatingText;
    // Takes the text's starting colour and character size.
    void Awake() override;

    void Show(engine::Vector3 position, const std::string& text, std::optional<TextOption> option,
              engine::Transform* trCamera, std::function<void()> cbFinish);
    engine::Color OriginColor() const { return _originColor; }
    float OriginTextSize() const { return _originTextSize; }

private:
    engine::Color _originColor = engine::Color::White();
    float _originTextSize = 1.0f;
};

} // namespace Vantor::UI
