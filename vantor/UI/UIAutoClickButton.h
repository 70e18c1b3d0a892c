#pragma once

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "vantor/UI/UIButtonColors.h"

#include <string_view>

namespace Vantor::UI {

// A button that clicks at the press and, while held, again after `initialDelayTime` and then every `autoInterval`.
class UIAutoClickButton : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler {
public:
    static constexpr std::string_view TypeName = "Vantor.UI.UIAutoClickButton";

    bool interactable = true;
    UIButtonColors colors;
    float initialDelayTime = 1.0f;
    float autoInterval = 0.25f;
    engine::Event<> onClick;

    bool Interactable() const { return interactable; }
    // Shows Normal or Disabled; switching off also drops a press in progress.
    void SetInteractable(bool value);
    UIButtonColors& Colors() { return colors; }

    void Reset();

    void Start() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    bool IsAutoState() const { return _isAutoState; }
    bool IsPointerDown() const { return _pointerDown; }
    float PointerDownTimer() const { return _pointerDownTimer; }

private:
    bool _isAutoState = false;
    bool _pointerDown = false;
    float _pointerDownTimer = 0.0f;
};

} // namespace Vantor::UI
