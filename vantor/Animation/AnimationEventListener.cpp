/*
 * Passes animation events, which arrive as a function name and a parameter, on to a receiver
 * object. Awake picks the receiver and SetReceiver can replace it later; each event then asks
 * Receiver() for it anew, so one destroyed in the meantime is not called. An event without a
 * receiver is logged as an error and dropped.
 */
#include "vantor/Animation/AnimationEventListener.h"

#include "engine/log/Log.h"

namespace Vantor::Animation {

// Takes the first live component, in the object's order, that also implements the interface; null
// when there is none, which SetReceiver accepts.
IAnimationEventReceiver* AnimationEventListener::FindReceiver(const engine::GameObject& object) {
    for (const auto& component : object.Components())
        if (component->IsAlive())
            if (auto* receiver = dynamic_cast<IAnimationEventReceiver*>(component.get()))
                return receiver;
    return nullptr;
}

// Replaces a receiver set earlier. When `goReceiver` is set but holds no receiver, this object is
// not searched instead.
void AnimationEventListener::Awake() {
    // A receiver on another object is taken from that object; the event forwarding is the same either way.
    if (engine::GameObject* target = goReceiver.Get())
        SetReceiver(FindReceiver(*target));
    else
        SetReceiver(FindReceiver(gameObject()));
}

void AnimationEventListener::SetReceiver(IAnimationEventReceiver* receiver) {
    _receiver = receiver;
    // Cleared first, or a receiver that is no scene object would be judged by its predecessor's
    // life. Such a receiver is not tracked, so it must outlive its use here.
    _receiverLife.reset();
    if (auto* object = dynamic_cast<engine::Object*>(receiver))
        _receiverLife = object->Life();
}

IAnimationEventReceiver* AnimationEventListener::Receiver() const {
    // The shared life record outlasts the object and loses its `object` pointer on destruction, so
    // `_receiver` itself is not touched to find out.
    if (_receiverLife && !_receiverLife->object)
        return nullptr;
    return _receiver;
}

void AnimationEventListener::OnAnimationEvent(const std::string& name) {
    if (IAnimationEventReceiver* receiver = Receiver())
        receiver->OnAnimationEvent(name);
    else
        engine::Log::Error(gameObject().Name() + "::OnAnimationEvent - Can't find receiver");
}

void AnimationEventListener::OnAnimationEffectSetEvent(const std::string& name) {
    if (IAnimationEventReceiver* receiver = Receiver())
        receiver->OnAnimationEffectSetEvent(name);
    else
        engine::Log::Error(gameObject().Name() + "::OnAnimationEffectSetEvent - Can't find receiver");
}

void AnimationEventListener::OnAnimationEffectEvent(const std::string& name) {
    if (IAnimationEventReceiver* receiver = Receiver())
        receiver->OnAnimationEffectEvent(name);
    else
        engine::Log::Error(gameObject().Name() + "::OnAnimationEffectEvent - Can't find receiver");
}

void AnimationEventListener::OnAnimationSoundEvent(const std::string& name) {
    if (IAnimationEventReceiver* receiver = Receiver())
        receiver->OnAnimationSoundEvent(name);
    else
        engine::Log::Error(gameObject().Name() + "::OnAnimationSoundEvent - Can't find receiver");
}

// The result tells whether the function name is known, not whether a receiver got the event: a
// known name without a receiver logs an error and still returns true.
bool AnimationEventListener::ReceiveAnimationEvent(const std::string& functionName, const std::string& parameter) {
    if (functionName == "OnAnimationEvent")
        OnAnimationEvent(parameter);
    else if (functionName == "OnAnimationEffectSetEvent")
        OnAnimationEffectSetEvent(parameter);
    else if (functionName == "OnAnimationEffectEvent")
        OnAnimationEffectEvent(parameter);
    else if (functionName == "OnAnimationSoundEvent")
        OnAnimationSoundEvent(parameter);
    else
        return false;
    return true;
}

} // namespace Vantor::Animation
