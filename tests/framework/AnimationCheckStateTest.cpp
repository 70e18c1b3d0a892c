/*
 * Tests the routine that AnimatorController::CheckAnimationState returns, which watches an
 * animator and reports one state through start, progress and finish callbacks. The fixture builds
 * one object with a two-layer animator and a second object that runs the routine. The callbacks
 * write into trace and progress, which the tests compare after stepping frames of 0.1 s. Whether
 * the state is played before or after the check starts decides if the routine has to wait.
 */
#include "engine/EngineTestFixture.h"

#include "vantor/Animation/AnimatorController.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerAsset.h"
#include "engine/core/GameObject.h"
#include "engine/routine/RoutineHandle.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace Vantor::Animation;
using engine::Animator;

namespace {

// No default state is named, so the tests rely on Idle and Calm, listed first and looping, to play
// until Play is called. Cheer and Smile last 0.5 s, or five frames of 0.1 s.
const char* kController = R"({
  "layers": [
    {"name": "Base Layer", "states": [{"name": "Idle", "loop": true}, {"name": "Cheer", "duration": 0.5}]},
    {"name": "Face", "states": [{"name": "Calm", "loop": true}, {"name": "Smile", "duration": 0.5}]}
  ]
})";

// Runs the routine from an object of its own, so destroying the animated object does not take the
// routine's host with it.
class Host : public engine::Component {};

class AnimationCheckStateTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object = engine::GameObject::Create("Buyer");
        animator = object->AddComponent<Animator>();
        animator->SetController(engine::AnimatorControllerAsset::Parse(kController, "Test"));
        host = engine::GameObject::Create("Host")->AddComponent<Host>();
    }

    // The callbacks capture this, so the routine must not outlive the fixture. Some tests read
    // trace without running a frame, so they need the routine to take its first step inside
    // StartRoutine.
    engine::RoutineHandle Check(std::string layer, std::string state) {
        return host->StartRoutine(AnimatorController::CheckAnimationState(
            animator, std::move(layer), std::move(state), [this] { trace.push_back("start"); },
            [this](float t) {
                trace.push_back("progress");
                progress.push_back(t);
            },
            [this] { trace.push_back("finish"); }));
    }
    static void Frames(int n) { engine::Runtime::RunFrames(n, engine::Runtime::Seconds(0.1)); }

    engine::GameObject* object = nullptr;
    Animator* animator = nullptr;
    Host* host = nullptr;
    std::vector<std::string> trace;
    std::vector<float> progress;
};

TEST_F(AnimationCheckStateTest, ReportsStartProgressAndFinishOfAState) {
    engine::RoutineHandle handle = Check("", "Cheer");
    Frames(3);
    EXPECT_TRUE(trace.empty()) << "waits while another state plays";
    animator->Play("Cheer");
    Frames(1);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front(), "start");
    // Twenty frames are 2 s, four times the length of Cheer; the limit keeps a routine that never
    // ends from hanging the test.
    EXPECT_TRUE(engine::Runtime::RunUntil([&] { return !handle.IsRunning(); }, 20, engine::Runtime::Seconds(0.1)));
    EXPECT_EQ(trace.back(), "finish");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "finish"), 1);
    for (size_t i = 0; i < progress.size(); ++i) {
        // The end is reported by finish alone, so a progress value of 1 or more would be an error.
        EXPECT_LT(progress[i], 1.0f);
        if (i > 0) {
            EXPECT_GT(progress[i], progress[i - 1]);
        }
    }
    // Five frames fit into 0.5 s; asking for three leaves room for the frames taken by start and
    // finish.
    EXPECT_GE(progress.size(), 3u);
}

TEST_F(AnimationCheckStateTest, AStateAlreadyPastItsEndStartsAndFinishesAtOnce) {
    // Starting at 1.5 puts Smile beyond the end at 1.0, so no progress call comes between start
    // and finish.
    animator->Play("Smile", 1, 1.5f);
    engine::RoutineHandle handle = Check("Face", "Smile");
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "finish"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(AnimationCheckStateTest, AnEmptyStateNameOnlyFinishes) {
    engine::RoutineHandle handle = Check("Face", "");
    // A caller that waits for finish is released even though no state was named, but it gets no
    // start.
    EXPECT_EQ(trace, (std::vector<std::string>{"finish"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(AnimationCheckStateTest, AnUnknownLayerIsLoggedWithoutCallbacks) {
    engine::RoutineHandle handle = Check("Legs", "Cheer");
    EXPECT_TRUE(Logged("error: AnimatorController::CheckAnimationState - Can't find layer:Legs"));
    // Unlike the empty state name, an unknown layer does not call finish either, so the handle is
    // the only sign that the check is over.
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(AnimationCheckStateTest, TheLayerNamedIsTheOneWatched) {
    engine::RoutineHandle handle = Check("Face", "Smile");
    animator->Play("Cheer"); // the base layer; the face stays calm
    Frames(3);
    EXPECT_TRUE(trace.empty());
    animator->Play("Smile");
    EXPECT_TRUE(engine::Runtime::RunUntil([&] { return !handle.IsRunning(); }, 20, engine::Runtime::Seconds(0.1)));
    EXPECT_EQ(trace.back(), "finish");
}

TEST_F(AnimationCheckStateTest, EndsQuietlyWhenTheAnimatorGoesAway) {
    engine::RoutineHandle handle = Check("", "Cheer");
    Frames(1);
    // The host lives on, so the routine has to notice the lost animator itself and end without
    // calling finish.
    engine::Object::Destroy(object);
    EXPECT_TRUE(engine::Runtime::RunUntil([&] { return !handle.IsRunning(); }, 5, engine::Runtime::Seconds(0.1)));
    EXPECT_TRUE(trace.empty());
}

} // namespace
