/*
 * Drives a manual input controller with injected pointers and compares the events it raises, as
 * text, with expected lists. The fixture builds a camera, tagged boxes and the controller, then
 * subscribes a recorder to the begin, move and end events of each finger slot and to the tap
 * event. A test injects pointer changes, steps a frame and reads what was recorded, so the order
 * of events is checked along with their values. Further tests call the floor queries and the tap
 * timer directly, or send the back key.
 */
#include "engine/EngineTestFixture.h"

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/time/Application.h"
#include "engine/time/Runtime.h"
#include "vantor/Input/ManualInputController.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::InputSystem;
using engine::Vector2;
using engine::Vector3;
using Vantor::Input::ManualInputController;
using Seconds = engine::Runtime::Seconds;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// A 100 by 100 pixel screen and an orthographic camera looking along +z at the world from (0, 0) to (100, 100).
// Two floor tiles cover the lower half: the left one's surface at z = -1, the right one's at z = -3. A wall that
// is no floor stands in front of the left tile's corner (x and y below 10).
class InputManualControllerTest : public EngineTest {
protected:
    // The base fixture runs first because the rest creates engine objects. An orthographic size of
    // 50 makes the view 100 units high; centred on (50, 50) over a 100 by 100 screen, one pixel is
    // one world unit, so a touch at (10, 20) falls on x = 10, y = 20.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetSize(100, 100);
        GameObject* cameraObject = GameObject::Create("MainCamera");
        cameraObject->SetTag(engine::Camera::MainCameraTag);
        cameraObject->transform().SetPosition({50.0f, 50.0f, -10.0f});
        cameraObject->AddComponent<engine::Camera>()->SetOrthographicSize(50.0f);

        // Positions are box centres, so the surface facing the camera lies half a depth nearer: 0
        // - 1 = -1 here, -2 - 1 = -3 for the right floor. The tiles span x 0 to 48 and 52 to 100,
        // and the touches below stay out of the gap.
        Box("left floor", "FLOOR", {24.0f, 25.0f, 0.0f}, {48.0f, 50.0f, 2.0f});
        Box("right floor", "FLOOR", {76.0f, 25.0f, -2.0f}, {48.0f, 50.0f, 2.0f});
        // Spans z -7 to -5, so a ray at (5, 5) meets it before the floor: that touch counts two
        // hits, yet its z is the floor's -1.
        Box("wall", "Untagged", {5.0f, 5.0f, -6.0f}, {10.0f, 10.0f, 2.0f});

        controller = GameObject::Create("ManualInput")->AddComponent<ManualInputController>();
        // Builds one handler per event name. The handler keeps its own copy of the name, since it
        // runs after this call has returned, and reaches the fixture through the captured pointer.
        const auto record = [this](std::string name) {
            return [this, name](const std::vector<engine::RaycastHit>& hits, int id, float x, float z, float dx,
                                float dz) {
                char text[128];
                // %g drops trailing zeros and rounds to six significant digits, so 10.0f prints as
                // 10 and a tiny float error does not upset the text comparison.
                std::snprintf(text, sizeof text, "%s id=%d x=%g z=%g d=%g,%g hits=%zu", name.c_str(), id,
                              static_cast<double>(x), static_cast<double>(z), static_cast<double>(dx),
                              static_cast<double>(dz), hits.size());
                seen.push_back(text);
            };
        };
        for (int finger = 0; finger < ManualInputController::MaxFingers; ++finger) {
            ManualInputController::BeginEvent(finger).Subscribe(record("begin" + std::to_string(finger)));
            ManualInputController::MoveEvent(finger).Subscribe(record("move" + std::to_string(finger)));
            ManualInputController::EndEvent(finger).Subscribe(record("end" + std::to_string(finger)));
        }
        ManualInputController::tap.Subscribe(record("tap"));
    }

    static void Box(const char* name, const char* tag, Vector3 position, Vector3 size) {
        GameObject* go = GameObject::Create(name);
        go->SetTag(tag);
        go->transform().SetPosition(position);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
    }

    // Injected input reaches the controller when the engine steps, so changes meant as separate
    // events need a frame between them.
    static void Frame() { engine::Runtime::Step(); }

    ManualInputController* controller = nullptr;
    std::vector<std::string> seen;
};

using Seen = std::vector<std::string>;

TEST_F(InputManualControllerTest, FingersReportFloorPointsAndTheirChanges) {
    struct Case {
        const char* what;
        std::function<void()> touches;
        Seen expected;
    };
    // The cases share one controller and run in order, so each lifts or cancels every finger it
    // put down; one left over would hold its slot and shift the numbering of the next case.
    const std::vector<Case> cases{
        {"a begin reports no change; a move the change since the last begin or move; an end since the last move",
         [] {
             InputSystem::InjectPointerDown(7, {10.0f, 20.0f});
             Frame();
             InputSystem::InjectPointerMove(7, {20.0f, 20.0f});
             Frame();
             // Crosses from the left tile to the right one: x goes from 20 to 70 and z from -1 to
             // -3, hence d=50,-2.
             InputSystem::InjectPointerMove(7, {70.0f, 30.0f});
             Frame();
             InputSystem::InjectPointerUp(7, {70.0f, 30.0f});
             Frame();
         },
         {"begin0 id=0 x=10 z=-1 d=0,0 hits=1", "move0 id=0 x=20 z=-1 d=10,0 hits=1",
          "move0 id=0 x=70 z=-3 d=50,-2 hits=1", "end0 id=0 x=70 z=-3 d=0,0 hits=1",
          "tap id=0 x=70 z=-3 d=0,0 hits=1"}},
        {"the floor point is the first floor hit, behind a wall that is no floor",
         [] {
             InputSystem::InjectPointerDown(7, {5.0f, 5.0f});
             Frame();
             InputSystem::InjectPointerUp(7, {5.0f, 5.0f});
             Frame();
         },
         {"begin0 id=0 x=5 z=-1 d=0,0 hits=2", "end0 id=0 x=5 z=-1 d=0,0 hits=2", "tap id=0 x=5 z=-1 d=0,0 hits=2"}},
        {"without a floor under the touch its screen x is x and z is 0",
         [] {
             InputSystem::InjectPointerDown(7, {30.0f, 80.0f});
             Frame();
             InputSystem::InjectPointerMove(7, {40.0f, 90.0f});
             Frame();
             InputSystem::InjectPointerUp(7, {40.0f, 90.0f});
             Frame();
         },
         {"begin0 id=0 x=30 z=0 d=0,0 hits=0", "move0 id=0 x=40 z=0 d=10,0 hits=0", "end0 id=0 x=40 z=0 d=0,0 hits=0",
          "tap id=0 x=40 z=0 d=0,0 hits=0"}},
        {"a contact of the first finger longer than the tap time is no tap",
         [] {
             InputSystem::InjectPointerDown(7, {10.0f, 20.0f});
             Frame();
             // Outlasts the tap time of 0.5 seconds. The finger rests meanwhile, and the expected
             // list shows that resting raises no move.
             engine::Runtime::RunFor(Seconds(0.6));
             InputSystem::InjectPointerUp(7, {10.0f, 20.0f});
             Frame();
         },
         {"begin0 id=0 x=10 z=-1 d=0,0 hits=1", "end0 id=0 x=10 z=-1 d=0,0 hits=1"}},
        {"fingers are numbered by their slots, whatever their device ids; only the first taps",
         [] {
             InputSystem::InjectPointerDown(500, {10.0f, 20.0f});
             InputSystem::InjectPointerDown(900, {60.0f, 20.0f});
             Frame();
             // The second finger lifts first and gives end1 without a tap; the first then gives
             // both end0 and tap.
             InputSystem::InjectPointerUp(900, {60.0f, 20.0f});
             Frame();
             InputSystem::InjectPointerUp(500, {10.0f, 20.0f});
             Frame();
         },
         {"begin0 id=0 x=10 z=-1 d=0,0 hits=1", "begin1 id=1 x=60 z=-3 d=0,0 hits=1",
          "end1 id=1 x=60 z=-3 d=0,0 hits=1", "end0 id=0 x=10 z=-1 d=0,0 hits=1", "tap id=0 x=10 z=-1 d=0,0 hits=1"}},
        {"a sixth finger is passed over",
         [] {
             // The fingers land at x = 10, 25, 40, 55, 70 and 85; the one at 85 leaves no line.
             for (int finger = 0; finger < 6; ++finger)
                 InputSystem::InjectPointerDown(finger, {10.0f + 15.0f * static_cast<float>(finger), 20.0f});
             Frame();
             // A cancel records neither an end nor a tap.
             for (int finger = 0; finger < 6; ++finger)
                 InputSystem::InjectPointerCancel(finger);
             Frame();
         },
         {"begin0 id=0 x=10 z=-1 d=0,0 hits=1", "begin1 id=1 x=25 z=-1 d=0,0 hits=1",
          "begin2 id=2 x=40 z=-1 d=0,0 hits=1", "begin3 id=3 x=55 z=-3 d=0,0 hits=1",
          "begin4 id=4 x=70 z=-3 d=0,0 hits=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seen.clear();
        c.touches();
        EXPECT_EQ(seen, c.expected);
    }
}

// Fingers are handled in slot order, and the first one found over the interface ends the work for
// that frame. With ids 1 to 3 pressed and id 2 over the interface, begin0 is recorded while slots
// 1 and 2 stay silent.
TEST_F(InputManualControllerTest, TouchesOverTheInterfaceStopTheFrame) {
    struct Case {
        const char* what;
        std::function<bool(int)> overInterface;
        bool ignoreTouchOnUI;
        Seen expected;
    };
    const std::vector<Case> cases{
        {"the first finger over the interface stops everything", [](int id) { return id == 1; }, false, {}},
        {"a later finger over the interface stops it and the fingers after it",
         [](int id) { return id == 2; },
         false,
         {"begin0 id=0 x=10 z=-1 d=0,0 hits=1"}},
        {"ignored, the interface stops nothing",
         [](int) { return true; },
         true,
         {"begin0 id=0 x=10 z=-1 d=0,0 hits=1", "begin1 id=1 x=20 z=-1 d=0,0 hits=1",
          "begin2 id=2 x=30 z=-1 d=0,0 hits=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seen.clear();
        // The query receives the device id, here 1 to 3, not the slot number 0 to 2.
        InputSystem::SetPointerOverUIQuery(c.overInterface);
        controller->SetIgnoreTouchOnUI(c.ignoreTouchOnUI);
        for (int finger = 1; finger <= 3; ++finger)
            InputSystem::InjectPointerDown(finger, {10.0f * static_cast<float>(finger), 20.0f});
        Frame();
        EXPECT_EQ(seen, c.expected);
        InputSystem::SetPointerOverUIQuery(nullptr);
        for (int finger = 1; finger <= 3; ++finger)
            InputSystem::InjectPointerCancel(finger);
        Frame();
        Frame();
    }
}

// The two queries differ when there is no floor point to give: GetRayCastPosition returns the zero
// vector, while GetRayCastInfo keeps the screen point with z = 0 and an empty hit list.
TEST_F(InputManualControllerTest, FloorPointQueries) {
    ExpectNear(controller->GetRayCastPosition({60.0f, 20.0f}), {60.0f, 20.0f, -3.0f});
    ExpectNear(controller->GetRayCastPosition({5.0f, 5.0f}), {5.0f, 5.0f, -1.0f});
    EXPECT_EQ(controller->GetRayCastPosition({30.0f, 80.0f}), Vector3{});

    controller->rayCompareTag.clear();
    const auto untagged = controller->GetRayCastInfo({60.0f, 20.0f});
    EXPECT_EQ(untagged.position, (Vector3{60.0f, 20.0f, 0.0f}));
    EXPECT_TRUE(untagged.hits.empty());

    // The tag is put back so that the missing camera alone causes the fallback.
    controller->rayCompareTag = "FLOOR";
    engine::Object::DestroyImmediate(GameObject::Find("MainCamera"));
    EXPECT_EQ(controller->GetRayCastPosition({60.0f, 20.0f}), Vector3{});
    const auto noCamera = controller->GetRayCastInfo({60.0f, 20.0f});
    EXPECT_EQ(noCamera.position, (Vector3{60.0f, 20.0f, 0.0f}));
    EXPECT_TRUE(noCamera.hits.empty());
}

TEST_F(InputManualControllerTest, IsTapCountsGameTimeSinceTheFirstFingerBegan) {
    EXPECT_FLOAT_EQ(controller->GetTapAwareTime(), 0.5f);
    InputSystem::InjectPointerDown(3, {10.0f, 20.0f});
    Frame();
    // The finger stays down throughout, so the answer changes with elapsed time alone and needs no
    // end event.
    EXPECT_TRUE(controller->IsTap());
    engine::Runtime::RunFor(Seconds(0.6));
    EXPECT_FALSE(controller->IsTap());
}

TEST_F(InputManualControllerTest, TheBackKeyQuitsOnlyWhenAsked) {
    for (bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "asked" : "not asked");
        // Keeps a quit request from an earlier pass out of this one.
        engine::Application::Reset();
        controller->quitAppOnBackKey = quit;
        InputSystem::InjectEscape();
        Frame();
        EXPECT_EQ(engine::Application::IsQuitRequested(), quit);
    }
}

} // namespace
