#pragma once

#include <string>

namespace Vantor::Animation {

// What staff, visitors and animals do with the events placed in their animations; each takes the event's name.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& name) = 0;
    virtual void OnAnimationEffectSetEvent(const std::string& name) = 0;
    virtual void OnAnimationEffectEvent(const std::string& name) = 0;
    virtual void OnAnimationSoundEvent(const std::string& name) = 0;
};

} // namespace Vantor::Animation
