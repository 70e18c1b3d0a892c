/*
 * Sequences the steps of a behaviour from Begin to End. SetFlow defers a step by one frame,
 * NextFlow advances or finishes, and both the live flag and the run counter keep leftovers of an
 * earlier run from acting on the present one.
 */
#include "game/objects/behavior/BehaviorHandler.h"

#include "game/objects/TransformObject.h"

#include "engine/routine/Waits.h"

#include <utility>

void BehaviorHandler::Initialize() {
    InitializeHandleID();
}

void BehaviorHandler::Begin(TransformObject* owner, EndCallback cbEnd) {
    _owner = engine::Handle<TransformObject>(owner);
    _cbEnd = std::move(cbEnd);
    _isOnLive = true;
    ++_run;
}

void BehaviorHandler::Stop() {
    StopAllRoutines();
}

void BehaviorHandler::End(std::int32_t resultCode, std::any resultParams) {
    // Cleared before the callback, so that a Begin made inside it leaves the behaviour live.
    _isOnLive = false;
    // A copy: the callback may begin this behaviour again with another callback.
    EndCallback cbEnd = _cbEnd;
    if (cbEnd)
        cbEnd(resultCode, resultParams);
}

void BehaviorHandler::SetFlow(std::int32_t flow) {
    if (!_isOnLive)
        return;
    StartRoutine(SetFlowRoutine(flow, _run));
}

engine::Routine BehaviorHandler::SetFlowRoutine(std::int32_t flow, unsigned run) {
    engine::NextFrame nextFrame;
    co_await nextFrame;
    // The live flag alone is not enough: if the behaviour ended and began again during the frame,
    // it is live, but run no longer equals _run.
    if (!_isOnLive || run != _run)
        co_return;
    _currentFlow = flow;
    if (flow >= 0 && flow < static_cast<std::int32_t>(flows.size()) && flows[static_cast<std::size_t>(flow)]) {
        Step step = flows[static_cast<std::size_t>(flow)];
        step();
    }
}

void BehaviorHandler::NextFlow() {
    if (!_isOnLive)
        return;
    // With four entries, step 2 leads to step 3, while 3 + 1 is not below 4 and ends the run.
    if (_currentFlow + 1 < static_cast<std::int32_t>(flows.size()))
        SetFlow(_currentFlow + 1);
    else
        End(static_cast<std::int32_t>(CharacterBehavior::Result::Success), SuccessParams());
}

BehaviorHandler::Step BehaviorHandler::WhileLive(Step step) {
    engine::Handle<BehaviorHandler> self(this);
    const unsigned run = _run;
    return [self, run, step = std::move(step)] {
        BehaviorHandler* handler = self.Get();
        if (handler == nullptr || !handler->_isOnLive || handler->_run != run || !step)
            return;
        step();
    };
}
