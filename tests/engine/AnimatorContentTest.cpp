/*
 * Plays the controllers the game ships, fetched from the registry by key, and checks that their
 * states answer to the parameters the game sets. A test puts an animator on a new object, changes
 * a parameter, then runs frames of 0.1 s before it reads the state, because transitions are taken
 * as frames run. The first test works on the registry itself and pins down the set of keys and the
 * state names.
 */
#include "EngineTestFixture.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerRegistry.h"
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class AnimatorContentTest : public EngineTest {
protected:
    // Uses key both as the object's name and as the controller to look up. The check is an EXPECT
    // because a gtest ASSERT cannot stand in a function that returns a value.
    Animator* Make(const char* key) {
        auto* animator = GameObject::Create(key)->AddComponent<Animator>();
        EXPECT_TRUE(animator->SetController(key));
        return animator;
    }
    static void Frames(int n) { Runtime::RunFrames(n, Runtime::Seconds(0.1)); }
};

TEST_F(AnimatorContentTest, EveryShippedControllerBuildsWithTheStatesItsKindPlays) {
    struct Case {
        const char* key;
        std::vector<const char*> states;
    };
    const std::vector<Case> cases = {
        {"Staff", {"Idle", "Work", "Special", "EndWork"}},
        {"Visitor", {"Idle", "Business", "Afterpayment"}},
        {"Animal", {"Idle"}},
        {"Facility", {"Idle", "Work"}},
        {"Balloon", {"Idle"}},
        {"Panel", {"Closed", "Open", "Close"}},
        {"CallFocus", {"Idle", "Play"}},
    };
    AnimatorControllerRegistry::LoadContent();
    EXPECT_FALSE(Logged("error: ")) << "every file under content/engine/animators builds";
    // The counts must match, so a new controller file also needs a row in the table above.
    EXPECT_EQ(AnimatorControllerRegistry::Keys().size(), cases.size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto controller = AnimatorControllerRegistry::Find(c.key);
        ASSERT_NE(controller, nullptr);
        for (const char* state : c.states)
            EXPECT_GE(controller->FindState(0, state), 0) << state;
    }
}

TEST_F(AnimatorContentTest, StaffStatesFollowTheirFlagsWithSpecialFirst) {
    Animator* animator = Make("Staff");
    struct Step {
        bool work, special, endWork;
        const char* state;
    };
    // One animator goes through the rows in order, so a row also tests the change from the state
    // before it.
    const std::vector<Step> steps = {
        {false, false, false, "Idle"}, {true, false, false, "Work"},    {true, true, false, "Special"},
        {true, false, false, "Work"},  {false, false, true, "EndWork"}, {false, true, true, "Special"},
        {false, false, false, "Idle"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.state));
        animator->SetBool("Work", s.work);
        animator->SetBool("Special", s.special);
        animator->SetBool("EndWork", s.endWork);
        Frames(2);
        EXPECT_EQ(animator->GetCurrentStateName(), s.state);
        Frames(3);
        EXPECT_EQ(animator->GetCurrentStateName(), s.state) << "and stays there";
    }
}

TEST_F(AnimatorContentTest, VisitorAfterpaymentPlaysOnceAndBusinessHolds) {
    Animator* animator = Make("Visitor");
    animator->SetTrigger("Afterpayment");
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Afterpayment");
    // Allows at most 20 frames, 2 s, for the single pass to end. The 15 frames after it would show
    // a trigger that was still set.
    EXPECT_TRUE(Runtime::RunUntil([&] { return animator->IsInState("Idle"); }, 20, Runtime::Seconds(0.1)));
    Frames(15);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");

    animator->SetBool("Business", true);
    Frames(15);
    EXPECT_EQ(animator->GetCurrentStateName(), "Business");
    animator->SetBool("Business", false);
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

TEST_F(AnimatorContentTest, PanelOpensAndClosesOnItsFlag) {
    Animator* animator = Make("Panel");
    animator->SetBool("Open", true);
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Open");
    animator->SetBool("Open", false);
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Close");
    // No flag changes here: Close has to run out by itself and reach Closed within 0.6 s.
    Frames(6);
    EXPECT_EQ(animator->GetCurrentStateName(), "Closed");
}

} // namespace
