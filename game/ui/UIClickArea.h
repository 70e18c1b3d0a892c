#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/ui/IPointerClickHandler.h"

#include <functional>
#include <memory>

// A bare tap target: a click plays its sound, then raises the event wired by the builder, then calls the callback
// set by code, in that order.
class UIClickArea : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Event<> clickEvent;
    // Optional.
    std::shared_ptr<engine::AudioClip> sfxToggle;

    // Replaces the code callback.
    void SetClickCallback(std::function<void()> cbClick) { _cbClick = std::move(cbClick); }

    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    std::function<void()> _cbClick;
};
