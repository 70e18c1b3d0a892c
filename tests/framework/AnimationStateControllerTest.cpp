/*
 * Tests AnimationStateController, which looks up a named AnimationState and plays or stops it on
 * the animator of its object. A state works in one of two ways: it sets a list of animator
 * parameters, or, with usePlayAnimation, it plays a clip on a layer. The fixture fills
 * animationStates with both kinds and some faulty entries, and the tests read the result back from
 * the animator. The last tests cover a missing or destroyed animator and reading states from JSON.
 */
#include "engine/EngineTestFixture.h"

#include "vantor/Animation/AnimationStateController.h"
#include "vantor/Animation/AnimatorController.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"
#include "engine/json/Json.h"

#include <string>
#include <vector>

using namespace Vantor::Animation;
using engine::Animator;

namespace {

using Type = AnimatorController::ParameterType;

// Holds one parameter of each type, so one state can show how each is set and cleared. Both layers
// name their default state, which gives the tests a known starting point.
const char* kStateController = R"({
  "parameters": [
    {"name": "Working", "type": "Bool"},
    {"name": "Level", "type": "Int"},
    {"name": "Blend", "type": "Float"},
    {"name": "Jump", "type": "Trigger"}
  ],
  "layers": [
    {"name": "Base Layer", "defaultState": "Idle",
     "states": [{"name": "Idle", "loop": true}, {"name": "Dance", "loop": true}]},
    {"name": "Upper", "defaultState": "Rest",
     "states": [{"name": "Rest", "loop": true}, {"name": "Wave", "duration": 0.5}]}
  ]
})";

// Builds a state that works through parameters. The clip name is not played, and "Work" is no
// state of the controller, but it must not be blank or the whole state is skipped.
AnimationState ParameterState(std::string name, std::string clipName) {
    AnimationState state;
    state.name = std::move(name);
    state.animState.name = std::move(clipName);
    // The values after the type are float, int, bool and hash. Each entry fills only the value of
    // its own type, and Jump has none because a trigger is just fired. The hash is left at 0 for
    // initialisation to fill in. Tests index this list, with Working at 0 and Jump at 3, so the
    // order matters.
    state.animState.parameters = {{"Working", Type::Bool, 0, 0, true, 0},
                                  {"Level", Type::Int, 0, 3, false, 0},
                                  {"Blend", Type::Float, 0.5f, 0, false, 0},
                                  {"Jump", Type::Trigger, 0, 0, false, 0}};
    return state;
}

AnimationState ClipState(std::string name, std::string layer, std::string clip) {
    AnimationState state;
    state.name = std::move(name);
    // Makes Play start the clip by name instead of setting parameters; the parameter list stays
    // empty.
    state.usePlayAnimation = true;
    state.animState.layerName = std::move(layer);
    state.animState.name = std::move(clip);
    return state;
}

class AnimationStateControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Keeps the batch open until the states are assigned, since the tests expect them to have
        // received their animator and parameter hashes without any further call.
        engine::SpawnBatch batch;
        object = engine::GameObject::Create("Florist");
        animator = object->AddComponent<Animator>();
        animator->SetController(engine::AnimatorControllerAsset::Parse(kStateController, "Test"));
        controller = object->AddComponent<AnimationStateController>();
        // Tests compare addresses of entries 0 and 1, so new states belong at the end. "Lost"
        // names a layer the controller does not have, and the clip name of "Blank" is only a space
        // and a tab.
        controller->animationStates = {
            ParameterState("Work", "Work"),
            ClipState("Dance", "", "Dance"),
            ClipState("Wave", "Upper", "Wave"),
            ClipState("Lost", "Missing", "Wave"),
            ParameterState("Blank", " \t"),
            ClipState("Dance", "", "Idle"), // a second state of the same name is never reached
        };
    }

    engine::GameObject* object = nullptr;
    Animator* animator = nullptr;
    AnimationStateController* controller = nullptr;
};

TEST_F(AnimationStateControllerTest, TakesTheAnimatorOfItsObjectAndHashesTheParameters) {
    // Nothing assigns this field by hand; the controller finds the animator on its own object and
    // hands it to its states.
    EXPECT_EQ(controller->animator.Get(), animator);
    for (const auto& state : controller->animationStates)
        EXPECT_EQ(state.animator(), animator) << state.name;
    const auto& parameters = controller->GetAnimationState("Work")->animState.parameters;
    EXPECT_EQ(parameters[0].hash, Animator::StringToHash("Working"));
    EXPECT_EQ(parameters[3].hash, Animator::StringToHash("Jump"));
}

TEST_F(AnimationStateControllerTest, AnUnknownNameWarnsOnPlayAndIsIgnoredByStop) {
    EXPECT_EQ(controller->Play("Sleep"), nullptr);
    EXPECT_TRUE(Logged("warning: Florist::Play: No animation state. state name:Sleep"));
    // Emptied so that the next check sees only what Stop logs.
    logLines.clear();
    controller->Stop("Sleep");
    EXPECT_TRUE(logLines.empty());
    EXPECT_FALSE(controller->IsExistAnimationState("Sleep"));
    EXPECT_TRUE(controller->IsExistAnimationState("Dance"));
    EXPECT_EQ(controller->GetAnimationState("Dance"), &controller->animationStates[1]) << "the first of the name";
}

TEST_F(AnimationStateControllerTest, StoppingAParameterStateClearsValuesButNotTriggers) {
    AnimationState* work = controller->Play("Work");
    // Play returns the address of the stored entry, not a copy, so the pointer holds only as long
    // as animationStates is not resized.
    ASSERT_EQ(work, &controller->animationStates[0]);
    EXPECT_TRUE(animator->GetBool("Working"));
    EXPECT_EQ(animator->GetInteger("Level"), 3);
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 0.5f);
    // A trigger reads as true while it is pending, and no frame runs here that could use it up.
    EXPECT_TRUE(animator->GetBool("Jump"));

    // Cleared by hand first, so a true value after Stop could only mean that Stop had fired it.
    animator->ResetTrigger("Jump");
    controller->Stop("Work");
    EXPECT_FALSE(animator->GetBool("Working"));
    EXPECT_EQ(animator->GetInteger("Level"), 0);
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 0.0f);
    EXPECT_FALSE(animator->GetBool("Jump")) << "stopping fires no trigger";
    // Now the reverse: Stop sets the bool, int and float to false, 0 and 0 but must leave a
    // pending trigger alone.
    animator->SetTrigger("Jump");
    controller->Stop("Work");
    EXPECT_TRUE(animator->GetBool("Jump")) << "and resets none";

    // The authored values are untouched, so playing again sets them again.
    EXPECT_TRUE(work->animState.parameters[0].boolValue);
    // Stop writes the zeros to the animator, not into the list, so Level is still 3 here.
    EXPECT_EQ(work->animState.parameters[1].intValue, 3);
    controller->Play("Work");
    EXPECT_TRUE(animator->GetBool("Working"));
    EXPECT_EQ(animator->GetInteger("Level"), 3);
}

TEST_F(AnimationStateControllerTest, ABlankClipNameNeitherPlaysNorStops) {
    controller->Play("Blank");
    // "Blank" carries the same parameters as "Work", so false shows that the blank clip name held
    // back the parameters too.
    EXPECT_FALSE(animator->GetBool("Working"));
    controller->Play("Work");
    controller->Stop("Blank");
    EXPECT_TRUE(animator->GetBool("Working"));
}

TEST_F(AnimationStateControllerTest, ClipStatesPlayOnTheirLayer) {
    controller->Play("Dance");
    EXPECT_EQ(animator->GetCurrentStateName(0), "Dance");
    EXPECT_TRUE(Logged("info: AnimatorController::PlayAnimation - state.name: Dance"));

    controller->Play("Wave");
    EXPECT_EQ(animator->GetCurrentStateName(1), "Wave");
    // Each layer keeps its own current state, so playing Wave on Upper leaves Dance running on the
    // base layer.
    EXPECT_EQ(animator->GetCurrentStateName(0), "Dance");

    // "Lost" also asks for Wave. Putting Upper back to Rest makes it visible if the clip were
    // played on that layer despite the unknown layer name.
    animator->Play("Rest", 1);
    logLines.clear();
    controller->Play("Lost");
    EXPECT_TRUE(Logged("error: AnimatorController::PlayAnimation - Can't find layer: Missing"));
    EXPECT_EQ(animator->GetCurrentStateName(1), "Rest");

    // Stopping a clip state sets its (here no) parameters back and leaves the clip playing.
    controller->Stop("Dance");
    EXPECT_EQ(animator->GetCurrentStateName(0), "Dance");
}

TEST_F(AnimationStateControllerTest, SpeedAndFloatParameterGoToTheAnimator) {
    controller->SetAnimationSpeed(2.5f);
    EXPECT_FLOAT_EQ(animator->speed(), 2.5f);
    controller->SetAnimatorPrameter("Blend", 0.75f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 0.75f);
}

TEST_F(AnimationStateControllerTest, WithoutAnAnimatorStatesPlayNothing) {
    AnimationStateController* lonely = nullptr;
    {
        engine::SpawnBatch batch;
        lonely = engine::GameObject::Create("Bare")->AddComponent<AnimationStateController>();
        lonely->animationStates = {ParameterState("Work", "Work")};
    }
    EXPECT_FALSE(lonely->animator);
    // A non-null result means only that the name was found, not that anything was played.
    EXPECT_EQ(lonely->Play("Work"), &lonely->animationStates[0]);
    lonely->Stop("Work");
    lonely->SetAnimationSpeed(3.0f);
    // This is the fixture's animator on Florist, which has a Working parameter that a wrong lookup
    // could set.
    EXPECT_FALSE(animator->GetBool("Working")) << "another object's animator is not touched";
}

TEST_F(AnimationStateControllerTest, AStateWithoutAnimatorOrAfterItsAnimatorIsGoneDoesNothing) {
    // Stands alone, outside any controller, so it has no animator until Initialize is called.
    AnimationState state = ParameterState("Work", "Work");
    state.Play(); // never initialised
    state.Stop();
    state.Initialize(animator);
    // Both the free state and the controller still refer to this animator, so each must notice
    // that it is gone. The test's own pointer must not be used from here on.
    engine::Object::DestroyImmediate(animator);
    state.Play();
    state.Stop();
    controller->Play("Work");
    controller->SetAnimationSpeed(2.0f);
    controller->SetAnimatorPrameter("Blend", 1.0f);
    // Gives only the prefix, so an error from any of the calls above would fail the test.
    EXPECT_FALSE(Logged("error: "));
}

TEST_F(AnimationStateControllerTest, AuthoredStatesReadFromJson) {
    // The type is stored as a number, and 2 reads as Bool. Fields left out, such as intValue and
    // hash, keep their defaults and are written out again by ToJson below.
    const char* text = R"({"name": "Work", "weight": 2, "usePlayAnimation": false,
        "animState": {"layerName": "", "name": "Work",
                      "parameters": [{"name": "Working", "type": 2, "boolValue": true}]}})";
    auto read = engine::Json::FromJson<AnimationState>(text);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value.weight, 2);
    ASSERT_EQ(read.value.animState.parameters.size(), 1u);
    EXPECT_EQ(read.value.animState.parameters[0].type, Type::Bool);
    EXPECT_TRUE(read.value.IsAvailable());
    EXPECT_EQ(engine::Json::ToJson(read.value.animState.parameters[0]),
              R"({"name":"Working","type":2,"floatValue":0.0,"intValue":0,"boolValue":true,"hash":0})");
    AnimationState unnamed;
    // A name of nothing but spaces counts as no name.
    unnamed.name = "  ";
    EXPECT_FALSE(unnamed.IsAvailable());
}

} // namespace
