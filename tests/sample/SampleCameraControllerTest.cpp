/*
 * Drives SampleCameraController through real engine frames and checks two contracts: a single live
 * instance, and control of the camera tagged as main. Destruction and camera pickup are checked
 * only after `Runtime::Step`, so each test arranges its objects, steps, and then looks at the
 * result.
 */
#include "engine/EngineTestFixture.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/time/Runtime.h"
#include "sample/SampleCameraController.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

class SampleCameraControllerTest : public EngineTest {};

TEST_F(SampleCameraControllerTest, TheFirstIsTheInstanceAndALaterCopyRemovesItsObject) {
    auto* first = engine::GameObject::Create("Camera Controller")->AddComponent<SampleCameraController>();
    engine::GameObject* copyObject = engine::GameObject::Create("Copy");
    copyObject->AddComponent<SampleCameraController>();
    // The handle is taken before the step because the copy's object is gone afterwards; testing it
    // then is valid where the raw pointer would dangle.
    engine::Handle<engine::GameObject> copy(copyObject);
    engine::Runtime::Step();
    EXPECT_EQ(SampleCameraController::Instance(), first);
    EXPECT_FALSE(copy);

    engine::Object::Destroy(&first->gameObject());
    engine::Runtime::Step();
    EXPECT_EQ(SampleCameraController::Instance(), nullptr);
    auto* next = engine::GameObject::Create("Next")->AddComponent<SampleCameraController>();
    // No step comes first: a new controller becomes the instance as soon as it is added, once the
    // old one has cleared the slot.
    EXPECT_EQ(SampleCameraController::Instance(), next);
}

TEST_F(SampleCameraControllerTest, ControlsTheMainCameraAsTheFrameworkControllerDoes) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::MainCameraTag);
    cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    auto* controller = engine::GameObject::Create("Camera Controller")->AddComponent<SampleCameraController>();
    controller->initializeData.boundary.useX = true;
    controller->initializeData.boundary.x = {-1.0f, 1.0f};
    engine::Runtime::Step();
    ASSERT_EQ(controller->CurrentCamera(), camera);

    // Three world units of finger to the left (192 pixels a unit): the camera stops at x max.
    controller->RelativeMove({540.0f, 960.0f}, {540.0f - 3.0f * 192.0f, 960.0f});
    // The finger goes from x 540 to -36, which would carry the camera from 0 to 3; the boundary
    // {-1, 1} holds it at 1.
    EXPECT_NEAR(cameraObject->transform().Position().x, 1.0f, 1e-4f);

    // The callback sets this flag, which ends the bounded run below.
    bool finished = false;
    ASSERT_TRUE(controller->FocusTarget({0.0f, 0.0f, -10.0f}, 4.0f, 0.2f, [&] { finished = true; }));
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return finished; }, 600));
    EXPECT_TRUE(Logged("SampleCameraController::FocusRoutine() - Finished"));
    EXPECT_FALSE(Logged("Vantor.CameraUtility"));
}

} // namespace
