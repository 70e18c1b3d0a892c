/*
 * Drives an animator from authored states, either by playing a clip or by setting parameters, and
 * follows a playing state with callbacks. Parameters are addressed by hash, so Initialize must
 * have run on a state before SetAnimations uses it. The routine keeps a handle to the animator and
 * looks at it again after each wait.
 */
#include "vantor/Animation/AnimatorController.h"

#include "engine/log/Log.h"
#include "engine/routine/Waits.h"

#include <algorithm>
#include <cctype>

namespace Vantor::Animation {

bool AnimatorController::State::IsEmpty() const {
    return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

void AnimatorController::Initialize(engine::Animator* /*animator*/, State& state) {
    // A parameter without a name keeps the hash it already has.
    for (auto& parameter : state.parameters)
        if (!parameter.name.empty())
            parameter.hash = engine::Animator::StringToHash(parameter.name);
}

void AnimatorController::PlayAnimation(engine::Animator* animator, const State& state) {
    if (!animator)
        return;
    if (state.layerName.empty()) {
        engine::Log::Info("AnimatorController::PlayAnimation - state.name: " + state.name);
        animator->Play(state.name);
        return;
    }
    // A negative index means that the animator has no such layer; nothing is played then.
    int layer = animator->GetLayerIndex(state.layerName);
    if (layer < 0) {
        engine::Log::Error("AnimatorController::PlayAnimation - Can't find layer: " + state.layerName);
        return;
    }
    animator->Play(state.name, layer);
}

void AnimatorController::SetAnimations(engine::Animator* animator, const State& state, bool play) {
    for (const auto& parameter : state.parameters)
        SetAnimation(animator, parameter, play);
}

void AnimatorController::SetAnimation(engine::Animator* animator, Parameter parameter, bool play) {
    if (!animator)
        return;
    switch (parameter.type) {
    case ParameterType::Bool:
        // Playing a bool authored as false sets false; stopping sets false in either case.
        parameter.boolValue = play && parameter.boolValue;
        // The type of the last argument picks the overload: bool, int and float each reach their
        // own setter, so a converted value would set another kind of parameter.
        SetAnimation(animator, parameter.hash, parameter.boolValue);
        break;
    case ParameterType::Int:
        if (!play)
            parameter.intValue = 0;
        SetAnimation(animator, parameter.hash, parameter.intValue);
        break;
    case ParameterType::Float:
        if (!play)
            parameter.floatValue = 0.0f;
        SetAnimation(animator, parameter.hash, parameter.floatValue);
        break;
    case ParameterType::Trigger:
        // A trigger has no value to set back, so stopping skips it.
        if (play)
            SetAnimation(animator, parameter.hash);
        break;
    }
}

void AnimatorController::SetAnimation(engine::Animator* animator, int hash, float value) {
    if (animator)
        animator->SetFloat(hash, value);
}

void AnimatorController::SetAnimation(engine::Animator* animator, int hash, int value) {
    if (animator)
        animator->SetInteger(hash, value);
}

void AnimatorController::SetAnimation(engine::Animator* animator, int hash, bool value) {
    if (animator)
        animator->SetBool(hash, value);
}

void AnimatorController::SetAnimation(engine::Animator* animator, int hash) {
    if (animator)
        animator->SetTrigger(hash);
}

// The arguments are taken by value because the routine lives on across frames, when references to
// the caller's strings and callbacks could be gone.
engine::Routine AnimatorController::CheckAnimationState(engine::Handle<engine::Animator> animator,
                                                        std::string layerName, std::string stateName,
                                                        std::function<void()> cbStart,
                                                        std::function<void(float)> cbProgress,
                                                        std::function<void()> cbFinish) {
    // Checked before the animator, so an empty name finishes even without one.
    if (stateName.empty()) {
        if (cbFinish)
            cbFinish();
        co_return;
    }
    if (!animator)
        co_return;
    int layer = 0;
    if (!layerName.empty()) {
        layer = animator->GetLayerIndex(layerName);
        if (layer < 0) {
            engine::Log::Error("AnimatorController::CheckAnimationState - Can't find layer:" + layerName);
            co_return;
        }
    }
    // Waits without a time limit: if the state is never entered, the routine goes on until the
    // animator is gone.
    while (!animator->GetCurrentAnimatorStateInfo(layer).IsName(stateName)) {
        engine::NextFrame frame;
        co_await frame;
        if (!animator)
            co_return;
    }
    if (cbStart)
        cbStart();
    while (true) {
        // Looked at on every pass, since the animator can go away during the wait or inside a
        // callback.
        if (!animator)
            co_return;
        float normalizedTime = animator->GetCurrentAnimatorStateInfo(layer).normalizedTime;
        // Times of 0.0, 0.4, 0.8 and 1.2 on successive frames give three progress calls and then
        // the finish; 1.2 itself is not reported. A state first seen at 1 or later gets the start
        // and finish calls in the same frame, with no progress.
        if (normalizedTime >= 1.0f) {
            if (cbFinish)
                cbFinish();
            co_return;
        }
        if (cbProgress)
            cbProgress(normalizedTime);
        engine::NextFrame frame;
        co_await frame;
    }
}

} // namespace Vantor::Animation
