#pragma once

#include "game/objects/behavior/BehaviorHandler.h"

#include <cstdint>

// The frame of the staff's one-step work behaviours: begun, the work step runs one frame later and ends the
// behaviour with Success (or a failure), and a stop ends it as stopped by command.
class StaffWorkBehavior : public BehaviorHandler {
public:
    enum class Flow : std::int32_t {
        None = 0,
        Work = 1,
    };

    void Initialize() override;
    void Begin(TransformObject* owner, EndCallback cbEnd) override;
    void Stop() override;

protected:
    // Takes the owner as the type the behaviour works with, before the work step is asked for.
    virtual void SetOwner(TransformObject*) {}
    virtual void Work() = 0;
};
