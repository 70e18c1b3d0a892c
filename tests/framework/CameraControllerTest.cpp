/*
 * Drives a CameraController frame by frame and checks the camera it moves. The fixture fills a
 * CameraData with limits and a home position, Make builds a camera and a controller on top of it,
 * and tests then pan, zoom, move or focus and step the runtime. Immediate pans and zooms show at
 * once; timed moves, smooth pans and focuses are routines that need frames. Moves and smooth pans
 * report their end through a shared event collected in endEvents, while a focus reports through
 * its own callback. Several tests check which of these stops or refuses another.
 */
#include "engine/EngineTestFixture.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/time/Runtime.h"
#include "engine/time/Time.h"
#include "vantor/Camera/CameraController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Vector2;
using engine::Vector3;
using Vantor::CameraUtility::Boundary;
using Vantor::CameraUtility::CameraController;
using Vantor::CameraUtility::CameraData;
using Seconds = engine::Runtime::Seconds;

// The default screen is 1080 by 1920 pixels; an orthographic camera of size 5 shows 10 world units over its 1920
// pixels, so 192 pixels are one world unit.
constexpr float kPixelsPerUnit = 192.0f;
constexpr Vector2 kScreenCentre{540.0f, 960.0f};

// A tolerance of 0 demands equal values, which tests use to show that nothing moved.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Keeps its camera left of x = 0.5, on top of the authored boundary.
class LeftOfHalfController : public CameraController {
public:
    Vector3 GetClampedPosition(Vector3 position) const override {
        // The authored limits apply first and the tighter one after, so x = 1.5 passes the base
        // (-2 to 2) and ends at 0.5.
        Vector3 clamped = CameraController::GetClampedPosition(position);
        clamped.x = std::min(clamped.x, 0.5f);
        return clamped;
    }
};

class CameraControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Runtime::Step(); // gives the frame time a value, as inside a running game
        data.settings.position = {1.0f, 2.0f, -10.0f};
        data.boundary.useX = true;
        data.boundary.x = {-2.0f, 2.0f};
        data.boundary.useY = true;
        data.boundary.y = {-3.0f, 3.0f};
        data.boundary.useZ = true;
        data.boundary.z = {-20.0f, -5.0f};
        data.boundary.useZoom = true;
        data.boundary.zoom = {3.0f, 8.0f};
        // The handler holds its own share of the list, because the event belongs to the class and
        // not to the fixture; the list therefore lives as long as the subscription.
        endEvents = std::make_shared<std::vector<Vector3>>();
        auto events = endEvents;
        CameraController::OnCameraMoveRoutineEnd.Subscribe([events](Vector3 p) { events->push_back(p); });
    }

    // Each call builds a new camera and controller and points the fixture at them; earlier ones
    // stay in the scene. The camera starts at (0, 0, -10), inside the authored limits.
    template <class T = CameraController> T* Make(bool orthographic = true) {
        engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
        cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(orthographic);
        T* made = engine::GameObject::Create("CameraController")->AddComponent<T>();
        made->Initialize(camera, &data);
        controller = made;
        return made;
    }

    Vector3 Position() const { return camera->transform().Position(); }
    void Place(Vector3 position) { camera->transform().SetPosition(position); }
    // A pan of the finger by `units` world units (orthographic camera of size 5).
    void Pan(Vector2 units) { controller->RelativeMove(kScreenCentre, kScreenCentre + units * kPixelsPerUnit); }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        return engine::Runtime::RunUntil(done, maxFrames);
    }

    CameraData data;
    engine::Camera* camera = nullptr;
    CameraController* controller = nullptr;
    std::shared_ptr<std::vector<Vector3>> endEvents;
};

TEST_F(CameraControllerTest, PanIsClampedAtEachUsedBoundaryAndFreeOnUnusedAxes) {
    struct Case {
        const char* name;
        Vector3 start;
        Vector2 fingerUnits; // the world moves with the finger, so the camera moves the other way
        bool useX, useY;
        Vector3 expected;
    };
    // From x = 0 a finger moving 5 units right would take the camera to -5, but the limit holds it
    // at -2. With useX off, the finger's (-5, -5) takes x freely to 5 while y stops at 3.
    const std::vector<Case> cases = {
        {"inside", {0, 0, -10}, {0.5f, -1.0f}, true, true, {-0.5f, 1.0f, -10}},
        {"below min x", {0, 0, -10}, {5.0f, 0.0f}, true, true, {-2.0f, 0.0f, -10}},
        {"above max x", {0, 0, -10}, {-5.0f, 0.0f}, true, true, {2.0f, 0.0f, -10}},
        {"below min y", {0, 0, -10}, {0.0f, 5.0f}, true, true, {0.0f, -3.0f, -10}},
        {"above max y", {0, 0, -10}, {0.0f, -5.0f}, true, true, {0.0f, 3.0f, -10}},
        {"x unused", {0, 0, -10}, {-5.0f, -5.0f}, false, true, {5.0f, 3.0f, -10}},
        {"y unused", {0, 0, -10}, {-5.0f, -5.0f}, true, false, {2.0f, 5.0f, -10}},
        {"already outside comes back", {9, 9, -10}, {0.0f, 0.0f}, true, true, {2.0f, 3.0f, -10}},
    };
    Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flags are changed on the live controller and must count from the next pan on, so one
        // controller serves all cases.
        controller->initializeData.boundary.useX = c.useX;
        controller->initializeData.boundary.useY = c.useY;
        // Sets the transform directly, past the clamp, so a case can start outside at (9, 9); even
        // a pan of zero then brings it back to (2, 3).
        Place(c.start);
        Pan(c.fingerUnits);
        ExpectNear(Position(), c.expected, 1e-3f);
    }
}

TEST_F(CameraControllerTest, ClampedPositionCoversDepthAxisAndItsFlag) {
    struct Case {
        bool useZ;
        float z;
        float expected;
    };
    const std::vector<Case> cases = {{true, -30.0f, -20.0f},
                                     {true, -1.0f, -5.0f},
                                     {true, -7.0f, -7.0f},
                                     {false, -30.0f, -30.0f},
                                     {false, -1.0f, -1.0f}};
    Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        controller->initializeData.boundary.useZ = c.useZ;
        // Goes through the clamp directly, as a pan on the screen leaves z unchanged.
        controller->SetClampedPosition({0.0f, 0.0f, c.z});
        EXPECT_FLOAT_EQ(Position().z, c.expected);
    }
}

TEST_F(CameraControllerTest, PanGoesThroughTheDerivedClamp) {
    Make<LeftOfHalfController>();
    // The camera would go to x = 1.5, which the authored maximum of 2 allows, so only the override
    // can explain 0.5.
    Pan({-1.5f, 0.0f});
    ExpectNear(Position(), {0.5f, 0.0f, -10.0f}, 1e-3f);
}

TEST_F(CameraControllerTest, PerspectivePanMovesByViewportDifferenceTimesSpeed) {
    Make(false);
    // A tenth of the screen's width to the right: the camera goes a tenth of moveSpeed to the left.
    controller->RelativeMove(kScreenCentre, kScreenCentre + Vector2{108.0f, 0.0f});
    // 108 of 1080 pixels is 0.1 of the width, so a result of -2 means a moveSpeed of 20.
    ExpectNear(Position(), {-2.0f, 0.0f, -10.0f}, 1e-3f);
}

TEST_F(CameraControllerTest, TimedMoveWithoutDurationTakesMoveTimeAndEndsExactlyOnTarget) {
    Make();
    const Vector3 target{7.25f, -6.5f, -12.0f}; // outside the boundary: timed moves are not clamped
    const double begin = engine::Time::TimeSeconds();
    // A duration of 0 means the controller's own move time, which the check below puts at 0.5 s,
    // give or take two frames.
    controller->MoveInTime(target, 0.0f);
    ExpectNear(Position(), {0.0f, 0.0f, -10.0f}); // its first step leaves the camera at the start
    ASSERT_TRUE(RunUntil([&] { return !endEvents->empty(); }));
    EXPECT_NEAR(engine::Time::TimeSeconds() - begin, 0.5, 2.0 / 60.0);
    // Compares exactly: the last step has to land on the target itself and not on an interpolated
    // value close to it.
    EXPECT_EQ(Position(), target);
    engine::Runtime::RunFrames(10);
    ASSERT_EQ(endEvents->size(), 1u);
    EXPECT_EQ(endEvents->front(), target);
}

TEST_F(CameraControllerTest, TimedMoveIsLinearOverItsDuration) {
    Make();
    controller->MoveInTime({10.0f, 0.0f, -10.0f}, 1.0f);
    // At a steady frame rate the frame taken off here and the one taken off below cancel out, so
    // progress equals the time since the call: about 0.5, with x near 5.
    const double begin = engine::Time::TimeSeconds() - engine::Time::DeltaTime();
    engine::Runtime::RunFor(Seconds(0.5));
    // The position lags the clock by the frame just added.
    const float progress = static_cast<float>(engine::Time::TimeSeconds() - begin) - engine::Time::DeltaTime();
    EXPECT_NEAR(Position().x, 10.0f * progress, 1e-3f);
}

TEST_F(CameraControllerTest, MovesHoldWhileTimeScaleIsZero) {
    struct Case {
        const char* name;
        // Only the focus uses the flag, since it reports through a callback; the other two report
        // through the event.
        std::function<void(CameraController&, bool& finished)> start;
        Vector3 expectedEnd;
        // The timed move must land exactly, while the smooth pan is allowed to stop a little
        // short.
        float tolerance;
    };
    const std::vector<Case> cases = {
        {"timed move",
         [](CameraController& c, bool&) {
             c.MoveInTime({1.0f, 1.0f, -10.0f}, 0.3f);
         },
         {1.0f, 1.0f, -10.0f},
         0.0f},
        {"smooth pan",
         [](CameraController& c, bool&) {
             c.RelativeMoveSmoothly(kScreenCentre, kScreenCentre - Vector2{1.92f, 0});
         },
         {1.0f, 0.0f, -10.0f},
         0.01f},
        {"focus",
         [](CameraController& c, bool& finished) {
             c.FocusTarget({-1.0f, 1.0f, -10.0f}, 4.0f, 0.3f, [&finished] { finished = true; });
         },
         {-1.0f, 1.0f, -10.0f},
         1e-4f},
    };
    Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Place({0.0f, 0.0f, -10.0f});
        camera->SetOrthographicSize(5.0f);
        endEvents->clear();
        bool finished = false;
        engine::Time::SetTimeScale(0.0f);
        // One frame at scale zero, so that the frame time is already zero when the move starts.
        engine::Runtime::Step();
        c.start(*controller, finished);
        // Far more frames than the 0.3 s moves would need, so only the time scale can be holding
        // the camera.
        engine::Runtime::RunFrames(120);
        ExpectNear(Position(), {0.0f, 0.0f, -10.0f}, 0.0f);
        EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.0f);
        EXPECT_TRUE(endEvents->empty());
        EXPECT_FALSE(finished);

        engine::Time::SetTimeScale(1.0f);
        // Waits for either signal, because which one arrives depends on the kind of move.
        ASSERT_TRUE(RunUntil([&] { return !endEvents->empty() || finished; }));
        ExpectNear(Position(), c.expectedEnd, c.tolerance);
    }
}

TEST_F(CameraControllerTest, SmoothPanStopsNearItsClampedTargetAndRaisesTheEndOnce) {
    Make();
    // 0.01 world units of finger, a hundred times over, asks for 1 unit; far beyond x max it is clamped.
    controller->RelativeMoveSmoothly(kScreenCentre, kScreenCentre - Vector2{1.92f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return !endEvents->empty(); }));
    EXPECT_NEAR(Position().x, 1.0f, 0.01f);
    // The smooth pan ends once it is close enough and does not snap onto its target.
    EXPECT_NE(Position().x, 1.0f);
    engine::Runtime::RunFrames(10);
    EXPECT_EQ(endEvents->size(), 1u);

    endEvents->clear();
    // 19.2 pixels are 0.1 units, which a hundredfold asks for 10; the limit cuts that to 2. The
    // second call replaces the first while it is running.
    controller->RelativeMoveSmoothly(kScreenCentre, kScreenCentre - Vector2{19.2f, 0.0f});
    controller->RelativeMoveSmoothly(kScreenCentre, kScreenCentre - Vector2{19.2f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return !endEvents->empty(); }));
    EXPECT_NEAR(Position().x, 2.0f, 0.01f);
    engine::Runtime::RunFrames(10);
    EXPECT_EQ(endEvents->size(), 1u); // the replaced pan raises nothing
}

TEST_F(CameraControllerTest, APanOrANewMoveStopsTheMoveInProgressWithoutItsEnd) {
    Make();
    controller->MoveInTime({1.5f, 0.0f, -10.0f}, 0.5f);
    engine::Runtime::RunFrames(5);
    // Taken in the middle of the move, because the pan has to start from wherever the camera is by
    // then.
    const Vector3 before = Position();
    Pan({0.25f, 0.0f});
    ExpectNear(Position(), before - Vector3{0.25f, 0.0f, 0.0f}, 1e-3f);
    // Longer than the 0.5 s of the stopped move, which would have reached x = 1.5 and raised its
    // end if it were still running.
    engine::Runtime::RunFor(Seconds(1.0));
    ExpectNear(Position(), before - Vector3{0.25f, 0.0f, 0.0f}, 1e-3f);
    EXPECT_TRUE(endEvents->empty());

    controller->MoveInTime({1.5f, 0.0f, -10.0f}, 0.5f);
    engine::Runtime::RunFrames(5);
    controller->MoveInTime({-1.5f, 0.0f, -10.0f}, 0.2f);
    engine::Runtime::RunFor(Seconds(1.0));
    // The single event carries the second target, so the replaced move reported nothing.
    ASSERT_EQ(endEvents->size(), 1u);
    EXPECT_EQ(endEvents->front(), (Vector3{-1.5f, 0.0f, -10.0f}));
}

TEST_F(CameraControllerTest, ZoomStaysWithinItsLimits) {
    struct Case {
        const char* name;
        bool orthographic;
        bool useZoom;
        float start;
        float offset;
        float expected;
    };
    // Zooming changes the size by 20 times the offset, against its sign: 5 - 20 * 0.05 = 4, and 5
    // + 20 * 0.1 = 7. An offset of -1 would give 25 and is held at 8. Unlike the axes, where a
    // cleared flag means free movement, a cleared useZoom leaves the size as it is.
    const std::vector<Case> cases = {
        {"in to the lower limit", true, true, 5.0f, 0.1f, 3.0f},
        {"in within the limits", true, true, 5.0f, 0.05f, 4.0f},
        {"out within the limits", true, true, 5.0f, -0.1f, 7.0f},
        {"out to the upper limit", true, true, 5.0f, -1.0f, 8.0f},
        {"zoom unused", true, false, 5.0f, 0.1f, 5.0f},
        {"field of view", false, true, 5.0f, -0.1f, 7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, since the projection decides whether Zoom changes the
        // orthographic size or the field of view.
        Make(c.orthographic);
        controller->initializeData.boundary.useZoom = c.useZoom;
        if (c.orthographic)
            camera->SetOrthographicSize(c.start);
        else
            camera->SetFieldOfView(c.start);
        controller->Zoom(c.offset);
        EXPECT_NEAR(c.orthographic ? camera->orthographicSize() : camera->fieldOfView(), c.expected, 1e-4f);
    }
}

TEST_F(CameraControllerTest, AFocusCancelsTheDragAndRefusesPansAndZoomsWhileItRuns) {
    Make();
    // Leaves a smooth pan running for the focus to cancel; it would otherwise pull the camera
    // towards x = 1 and raise an end event.
    controller->RelativeMoveSmoothly(kScreenCentre, kScreenCentre - Vector2{1.92f, 0.0f});
    engine::Runtime::RunFrames(3);
    bool finished = false;
    ASSERT_TRUE(controller->FocusTarget({-1.0f, -1.0f, -10.0f}, 4.0f, 0.5f, [&] { finished = true; }));
    EXPECT_TRUE(controller->IsOnFocusing());
    engine::Runtime::RunFrames(3);

    // No frame runs between here and the checks, so the focus itself cannot move the camera and
    // any difference would come from the refused calls.
    const Vector3 during = Position();
    const float depth = camera->orthographicSize();
    Pan({1.0f, 1.0f});
    controller->RelativeMoveSmoothly(kScreenCentre, kScreenCentre + Vector2{100.0f, 0.0f});
    controller->Zoom(0.1f);
    EXPECT_EQ(Position(), during);
    EXPECT_EQ(camera->orthographicSize(), depth);

    ASSERT_TRUE(RunUntil([&] { return finished; }));
    EXPECT_FALSE(controller->IsOnFocusing());
    ExpectNear(Position(), {-1.0f, -1.0f, -10.0f});
    EXPECT_NEAR(camera->orthographicSize(), 4.0f, 1e-4f);
    engine::Runtime::RunFrames(200);
    EXPECT_TRUE(endEvents->empty()); // the cancelled drag never ends
    EXPECT_TRUE(Logged("Vantor.CameraUtility.CameraController::FocusRoutine() - Finished"));

    // The focus left the size at 4, where a world unit is 240 pixels. Pan assumes 192, which holds
    // only at size 5; at size 4 its half unit would move the camera just 0.4.
    camera->SetOrthographicSize(5.0f);
    Pan({0.5f, 0.0f}); // pans are welcome again
    ExpectNear(Position(), {-1.5f, -1.0f, -10.0f}, 1e-3f);
}

TEST_F(CameraControllerTest, ABusyFocusRefusesOthersUnlessForced) {
    Make();
    int firstFinished = 0, secondFinished = 0;
    ASSERT_TRUE(controller->FocusTarget({1.0f, 0.0f, -10.0f}, 4.0f, 0.5f, [&] { ++firstFinished; }));
    // The last argument is the force flag. Without it a running focus wins, and false tells the
    // caller that nothing was started.
    EXPECT_FALSE(controller->FocusTarget({2.0f, 0.0f, -10.0f}, 4.0f, 0.5f, {}, false));
    EXPECT_FALSE(controller->FocusOut(0.5f));
    EXPECT_FALSE(controller->FocusOutAndIn({2.0f, 0.0f, -10.0f}, 4.0f));
    ASSERT_TRUE(controller->FocusTarget(
        {-2.0f, 0.0f, -10.0f}, 6.0f, 0.2f, [&] { ++secondFinished; }, true));
    ASSERT_TRUE(RunUntil([&] { return secondFinished > 0; }));
    // Runs past the 0.5 s of the first focus, to show that its callback stays silent once it has
    // been forced out.
    engine::Runtime::RunFor(Seconds(1.0));
    EXPECT_EQ(firstFinished, 0);
    EXPECT_EQ(secondFinished, 1);
    ExpectNear(Position(), {-2.0f, 0.0f, -10.0f});
}

TEST_F(CameraControllerTest, AFocusWithoutTimeLogsAndEndsWithoutItsCallback) {
    Make();
    // Both the controller's own time and the one passed below are zero, so no usable duration is
    // left.
    controller->focusingTime = 0.0f;
    bool finished = false;
    // Still returns true, as the focus did start; it ends within the call, so IsOnFocusing is
    // false right after.
    EXPECT_TRUE(controller->FocusTarget({1.0f, 0.0f, -10.0f}, 4.0f, 0.0f, [&] { finished = true; }));
    EXPECT_FALSE(controller->IsOnFocusing());
    engine::Runtime::RunFrames(30);
    EXPECT_FALSE(finished);
    EXPECT_TRUE(Logged("error: Vantor.CameraUtility.CameraController::FocusRoutine() - wrong smoothTime = 0"));
    ExpectNear(Position(), {0.0f, 0.0f, -10.0f}, 0.0f);
}

TEST_F(CameraControllerTest, FocusOutAndInGoesHomeAtTheLargestDepthThenToTheTarget) {
    Make();
    // Frames of 10 ms time the two legs more finely than the default ones. The step that follows
    // makes the current frame time match before the focus starts.
    const Seconds frame{0.01};
    engine::Runtime::Step(frame);
    const double begin = engine::Time::TimeSeconds();
    bool finished = false;
    ASSERT_TRUE(controller->FocusOutAndIn({-1.0f, 1.5f, -8.0f}, 3.5f, [&] { finished = true; }));
    // Negative means home has not been reached yet; the loop stores only the first arrival.
    double atHome = -1.0;
    for (int i = 0; i < 200 && !finished; ++i) {
        engine::Runtime::Step(frame);
        // Home is the authored position within 0.0001 units (1e-8 is the square) together with a
        // size of 8, the upper zoom limit.
        const bool home = (Position() - data.settings.position).SqrMagnitude() < 1e-8f &&
                          std::fabs(camera->orthographicSize() - 8.0f) < 1e-4f;
        if (home && atHome < 0.0)
            atHome = engine::Time::TimeSeconds() - begin;
    }
    ASSERT_TRUE(finished);
    const double total = engine::Time::TimeSeconds() - begin;
    ASSERT_GE(atHome, 0.0);
    EXPECT_NEAR(atHome, 0.1, 0.025);
    // With home reached at about 0.1 s, the way in to the target takes the remaining 0.4 s.
    EXPECT_NEAR(total, 0.5, 0.035);
    ExpectNear(Position(), {-1.0f, 1.5f, -8.0f});
    EXPECT_NEAR(camera->orthographicSize(), 3.5f, 1e-4f);
}

TEST_F(CameraControllerTest, CurrentFocusReadsPositionRotationAndDepth) {
    Make(false);
    Place({1.0f, 2.0f, -3.0f});
    camera->transform().SetRotationZ(30.0f);
    camera->SetFieldOfView(45.0f);
    const CameraController::FocusData focus = controller->GetCurrentFocus();
    EXPECT_EQ(focus.position, (Vector3{1.0f, 2.0f, -3.0f}));
    EXPECT_FLOAT_EQ(focus.rotation, 30.0f);
    // The camera is a perspective one, so its depth is the field of view and not the orthographic
    // size.
    EXPECT_FLOAT_EQ(focus.depth, 45.0f);
}

TEST_F(CameraControllerTest, StartingWithoutACameraTakesTheMainCamera) {
    engine::GameObject* mainObject = engine::GameObject::Create("Main Camera");
    mainObject->SetTag(engine::Camera::MainCameraTag);
    auto* mainCamera = mainObject->AddComponent<engine::Camera>();
    auto* own = engine::GameObject::Create("Own")->AddComponent<engine::Camera>();
    auto* withOwn = engine::GameObject::Create("A")->AddComponent<CameraController>();
    withOwn->SetCamera(own);
    auto* without = engine::GameObject::Create("B")->AddComponent<CameraController>();
    // The controllers look for a camera when they start, which takes a frame; the one given its
    // own camera beforehand must keep it.
    engine::Runtime::Step();
    EXPECT_EQ(without->CurrentCamera(), mainCamera);
    EXPECT_EQ(withOwn->CurrentCamera(), own);
}

TEST_F(CameraControllerTest, WithoutACameraNothingMovesOrFails) {
    auto* alone = engine::GameObject::Create("Alone")->AddComponent<CameraController>();
    alone->Initialize(nullptr, &data);
    alone->RelativeMove(kScreenCentre, kScreenCentre + Vector2{100.0f, 0.0f});
    alone->RelativeMoveSmoothly(kScreenCentre, kScreenCentre + Vector2{100.0f, 0.0f});
    alone->MoveInTime({1.0f, 1.0f, 1.0f}, 0.1f);
    alone->Zoom(0.1f);
    alone->SetClampedPosition({1.0f, 1.0f, 1.0f});
    // A focus reports the lack of a camera by returning false, while the calls above simply do
    // nothing.
    EXPECT_FALSE(alone->FocusTarget({1.0f, 1.0f, 1.0f}, 4.0f, 0.1f));
    EXPECT_FALSE(alone->IsOnFocusing());
    engine::Runtime::RunFrames(30);
    EXPECT_TRUE(endEvents->empty());
    // With no camera to measure by, the offset of a 100 pixel drag is the zero vector.
    EXPECT_EQ(alone->GetRelativeOffset({0, 0}, {100, 100}), Vector3{});
}

TEST_F(CameraControllerTest, ACameraDestroyedDuringAMoveEndsItQuietly) {
    Make();
    controller->MoveInTime({3.0f, 0.0f, -10.0f}, 0.5f);
    engine::Runtime::Step();
    // The move has most of its half second left and must stop without raising its end.
    engine::Object::Destroy(&camera->gameObject());
    engine::Runtime::RunFor(Seconds(1.0));
    EXPECT_EQ(controller->CurrentCamera(), nullptr);
    EXPECT_TRUE(endEvents->empty());
}

TEST_F(CameraControllerTest, BoundaryJsonKeepsItsAuthoredKeyOrder) {
    const std::string json = engine::Json::ToJson(data.boundary);
    // The quotes belong to the search text, so that "x" cannot match inside "useX".
    const std::vector<std::string> keys = {"\"useX\"", "\"x\"", "\"useY\"",    "\"y\"",
                                           "\"useZ\"", "\"z\"", "\"useZoom\"", "\"zoom\""};
    size_t at = 0;
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        // Each search begins after the key found before it, so a key written out of order is not
        // found.
        const size_t found = json.find(key, at);
        ASSERT_NE(found, std::string::npos) << json;
        at = found + key.size();
    }
    // Reads the written text back in strict mode and samples values from both the settings and the
    // boundary.
    auto back = engine::Json::FromJson<CameraData>(engine::Json::ToJson(data), engine::JsonMode::Strict);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value.settings.position, data.settings.position);
    EXPECT_FLOAT_EQ(back.value.boundary.zoom.max, 8.0f);
    EXPECT_TRUE(back.value.boundary.useZoom);
}

} // namespace
