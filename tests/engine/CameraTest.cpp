/*
 * Checks how a camera converts between world, viewport and screen coordinates, and how the screen
 * and the main camera are chosen and reset. The tests build cameras through one fixture helper,
 * set the screen size first, and then compare conversions with hand-computed points, with their
 * own inverse, or with rays and matrices that must describe the same view. Screen size and the set
 * of live cameras are shared state, so tests that loop over several cameras call Runtime::ResetAll
 * between rounds.
 */
#include "EngineTestFixture.h"

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Absolute tolerance in world units. Comparisons in pixels or in viewport units pass their own
// value, since the scales differ widely.
constexpr float kEps = 2e-3f;

// Compares axis by axis without stopping at the first mismatch. A failure is reported at these
// lines, so callers in loops set a SCOPED_TRACE to tell which case it was.
void ExpectNear(Vector3 actual, Vector3 expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

class CameraTest : public EngineTest {
protected:
    // The rotation is about the Z axis only, so the camera rolls but keeps looking along +Z; the
    // depth and ray checks below rely on that. The tests do not delete the returned camera.
    Camera* MakeCamera(Vector3 position, float rotation = 0.0f, bool orthographic = true) {
        GameObject* go = GameObject::Create("camera");
        go->transform().SetPosition(position);
        go->transform().SetRotationZ(rotation);
        auto* camera = go->AddComponent<Camera>();
        camera->SetOrthographic(orthographic);
        return camera;
    }
};

TEST_F(CameraTest, OrthographicViewMapsItsSizeToTheScreen) {
    Screen::SetSize(1080, 1920);
    Camera* camera = MakeCamera({3, 4, -10});
    camera->SetOrthographicSize(8.0f);
    EXPECT_NEAR(camera->aspect(), 1080.0f / 1920.0f, 1e-6f);

    struct Case {
        const char* name;
        Vector3 world;
        Vector3 screen;
    };
    // The size is half the visible height, so the half width follows from the aspect: 8 * 1080 /
    // 1920 = 4.5. The left edge is then at x = 3 - 4.5 = -1.5.
    const float halfWidth = 8.0f * 1080.0f / 1920.0f;
    // Screen z is the distance along the view direction from the camera at z = -10: world z 0
    // gives 10, and world z -12 gives -2. The top edge is the camera's y plus the size, 4 + 8 =
    // 12.
    const std::vector<Case> cases = {
        {"centre", {3, 4, 0}, {540, 960, 10}},
        {"top edge", {3, 12, 0}, {540, 1920, 10}},
        {"lower left corner", {3 - halfWidth, -4, 0}, {0, 0, 10}},
        {"behind the camera keeps its signed depth", {3, 4, -12}, {540, 960, -2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The view shows 16 units over 1920 pixels, or 120 pixels per unit, so 0.05 pixels is
        // about 0.0004 units.
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, 0.05f);
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
    }
}

TEST_F(CameraTest, ConversionsRoundTripForEveryKindOfCamera) {
    Screen::SetSize(1440, 2560);
    struct Case {
        const char* name;
        bool orthographic;
        float rotation;
        Rect rect;
    };
    const std::vector<Case> cases = {
        {"orthographic", true, 0.0f, {0, 0, 1, 1}},
        {"orthographic turned", true, 30.0f, {0, 0, 1, 1}},
        {"orthographic letterboxed", true, 0.0f, {0.0f, 0.1f, 1.0f, 0.8f}},
        {"perspective", false, 0.0f, {0, 0, 1, 1}},
        {"perspective turned and pillarboxed", false, -45.0f, {0.1f, 0.0f, 0.8f, 1.0f}},
    };
    // With the camera at z = -10 these points have depths 10, 13 and 30. They stay in front of it,
    // because a perspective view cannot be inverted at depth zero.
    const std::vector<Vector3> points = {{0, 0, 0}, {1.5f, -2.25f, 3}, {-7, 9, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime::ResetAll();
        // ResetAll puts the screen back to its default size, so the size has to be set again
        // before the new camera is used.
        Screen::SetSize(1440, 2560);
        Camera* camera = MakeCamera({2, -1, -10}, c.rotation, c.orthographic);
        camera->SetFieldOfView(50.0f);
        camera->SetRect(c.rect);
        for (Vector3 p : points) {
            Vector3 screen = camera->WorldToScreenPoint(p);
            ExpectNear(camera->ScreenToWorldPoint(screen), p);
            Vector3 viewport = camera->WorldToViewportPoint(p);
            ExpectNear(camera->ViewportToWorldPoint(viewport), p);
            ExpectNear(camera->ScreenToViewportPoint(screen), viewport, 1e-4f);
        }
        // The centre of the camera's rect always looks at the point straight ahead.
        Rect pixels = camera->pixelRect();
        // The z of 10 is a depth, which from a camera at z = -10 lands on world z 0.
        Vector3 ahead = camera->ScreenToWorldPoint({pixels.center().x, pixels.center().y, 10});
        ExpectNear(ahead, {2, -1, 0});
    }
}

TEST_F(CameraTest, ViewportRectPlacesTheViewOnTheScreen) {
    Screen::SetSize(2400, 1080);
    Camera* camera = MakeCamera({0, 0, -10});
    camera->SetOrthographicSize(5.0f);
    camera->SetRect({0.1f, 0.0f, 0.8f, 1.0f}); // bars at the sides
    Rect pixels = camera->pixelRect();
    // The rect is in fractions of the screen: 0.1 * 2400 = 240 and 0.8 * 2400 = 1920.
    EXPECT_FLOAT_EQ(pixels.x, 240.0f);
    EXPECT_FLOAT_EQ(pixels.width, 1920.0f);
    EXPECT_FLOAT_EQ(pixels.height, 1080.0f);
    // The aspect comes from the camera's own pixel rect, not from the whole screen, which would
    // give 2400 / 1080.
    EXPECT_NEAR(camera->aspect(), 1920.0f / 1080.0f, 1e-5f);
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {1200, 540, 10}, 0.05f);
    ExpectNear(camera->ScreenToViewportPoint({240, 0, 0}), {0, 0, 0}, 1e-5f);

    // An aspect set by hand overrides the derived one until ResetAspect.
    camera->SetAspect(2.0f);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    camera->ResetAspect();
    EXPECT_NEAR(camera->aspect(), 1920.0f / 1080.0f, 1e-5f);

    struct Case {
        Rect asked;
        Rect kept;
    };
    // The rect is cut to the unit square by its edges. In the second case the right edge stays at
    // -0.2 + 1.0 = 0.8 while the left moves to 0, leaving a width of 0.8. A negative width becomes
    // 0.
    const std::vector<Case> cases = {
        {{0.5f, 0.5f, 1.0f, 1.0f}, {0.5f, 0.5f, 0.5f, 0.5f}},
        {{-0.2f, 0.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.8f, 1.0f}},
        {{0.2f, 0.3f, -1.0f, 0.1f}, {0.2f, 0.3f, 0.0f, 0.1f}},
    };
    for (const auto& c : cases) {
        camera->SetRect(c.asked);
        Rect kept = camera->rect();
        EXPECT_NEAR(kept.x, c.kept.x, 1e-6f);
        EXPECT_NEAR(kept.y, c.kept.y, 1e-6f);
        EXPECT_NEAR(kept.width, c.kept.width, 1e-6f);
        EXPECT_NEAR(kept.height, c.kept.height, 1e-6f);
    }
}

TEST_F(CameraTest, ScreenRaysPassThroughTheWorldPointsTheyCameFrom) {
    Screen::SetSize(1080, 1920);
    for (bool orthographic : {true, false}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Runtime::ResetAll();
        Camera* camera = MakeCamera({1, 2, -10}, 15.0f, orthographic);
        Vector3 target{3, -2, 5};
        Vector3 screen = camera->WorldToScreenPoint(target);
        // XY drops the depth, so the ray has to find the target from the pixel alone.
        Ray ray = camera->ScreenPointToRay(screen.XY());
        EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f);
        // The ray starts on the near plane...
        EXPECT_NEAR(Vector3::Dot(ray.origin - camera->Position(), {0, 0, 1}), camera->nearClipPlane(), 1e-4f);
        // ...and reaches the target.
        float along = Vector3::Dot(target - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), target);
        // Orthographic rays all run parallel to the view direction, while perspective rays fan out
        // from the camera's position.
        if (orthographic)
            ExpectNear(ray.direction, {0, 0, 1}, 1e-6f);
        else
            ExpectNear(ray.direction, (target - camera->Position()).Normalized(), 1e-4f);
    }
}

TEST_F(CameraTest, MatricesAgreeWithTheViewportConversion) {
    Screen::SetSize(1080, 1920);
    for (bool orthographic : {true, false}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Runtime::ResetAll();
        Camera* camera = MakeCamera({1, 2, -10}, 20.0f, orthographic);
        Camera::Matrix4x4 view = camera->WorldToCameraMatrix();
        Camera::Matrix4x4 projection = camera->ProjectionMatrix();
        // The matrices are stored column by column, so row r of column c is at c * 4 + r, and the
        // vector is multiplied as a column.
        auto multiply = [](const Camera::Matrix4x4& m, std::array<float, 4> v) {
            std::array<float, 4> out{};
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    out[r] += m[c * 4 + r] * v[c];
            return out;
        };
        for (Vector3 p : {Vector3{0, 0, 0}, Vector3{4, -3, 10}, Vector3{-2, 5, 30}}) {
            auto eye = multiply(view, {p.x, p.y, p.z, 1.0f});
            auto clip = multiply(projection, eye);
            Vector3 viewport = camera->WorldToViewportPoint(p);
            // Camera space looks down its negative z axis, so the sign is flipped to get the depth
            // that viewport z holds.
            EXPECT_NEAR(-eye[2], viewport.z, 1e-4f);
            // Dividing by w gives -1 to 1 across the view, which is then moved to the viewport's 0
            // to 1: a clip x of 0 becomes 0.5.
            EXPECT_NEAR((clip[0] / clip[3] + 1.0f) * 0.5f, viewport.x, 1e-4f);
            EXPECT_NEAR((clip[1] / clip[3] + 1.0f) * 0.5f, viewport.y, 1e-4f);
        }
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* untagged = MakeCamera({0, 0, -10});
    Camera* disabled = MakeCamera({0, 0, -10});
    disabled->gameObject().SetTag("MainCamera");
    disabled->SetEnabled(false);
    Camera* inactive = MakeCamera({0, 0, -10});
    inactive->gameObject().SetTag("MainCamera");
    inactive->gameObject().SetActive(false);
    // Both tagged cameras are out of the running, one by its component and one by its game object,
    // and the untagged one does not stand in for them.
    EXPECT_EQ(Camera::Main(), nullptr);

    Camera* main = MakeCamera({0, 0, -10});
    main->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), main);
    disabled->SetEnabled(true);
    // Once enabled, this camera wins over the one found before, because it was created earlier.
    // The order is that of creation, as the list below also shows; the inactive camera is missing
    // from it.
    EXPECT_EQ(Camera::Main(), disabled);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{untagged, disabled, main}));
}

TEST_F(CameraTest, ScreenRefusesEmptySizesAndResetsBetweenRuns) {
    // A size with a zero side changes nothing, so the default width remains, and the refusal is
    // logged.
    Screen::SetSize(0, 100);
    EXPECT_EQ(Screen::width(), Screen::DefaultWidth);
    EXPECT_TRUE(Logged("Screen::SetSize: 0 x 100 refused"));
    Screen::SetResolution(1920, 1080, false);
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_FALSE(Screen::fullScreen());
    // Both the resolution and the full-screen flag changed above must return to their defaults.
    Runtime::ResetAll();
    EXPECT_EQ(Screen::height(), Screen::DefaultHeight);
    EXPECT_TRUE(Screen::fullScreen());
}

} // namespace
