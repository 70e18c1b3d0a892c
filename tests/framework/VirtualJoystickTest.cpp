#include "engine/EngineTestFixture.h"

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"
#include "vantor/Input/VirtualJoystick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Vantor::Input::VirtualJoystick;

// An interface image as the joystick sees it: shown while enabled.
class FakeImage : public engine::Component {};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A 300 by 300 pixel container pivoted at its lower right corner, with the stick inside it.
class VirtualJoystickTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* containerObject = GameObject::Create("Container");
        GameObject* stickObject = GameObject::Create("Stick", containerObject);
        container = containerObject->AddComponent<FakeImage>();
        stick = stickObject->AddComponent<FakeImage>();
        engine::SpawnBatch batch;
        joystick = GameObject::Create("Joystick")->AddComponent<VirtualJoystick>();
        joystick->imgContainer = container;
        joystick->imgStick = stick;
        joystick->containerSize = {300.0f, 300.0f};
        joystick->containerPivot = {1.0f, 0.0f};
    }

    static VirtualJoystick::PointerEvent At(float x, float y) { return {0, {x, y}, nullptr}; }
    Vector3 StickPosition() const { return stick->transform().LocalPosition(); }

    FakeImage* container = nullptr;
    FakeImage* stick = nullptr;
    VirtualJoystick* joystick = nullptr;
};

TEST_F(VirtualJoystickTest, StartsHiddenWithoutDirection) {
    EXPECT_FALSE(joystick->IsActive());
    EXPECT_EQ(joystick->Direction(), Vector3{});
    EXPECT_FALSE(container->enabled());
    EXPECT_FALSE(stick->enabled());
}

TEST_F(VirtualJoystickTest, APressShowsTheStickCentredUnderTheFinger) {
    joystick->OnPointerDown(At(500.0f, 600.0f));
    EXPECT_TRUE(joystick->IsActive());
    EXPECT_TRUE(container->enabled());
    EXPECT_TRUE(stick->enabled());
    EXPECT_EQ(container->transform().Position(), (Vector3{650.0f, 450.0f, 0.0f}));
    ExpectNear(joystick->Direction(), {});
    ExpectNear(StickPosition(), {});
}

TEST_F(VirtualJoystickTest, ADragGivesADirectionOfAtMostLengthOne) {
    struct Case {
        const char* what;
        Vector2 finger;
        Vector3 direction;
    };
    const float diagonal = 1.0f / std::sqrt(2.0f);
    // The container spans x 350..650 and y 450..750 after the press at (500, 600).
    const std::vector<Case> cases{
        {"the centre", {500.0f, 600.0f}, {0.0f, 0.0f, 0.0f}},
        {"half way to the right edge", {575.0f, 600.0f}, {0.5f, 0.0f, 0.0f}},
        {"the left edge", {350.0f, 600.0f}, {-1.0f, 0.0f, 0.0f}},
        {"the top edge", {500.0f, 750.0f}, {0.0f, 0.0f, 1.0f}},
        {"the upper right corner", {650.0f, 750.0f}, {diagonal, 0.0f, diagonal}},
        {"the lower left corner", {350.0f, 450.0f}, {-diagonal, 0.0f, -diagonal}},
        {"far beyond the container", {500.0f, 3000.0f}, {0.0f, 0.0f, 1.0f}},
        {"a little down and left", {470.0f, 540.0f}, {-0.2f, 0.0f, -0.4f}},
    };
    joystick->OnPointerDown(At(500.0f, 600.0f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        joystick->OnDrag(At(c.finger.x, c.finger.y));
        ExpectNear(joystick->Direction(), c.direction);
        EXPECT_LE(joystick->Direction().Magnitude(), 1.0f + 1e-5f);
        // The stick moves a third of the container's size per unit of direction, so it stays on the container.
        ExpectNear(StickPosition(), {100.0f * c.direction.x, 100.0f * c.direction.z, 0.0f});
    }
}

TEST_F(VirtualJoystickTest, ReleaseHidesTheStickAndZeroesTheDirection) {
    joystick->OnPointerDown(At(500.0f, 600.0f));
    joystick->OnDrag(At(650.0f, 750.0f));
    joystick->OnPointerUp(At(650.0f, 750.0f));
    EXPECT_FALSE(joystick->IsActive());
    EXPECT_EQ(joystick->Direction(), Vector3{});
    EXPECT_EQ(StickPosition(), Vector3{});
    EXPECT_FALSE(container->enabled());
    EXPECT_FALSE(stick->enabled());
}

TEST_F(VirtualJoystickTest, OtherPivotsAndPressCameras) {
    // Pivoted at its upper left corner, x runs from -1 at the left edge and z from +1 at the top edge.
    joystick->containerPivot = {0.0f, 1.0f};
    container->transform().SetPosition({100.0f, 400.0f, 0.0f});
    joystick->OnDrag(At(250.0f, 250.0f));
    ExpectNear(joystick->Direction(), {0.0f, 0.0f, 0.0f});
    joystick->OnDrag(At(175.0f, 400.0f));
    ExpectNear(joystick->Direction(), {-0.5f / std::sqrt(1.25f), 0.0f, 1.0f / std::sqrt(1.25f)});

    // On a canvas seen by a camera, the finger's screen point is carried onto the container's plane first: a
    // 100 pixel screen under an orthographic camera of size 500 centred on (500, 500) scales pixels by ten.
    engine::Screen::SetSize(100, 100);
    GameObject* cameraObject = GameObject::Create("UICamera");
    cameraObject->transform().SetPosition({500.0f, 500.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(500.0f);
    joystick->containerPivot = {1.0f, 0.0f};
    container->transform().SetPosition({650.0f, 450.0f, 0.0f});
    joystick->OnDrag({0, {57.5f, 60.0f}, camera});
    ExpectNear(joystick->Direction(), {0.5f, 0.0f, 0.0f});
}

TEST_F(VirtualJoystickTest, AContainerWithoutAreaOrImageLeavesTheDirectionAlone) {
    joystick->OnPointerDown(At(500.0f, 600.0f));
    joystick->OnDrag(At(575.0f, 600.0f));
    joystick->containerSize = {0.0f, 300.0f};
    joystick->OnDrag(At(350.0f, 600.0f));
    ExpectNear(joystick->Direction(), {0.5f, 0.0f, 0.0f});
    EXPECT_FALSE(std::isnan(StickPosition().x));

    joystick->containerSize = {300.0f, 300.0f};
    engine::Object::DestroyImmediate(&container->gameObject());
    joystick->OnDrag(At(350.0f, 600.0f));
    joystick->OnPointerDown(At(350.0f, 600.0f));
    ExpectNear(joystick->Direction(), {0.5f, 0.0f, 0.0f});
}

} // namespace
