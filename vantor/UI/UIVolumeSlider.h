#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace Vantor::UI {

// A volume slider (0 to 1) whose two filled images show the part set and the part left.
class UIVolumeSlider : public engine::Component {
public:
    engine::Handle<engine::Slider> slider;
    engine::Handle<engine::Image> imgVolumeOn;
    engine::Handle<engine::Image> imgVolumeOff;
    engine::Event<float> onValueChanged;

    // Listens to the slider's changes.
    void Awake() override;
    void OnDestroy() override;

    void OnValueChanged(float value);
    // Sets the slider and the fills; a value other than the slider's also raises onValueChanged.
    void Reload(float volume);

private:
    engine::Handle<engine::Slider> _listened;
    engine::EventToken _token = 0;
};

} // namespace Vantor::UI
