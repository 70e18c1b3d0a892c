#pragma once

#include "vantor/Animation/IAnimationEventReceiver.h"

#include "engine/animation/IAnimationEventSink.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <memory>
#include <string>

namespace Vantor::Animation {

// Sits on the object that carries the animator and hands its animation events to a receiver: the events whose
// function is "OnAnimationEvent", "OnAnimationEffectSetEvent", "OnAnimationEffectEvent" or "OnAnimationSoundEvent"
// call the receiver's operation of that name with the event's parameter. At creation the receiver is the first
// component implementing IAnimationEventReceiver on `goReceiver`, or on this object when `goReceiver` is unset.
class AnimationEventListener : public engine::Component, public engine::IAnimationEventSink {
public:
    engine::Handle<engine::GameObject> goReceiver;

    void Awake() override;

    void SetReceiver(IAnimationEventReceiver* receiver);
    // None once a receiver that is a scene object has been destroyed.
    IAnimationEventReceiver* Receiver() const;

    void OnAnimationEvent(const std::string& name);
    void OnAnimationEffectSetEvent(const std::string& name);
    void OnAnimationEffectEvent(const std::string& name);
    void OnAnimationSoundEvent(const std::string& name);

    bool ReceiveAnimationEvent(const std::string& functionName, const std::string& parameter) override;

private:
    static IAnimationEventReceiver* FindReceiver(const engine::GameObject& object);

    IAnimationEventReceiver* _receiver = nullptr;
    // Set when the receiver is a scene object, so that its destruction is noticed.
    std::shared_ptr<engine::ObjectLife> _receiverLife;
};

} // namespace Vantor::Animation
