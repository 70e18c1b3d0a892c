#pragma once

namespace engine {

// What the frame loop needs of a state machine: its per-frame update, called right after its owner's Update.
class StateMachineBase {
public:
    virtual ~StateMachineBase() = default;
    virtual void UpdateMachine() = 0;
};

} // namespace engine
