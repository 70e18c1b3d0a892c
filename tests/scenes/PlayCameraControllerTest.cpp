/*
 * Drives a PlayCameraController over a small world of four linked areas and checks where the
 * camera ends up after drags, releases, glides, jumps and a focus. The fixture wires the world,
 * camera and controller by hand; a test then feeds in drag points or direct calls, lets the
 * runtime play the glide's frames and reads the camera's position back. Two recorders complete the
 * picture: moveEnds collects the move-end events, and the captured log shows the move sound. Both
 * accumulate, so a test that checks several moves clears them in between.
 */
#include "engine/EngineTestFixture.h"

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/SpawnBatch.h"
#include "engine/time/Runtime.h"
#include "game/scenes/PlayCameraController.h"
#include "game/scenes/world/WorldLayout.h"
#include "game/scenes/world/WorldManager.h"
#include "game/scenes/world/area/AreaLayout.h"
#include "game/scenes/world/area/Farm.h"
#include "game/scenes/world/area/FlowerWorkshop.h"
#include "game/scenes/world/area/Forest.h"
#include "game/scenes/world/area/Plaza.h"
#include "vantor/Camera/CameraController.h"
#include "vantor/Input/ICameraDragReceiver.h"
#include "vantor/Sound/MusicBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Vector2;
using engine::Vector3;
using Managed::AreaCode;
using Vantor::CameraUtility::CameraController;

// A 1024 by 2048 pixel screen under an orthographic camera of size 8 shows 16 world units over 2048 pixels: 128
// pixels are one world unit, and every conversion below is exact in binary.
constexpr float kPixelsPerUnit = 128.0f;
constexpr Vector2 kScreenCentre{512.0f, 1024.0f};
constexpr float kCameraZ = -10.0f;
const std::string kMoveSound = "sfx type(MoveArea)";

// Four areas of the default 10 by 20 units:
//
//                    Forest (0, 20)
//   Workshop (-10, 0)  Plaza (0, 0)   Farm (10, 0)
//
// The plaza links to all three; the workshop only to the plaza on its right.
class PlayCameraControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetSize(1024, 2048);
        engine::Runtime::Step(); // gives the frame time a value, as inside a running game
        {
            // The braces bound the batch's lifetime: area codes, links and the controller's camera
            // are all assigned while it is alive, and it is destroyed before the music box is
            // created.
            engine::SpawnBatch batch;
            world = engine::GameObject::Create("World")->AddComponent<WorldManager>();
            // Links are given in the order left, right, up, down, as the positions show: the
            // workshop at x -10, the farm at x 10, the forest at y 20 and nothing below.
            AddArea<Plaza>({0.0f, 0.0f}, {AreaCode::FlowerWorkshop, AreaCode::Farm, AreaCode::Forest, AreaCode::None});
            AddArea<FlowerWorkshop>({-10.0f, 0.0f}, {AreaCode::None, AreaCode::Plaza, AreaCode::None, AreaCode::None});
            AddArea<Farm>({10.0f, 0.0f}, {AreaCode::Plaza, AreaCode::None, AreaCode::None, AreaCode::None});
            AddArea<Forest>({0.0f, 20.0f}, {AreaCode::None, AreaCode::None, AreaCode::None, AreaCode::Plaza});

            engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
            cameraObject->SetTag(engine::Camera::MainCameraTag);
            cameraObject->transform().SetPosition({0.0f, 0.0f, kCameraZ});
            camera = cameraObject->AddComponent<engine::Camera>();
            camera->SetOrthographicSize(8.0f);
            controller = engine::GameObject::Create("PlayCamera")->AddComponent<PlayCameraController>();
            controller->SetCamera(camera);
        }
        engine::GameObject::Create("MusicBox")->AddComponent<Vantor::Sound::MusicBox>();
        moveEnds = std::make_shared<std::vector<Vector3>>();
        // The handler captures its own shared pointer rather than the fixture, so the vector lives
        // as long as the subscription does, even past the end of the test.
        auto ends = moveEnds;
        CameraController::OnCameraMoveRoutineEnd.Subscribe([ends](Vector3 p) { ends->push_back(p); });
    }

    // The layout takes its code from the area component itself, so the two cannot disagree. The
    // area must also be entered in the world's list by hand.
    template <class TArea> void AddArea(Vector2 centre, AreaLayout::LinkedAreaCode links) {
        engine::GameObject* object = engine::GameObject::Create("Area");
        object->transform().SetPosition(Vector3(centre, 0.0f));
        AreaLayout* layout = object->AddComponent<AreaLayout>();
        TArea* area = object->AddComponent<TArea>();
        layout->areaCode = area->areaCode;
        layout->linkedArea = links;
        world->areas.push_back(area);
    }

    // One drag step of the finger that moves the camera by `units` world units.
    void Drag(Vector2 units) {
        const Vector2 from = kScreenCentre;
        // The world follows the finger, so the finger goes the opposite way to the camera. For
        // units (3, 1) it moves from (512, 1024) to (128, 896), which is 384 and 128 pixels back.
        // Each step starts at the screen centre again, and large steps simply end off the screen.
        controller->OnDraggingCamera(from, from - units * kPixelsPerUnit);
    }
    Vector3 Position() const { return camera->transform().Position(); }
    void Place(Vector2 position) { camera->transform().SetPosition(Vector3(position, kCameraZ)); }
    // Runs the frames of a glide (half a second by default) with room to spare.
    void FinishGlide() { engine::Runtime::RunFor(engine::Runtime::Seconds(1.0)); }
    int Sounds() const {
        int count = 0;
        for (const std::string& line : logLines)
            count += line.find(kMoveSound) != std::string::npos ? 1 : 0;
        return count;
    }

    WorldManager* world = nullptr;
    engine::Camera* camera = nullptr;
    PlayCameraController* controller = nullptr;
    std::shared_ptr<std::vector<Vector3>> moveEnds;
};

// Also compares z, so a pan, glide or jump that shifted the camera in depth would fail here.
void ExpectAt(Vector3 actual, Vector2 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, kCameraZ);
}

TEST_F(PlayCameraControllerTest, ADragPansAlongItsFirstAxisOnlyAndStopsAtTheNeighboursCentres) {
    struct Case {
        const char* what;
        Vector2 start;
        // Steps of one single drag: no release comes between them, which is what lets a case check
        // that the first axis is kept.
        std::vector<Vector2> drags;
        Vector2 expected;
    };
    // Limits apply to the sum of the steps: 4 and then 40 units would reach x 44, but the farm's
    // centre holds the camera at 10. On a side without a neighbour the limit is the area's own
    // centre.
    const std::vector<Case> cases = {
        {"mostly horizontal: along x only", {0, 0}, {{3, 1}}, {3, 0}},
        {"the axis stays horizontal for the whole drag", {0, 0}, {{3, 0}, {0, 5}}, {3, 0}},
        {"no further right than the right neighbour's centre", {0, 0}, {{4, 0}, {40, 0}}, {10, 0}},
        {"no further left than the left neighbour's centre", {0, 0}, {{-40, 0}}, {-10, 0}},
        {"a tie of the axes is horizontal", {0, 0}, {{2, 2}}, {2, 0}},
        {"mostly vertical: along y only, up to the upper neighbour", {0, 0}, {{1, 3}, {0, 40}}, {0, 20}},
        {"no lower neighbour: not below the own centre", {0, 0}, {{0.5f, -3}}, {0, 0}},
        {"no left neighbour: not left of the own centre, and not vertically", {-10, 0}, {{-3, 0}, {0, 3}}, {-10, 0}},
        {"no vertical neighbours: a vertical drag moves nothing", {-10, 0}, {{0, 4}}, {-10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Place(c.start);
        for (const Vector2 drag : c.drags)
            Drag(drag);
        ExpectAt(Position(), c.expected);
        EXPECT_TRUE(controller->IsOnDragging());
        // Ends the drag and plays out its glide, so that neither the chosen axis nor a moving
        // camera reaches into the next case.
        controller->OnEndDraggingCamera();
        FinishGlide();
    }
}

TEST_F(PlayCameraControllerTest, AReleaseFromOneUnitOnGlidesToTheNeighbourWithTheMoveSoundAndShorterGoesBack) {
    struct Case {
        Vector2 drag;
        Vector2 target;
        AreaCode current;
        bool sound;
    };
    // The pairs sit on either side of the threshold: 0.99 units go back to the plaza in silence,
    // 1.0 goes on to the neighbour. One unit is exactly 128 pixels, so rounding cannot tip the
    // boundary cases.
    const std::vector<Case> cases = {
        {{0.99f, 0}, {0, 0}, AreaCode::Plaza, false},           {{1.0f, 0}, {10, 0}, AreaCode::Farm, true},
        {{-1.0f, 0}, {-10, 0}, AreaCode::FlowerWorkshop, true}, {{0, 0.99f}, {0, 0}, AreaCode::Plaza, false},
        {{0, 1.0f}, {0, 20}, AreaCode::Forest, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drag (" << c.drag.x << ", " << c.drag.y << ")");
        Place({0, 0});
        // The previous case may have ended in another area, and its move end made that one
        // current.
        world->SetCurrentArea(AreaCode::Plaza);
        logLines.clear();
        moveEnds->clear();
        Drag(c.drag);
        ExpectAt(Position(), c.drag);
        EXPECT_EQ(controller->BeginDraggingAreaCode(), AreaCode::Plaza);

        controller->OnEndDraggingCamera();
        // Checked before any frame runs: the sound belongs to the release, not to the arrival.
        EXPECT_EQ(Sounds(), c.sound ? 1 : 0);
        EXPECT_FALSE(controller->IsOnDragging());
        EXPECT_EQ(controller->BeginDraggingAreaCode(), AreaCode::None);
        FinishGlide();
        ExpectAt(Position(), c.target);
        // A glide back to the starting area raises its move end as well, and just once.
        ASSERT_EQ(moveEnds->size(), 1u);
        EXPECT_EQ(world->CurrentArea(), c.current) << "the move end makes the area under the camera current";
    }
}

TEST_F(PlayCameraControllerTest, TheNextAreaIsTheNeighbourOnTheAxisWithinTheToleranceOrTheCurrentOne) {
    struct Case {
        AreaCode current;
        Vector2 direction;
        Vector2 target;
        const char* log;
    };
    // The direction (0.91, 0.4146) is a unit vector about 24 degrees off the x axis and still
    // counts as right. At 45 degrees, or with no direction at all, no axis matches, so the current
    // area's centre is returned and nothing is logged.
    const std::vector<Case> cases = {
        {AreaCode::Plaza, {0, 1}, {0, 20}, "Swipe Up - targetArea=Forest"},
        {AreaCode::Plaza, {0, -1}, {0, 0}, "Swipe Down - targetArea=Plaza"},
        {AreaCode::Plaza, {-1, 0}, {-10, 0}, "Swipe Left - targetArea=FlowerWorkshop"},
        {AreaCode::Plaza, {0.91f, 0.4146f}, {10, 0}, "Swipe Right - targetArea=Farm"},
        {AreaCode::FlowerWorkshop, {-1, 0}, {-10, 0}, "Swipe Left - targetArea=FlowerWorkshop"},
        {AreaCode::Plaza, {0.7f, 0.7f}, {0, 0}, nullptr},
        {AreaCode::Plaza, {0, 0}, {0, 0}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction (" << c.direction.x << ", " << c.direction.y << ")");
        logLines.clear();
        ExpectAt(controller->GetTargetAreaPosition(c.current, c.direction), c.target);
        if (c.log) {
            // Compares the whole log, so a second line would fail as much as a wrong one.
            EXPECT_EQ(logLines, std::vector<std::string>{std::string("info: ") + c.log});
        } else {
            EXPECT_TRUE(logLines.empty());
        }
    }
}

TEST_F(PlayCameraControllerTest, AMoveGlidesWithTheSoundAndAJumpIsInstantSilentAndRaisesNoMoveEnd) {
    Place({3, 0});
    controller->MoveToArea(AreaCode::Plaza);
    EXPECT_EQ(Sounds(), 1) << "even for the area it is already in";
    FinishGlide();
    ExpectAt(Position(), {0, 0});
    EXPECT_EQ(moveEnds->size(), 1u);

    logLines.clear();
    moveEnds->clear();
    controller->MoveToArea(AreaCode::Farm);
    // One frame gets the glide under way, so the jump has to interrupt a movement in progress.
    engine::Runtime::Step();
    controller->JumpToArea(AreaCode::Forest);
    ExpectAt(Position(), {0, 20});
    FinishGlide();
    ExpectAt(Position(), {0, 20});
    EXPECT_TRUE(moveEnds->empty()) << "the jump stopped the glide";
    EXPECT_EQ(Sounds(), 1) << "only the glide's";

    // The world reaches the camera as the scene's one area camera.
    world->JumpToTargetArea(AreaCode::FlowerWorkshop);
    ExpectAt(Position(), {-10, 0});
    // A jump raises no move end, so the current area cannot depend on that event here as it does
    // after a glide.
    EXPECT_EQ(world->CurrentArea(), AreaCode::FlowerWorkshop);
}

TEST_F(PlayCameraControllerTest, ADragOutsideEveryAreaOrDuringAFocusMovesNothing) {
    // Far beyond the farm and the forest, so no area lies under the camera when the drag begins.
    Place({100, 100});
    Drag({2, 0});
    ExpectAt(Position(), {100, 100});
    EXPECT_FALSE(controller->IsOnDragging());
    EXPECT_TRUE(Logged("error: WorldManager::GetArea"));
    controller->OnEndDraggingCamera();
    EXPECT_TRUE(moveEnds->empty()) << "a release without a drag starts no glide";

    // A drag that began over an area keeps its state through a release during a focus.
    Place({0, 0});
    Drag({2, 0});
    ASSERT_TRUE(controller->FocusTarget({0, 0, kCameraZ}, 8.0f, 0.5f));
    const Vector3 focusing = Position();
    Drag({2, 0});
    ExpectAt(Position(), focusing.XY());
    // The focus swallows this release, so the drag's state survives it. Only the release after the
    // focus has run out clears the state.
    controller->OnEndDraggingCamera();
    EXPECT_TRUE(controller->IsOnDragging());
    EXPECT_EQ(controller->BeginDraggingAreaCode(), AreaCode::Plaza);
    FinishGlide();
    controller->OnEndDraggingCamera();
    EXPECT_FALSE(controller->IsOnDragging());
}

TEST_F(PlayCameraControllerTest, TheWorldsLayoutGivesTheMoveTimeAndTheBoundaryThatAlsoHoldsADrag) {
    auto* layout = engine::GameObject::Create("WorldLayout")->AddComponent<WorldLayout>();
    // The layout has to be filled before the next step, because the controller takes its values
    // when it starts.
    layout->data.camera.moveTime = 0.25f;
    layout->data.camera.boundary.useX = true;
    layout->data.camera.boundary.x = {-10.0f, 4.0f};
    engine::Runtime::Step(); // the controller starts
    EXPECT_FLOAT_EQ(controller->moveTime, 0.25f);

    // Without the boundary the camera would reach x 6, as the farm's centre allows up to 10; the
    // boundary stops it at 4.
    Drag({6, 0});
    ExpectAt(Position(), {4, 0});
    controller->OnEndDraggingCamera();
    // The two runs bracket the glide of 0.25 seconds: nothing has ended after 0.2, and it has
    // after 0.3.
    engine::Runtime::RunFor(engine::Runtime::Seconds(0.2));
    EXPECT_TRUE(moveEnds->empty());
    engine::Runtime::RunFor(engine::Runtime::Seconds(0.1));
    ASSERT_EQ(moveEnds->size(), 1u) << "a glide of a quarter second";
    // The boundary holds the drag but not the glide, which goes past 4 to the farm's centre.
    ExpectAt(Position(), {10, 0});
}

TEST_F(PlayCameraControllerTest, TheFirstControllerIsTheOneTheTouchInputAndTheWorldFind) {
    EXPECT_EQ(PlayCameraController::Instance(), controller);
    EXPECT_EQ(dynamic_cast<PlayCameraController*>(engine::FindObjectOfType<ICameraDragReceiver>()), controller);
    EXPECT_EQ(dynamic_cast<PlayCameraController*>(engine::FindObjectOfType<IAreaCamera>()), controller);

    engine::GameObject* second = engine::GameObject::Create("SecondCamera");
    second->AddComponent<PlayCameraController>();
    engine::Runtime::Step();
    EXPECT_EQ(PlayCameraController::Instance(), controller);
    // The second controller is gone after one frame, so a search by type cannot return it in place
    // of the first.
    EXPECT_EQ(engine::FindObjectsOfType<PlayCameraController>().size(), 1u);
}

} // namespace
