#pragma once

#include "game/objects/TransformObject.h"
#include "game/objects/behavior/CharacterBehavior.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Task.h"

#include <any>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// A behaviour a character runs: begun with its owner and an end callback, it runs the steps of its own Flow
// enumeration in order, each one frame after it is asked for and only while the behaviour is live, and ends once
// with a result code. After the last step it ends with Success; a step may end it early with a failure.
class BehaviorHandler : public engine::Component {
public:
    static constexpr std::string_view TypeName = "BehaviorHandler";
    // The result code (a CharacterBehavior::Result) and the behaviour's result record, or an empty value.
    using EndCallback = std::function<void(std::int32_t resultCode, const std::any& resultParams)>;
    using Step = std::function<void()>;

    std::int32_t HandleID() const { return _handleID; }
    bool IsOnLive() const { return _isOnLive; }
    TransformObject* BaseOwner() const { return _owner.Get(); }

    // Sets HandleID to the class's HANDLE_ID.
    virtual void InitializeHandleID() = 0;
    // Calls InitializeHandleID; a concrete behaviour then fills `flows` in Flow order.
    virtual void Initialize();
    // Keeps owner and callback and goes live; a concrete behaviour then resets its run and asks for its first step.
    virtual void Begin(TransformObject* owner, EndCallback cbEnd);
    // Stops the behaviour's pending steps and waits; a concrete behaviour then ends with StopedByCommand.
    virtual void Stop();
    // No longer live, then the end callback.
    virtual void End(std::int32_t resultCode, std::any resultParams = {});
    void End(CharacterBehavior::Result result, std::any resultParams = {}) {
        End(static_cast<std::int32_t>(result), std::move(resultParams));
    }

    std::int32_t CurrentFlowValue() const { return _currentFlow; }
    int FlowCount() const { return static_cast<int>(flows.size()); }

protected:
    // One frame later, while still live, `flow` becomes the current step and runs; nothing while not live.
    void SetFlow(std::int32_t flow);
    template <class Flow> void SetFlow(Flow flow) { SetFlow(static_cast<std::int32_t>(flow)); }
    // The next step, or, after the last, End(Success) at once. Ignored while not live, so a late move or wait
    // callback of an ended run never ends the behaviour a second time.
    void NextFlow();
    template <class Flow> Flow CurrentFlow() const { return static_cast<Flow>(_currentFlow); }
    // The record handed to the end callback on Success; none by default.
    virtual std::any SuccessParams() const { return {}; }
    // Wraps a callback of a move, wait or other object so that it runs only while the run that made it is live.
    Step WhileLive(Step step);

    // One step per Flow value, in order; value 0 (None) is an empty step.
    std::vector<Step> flows;
    std::int32_t _currentFlow = 0;
    std::int32_t _handleID = 0;
    engine::Handle<TransformObject> _owner;
    EndCallback _cbEnd;

private:
    engine::Routine SetFlowRoutine(std::int32_t flow, unsigned run);

    bool _isOnLive = false;
    // Counts runs, so that a callback of an earlier run is told from one of the run that is live now.
    unsigned _run = 0;
};
