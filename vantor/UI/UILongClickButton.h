#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Image.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Vantor::UI {

// A hold-to-confirm button: while held a fill grows; once the hold outlasts `requireHoldTime` it raises
// `onLongClick` and needs a new press. The press can vibrate the device and plays a sound.
class UILongClickButton : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler {
public:
    static constexpr std::string_view TypeName = "Vantor.UI.UILongClickButton";

    float requireHoldTime = 1.0f;
    engine::Handle<engine::Image> imgFill;
    bool useVibration = false;
    // Waits and vibrations in milliseconds, alternating, starting with a wait.
    std::vector<std::int64_t> pattern{0,   300, 400, 300, 350, 300, 300, 300, 250, 300, 200, 300, 150,
                                      300, 100, 300, 50,  300, 50,  250, 50,  250, 50,  250, 50,  250};
    bool repeat = false;
    std::shared_ptr<engine::AudioClip> sfxClick;
    engine::Event<> onLongClick;
    engine::Event<> onStartClick;

    void Update() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void Reset();

    bool IsPointerDown() const { return _pointerDown; }
    float PointerDownTimer() const { return _pointerDownTimer; }

private:
    void SetFill(float fill);

    bool _pointerDown = false;
    float _pointerDownTimer = 0.0f;
};

} // namespace Vantor::UI
