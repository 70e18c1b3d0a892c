#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector3.h"
#include "engine/events/Event.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

#include <memory>

namespace Vantor::UI {

// Beside a button: every click punches the object's scale and plays a sound. A click during a punch starts it again
// from the starting scale instead of stacking.
class UIClickReaction : public engine::Component {
public:
    float transformReactionTime = 0.5f;
    engine::Vector3 reactionScale{0.1f, 0.1f, 0.1f};
    std::shared_ptr<engine::AudioClip> clickSound;

    // Remembers the button and the starting scale and listens to the button's click.
    void Awake() override;
    void OnDestroy() override;

    void OnClick();

    engine::Vector3 DefaultScale() const { return _defaultScale; }
    bool IsReacting() const { return _transformTweener.IsActive(); }

private:
    engine::Handle<engine::Button> _button;
    engine::EventToken _clickToken = 0;
    engine::Vector3 _defaultScale{1.0f, 1.0f, 1.0f};
    engine::Tween _transformTweener;
};

} // namespace Vantor::UI
