#pragma once

#include <string>

namespace engine {

// A component that takes the events of the animator on its own object. An event names a function and carries one
// text parameter (empty when the event gives none). Returns whether the function is one the sink knows; an event that
// no sink on the object knows is logged by the animator.
class IAnimationEventSink {
public:
    virtual ~IAnimationEventSink() = default;
    virtual bool ReceiveAnimationEvent(const std::string& functionName, const std::string& parameter) = 0;
};

} // namespace engine
