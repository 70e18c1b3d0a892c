/*
 * Checks how injected finger events become the list of touches, with their phases, deltas and
 * slots, and how the primary and secondary actions follow particular fingers. Each test injects
 * events, steps a frame so that the hooked update takes them in, and compares what the input
 * system then reports. Touch state lives in the input system and carries over from frame to frame,
 * so the order of the steps within a test matters.
 */
#include "engine/EngineTestFixture.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"

#include <memory>
#include <set>
#include <vector>

using namespace engine;

namespace {

class InputTouchTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Runtime::AddHook(Runtime::Hook::BeginFrame, [] { InputSystem::Update(); });
    }
    // The default step length will do, because nothing here depends on how much time passes.
    static void Frame() { Runtime::Step(); }

    // The part of a touch that these tests compare. Positions are left out, and the defaulted
    // equality lets whole lists be compared at once.
    struct Seen {
        int fingerId;
        int slot;
        TouchPhase phase;
        bool operator==(const Seen&) const = default;
    };
    static std::vector<Seen> List() {
        std::vector<Seen> out;
        for (const Touch& t : InputSystem::Touches())
            out.push_back({t.fingerId, t.slot, t.phase});
        return out;
    }
};

TEST_F(InputTouchTest, AFingerGoesThroughItsPhasesFrameByFrame) {
    struct Step {
        const char* what;
        std::function<void()> inject;
        std::vector<Seen> expected;
    };
    // The steps build on each other: each starts from the touches the previous one left. Ended and
    // Canceled last for one frame, after which the list is empty, and the same finger id can then
    // begin again. A move for a finger that isn't down creates no touch.
    const std::vector<Step> steps{
        {"down",
         [] {
             InputSystem::InjectPointerDown(7, {1.0f, 1.0f});
         },
         {{7, 0, TouchPhase::Began}}},
        {"nothing", [] {}, {{7, 0, TouchPhase::Stationary}}},
        {"move",
         [] {
             InputSystem::InjectPointerMove(7, {4.0f, 5.0f});
         },
         {{7, 0, TouchPhase::Moved}}},
        {"up",
         [] {
             InputSystem::InjectPointerUp(7, {4.0f, 5.0f});
         },
         {{7, 0, TouchPhase::Ended}}},
        {"gone", [] {}, {}},
        {"down again",
         [] {
             InputSystem::InjectPointerDown(7, {0.0f, 0.0f});
         },
         {{7, 0, TouchPhase::Began}}},
        {"canceled", [] { InputSystem::InjectPointerCancel(7); }, {{7, 0, TouchPhase::Canceled}}},
        {"gone again", [] {}, {}},
        {"move of no finger",
         [] {
             InputSystem::InjectPointerMove(9, {1.0f, 1.0f});
         },
         {}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.inject();
        Frame();
        EXPECT_EQ(List(), step.expected);
    }
}

TEST_F(InputTouchTest, MovesReportTheirDeltaWithinTheFrame) {
    InputSystem::InjectPointerDown(1, {10.0f, 10.0f});
    Frame();
    InputSystem::InjectPointerMove(1, {12.0f, 10.0f});
    // Two moves fall into one frame. The delta spans both, from the position of the last frame to
    // the newest: (15, 6) minus (10, 10) gives (5, -4), not the (3, -4) of the second move alone.
    InputSystem::InjectPointerMove(1, {15.0f, 6.0f});
    Frame();
    const Touch* touch = InputSystem::FindTouch(1);
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->position, (Vector2{15.0f, 6.0f}));
    EXPECT_EQ(touch->deltaPosition, (Vector2{5.0f, -4.0f}));
    Frame();
    // A frame without a move resets the delta to zero instead of repeating the last one.
    EXPECT_EQ(InputSystem::FindTouch(1)->deltaPosition, Vector2{});
}

TEST_F(InputTouchTest, FingersKeepTheirIdsAndTakeTheLowestFreeSlot) {
    InputSystem::InjectPointerDown(11, {1.0f, 0.0f});
    InputSystem::InjectPointerDown(22, {2.0f, 0.0f});
    Frame();
    EXPECT_EQ(List(), (std::vector<Seen>{{11, 0, TouchPhase::Began}, {22, 1, TouchPhase::Began}}));
    InputSystem::InjectPointerUp(11, {1.0f, 0.0f});
    Frame();
    // The first frame reports finger 11 as ended and this one drops it, so slot 0 is free when
    // finger 33 lands.
    Frame();
    InputSystem::InjectPointerDown(33, {3.0f, 0.0f});
    Frame();
    // The list is in slot order, not in order of arrival: 33 came last but stands first, and
    // finger 22 keeps slot 1 although a lower one had become free.
    EXPECT_EQ(List(), (std::vector<Seen>{{33, 0, TouchPhase::Began}, {22, 1, TouchPhase::Stationary}}));
    EXPECT_EQ(InputSystem::TouchCount(), 2);
    EXPECT_EQ(InputSystem::GetTouch(1)->fingerId, 22);
    // With two touches the indexes 0 and 1 are valid, and the one past them gives null.
    EXPECT_EQ(InputSystem::GetTouch(2), nullptr);
}

TEST_F(InputTouchTest, TheFirstFingerStaysPrimaryAndTheSecondDrivesTheSecondaryPosition) {
    auto asset = InputActionAsset::FromJson(InputActionAsset::PlayDefinition());
    ASSERT_NE(asset, nullptr);
    asset->Enable();
    InputActionMap& play = *asset->FindActionMap("Play");
    InputAction& contact = *play.FindAction("Primary Contact");
    InputAction& primary = *play.FindAction("PrimaryPosition");
    InputAction& secondary = *play.FindAction("SecondaryPosition");

    // The first finger is let down in a frame of its own, so there is no doubt which of the two is
    // primary.
    InputSystem::InjectPointerDown(5, {100.0f, 100.0f});
    Frame();
    InputSystem::InjectPointerDown(6, {300.0f, 300.0f});
    Frame();
    EXPECT_EQ(primary.ReadVector2(), (Vector2{100.0f, 100.0f}));
    EXPECT_EQ(secondary.ReadVector2(), (Vector2{300.0f, 300.0f}));
    InputSystem::InjectPointerMove(6, {310.0f, 300.0f});
    Frame();
    // Finger 6 moved alone, so the primary position must not report a change.
    EXPECT_FALSE(primary.WasPerformedThisFrame());
    EXPECT_TRUE(secondary.WasPerformedThisFrame());

    // The first finger lifts: the contact ends even though the second is still down, and the second does not
    // become the first.
    InputSystem::InjectPointerUp(5, {100.0f, 100.0f});
    Frame();
    EXPECT_TRUE(contact.WasReleasedThisFrame());
    Frame();
    EXPECT_FALSE(contact.IsPressed());
    // The remaining finger moves to tempt the system into taking it as primary. The contact stays
    // up and the primary position keeps the last point of finger 5.
    InputSystem::InjectPointerMove(6, {320.0f, 300.0f});
    Frame();
    EXPECT_FALSE(contact.IsPressed());
    EXPECT_EQ(primary.ReadVector2(), (Vector2{100.0f, 100.0f}));

    // Once every finger is up, the next one down is the first again.
    InputSystem::InjectPointerUp(6, {320.0f, 300.0f});
    // The frame lets the last finger end before the next one lands; finger 8 then becomes primary
    // again.
    Frame();
    InputSystem::InjectPointerDown(8, {50.0f, 60.0f});
    Frame();
    EXPECT_TRUE(contact.WasPressedThisFrame());
    EXPECT_EQ(primary.ReadVector2(), (Vector2{50.0f, 60.0f}));
}

TEST_F(InputTouchTest, ThePointerOverInterfaceQueryIsAskedPerPointer) {
    // Without a query installed, no pointer counts as being over the interface.
    EXPECT_FALSE(InputSystem::IsPointerOverUI(0));
    std::set<int> overInterface{2};
    std::vector<int> asked;
    // The query holds references to the two local variables above, so it must not be called once
    // this test has ended. The reset at the end of the test drops it.
    InputSystem::SetPointerOverUIQuery([&](int pointerId) {
        asked.push_back(pointerId);
        return overInterface.count(pointerId) > 0;
    });
    EXPECT_TRUE(InputSystem::IsPointerOverUI(2));
    EXPECT_FALSE(InputSystem::IsPointerOverUI(3));
    // Without an id: the mouse while no finger is down, then the first finger.
    EXPECT_FALSE(InputSystem::IsPointerOverUI());
    InputSystem::InjectPointerDown(2, {});
    InputSystem::InjectPointerDown(3, {});
    Frame();
    EXPECT_TRUE(InputSystem::IsPointerOverUI());
    // The list shows which id each call passed on. The first call without an id asked for the
    // mouse; the second asked for finger 2, which went down before finger 3.
    EXPECT_EQ(asked, (std::vector<int>{2, 3, InputSystem::MousePointerId, 2}));

    Runtime::ResetAll();
    // Pointer 2 is still in the local set, so a false answer proves that the query itself is gone.
    EXPECT_FALSE(InputSystem::IsPointerOverUI(2));
}

} // namespace
