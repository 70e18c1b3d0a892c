/*
 * Checks how a fit component sets an orthographic camera's size so that a rectangle in world units
 * fills the screen by width, by height or in full. Each test creates a camera at size 5 and reads
 * the size back after a fit, directly or as the world width and height it gives. Where the
 * screen's shape matters, the screen size is set before the fit, because the expected size is
 * worked out from it. The last test calls no fit itself and leaves the work to a frame step
 * through autoFit.
 */
#include "engine/EngineTestFixture.h"

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/time/Runtime.h"
#include "vantor/Camera/OrthograpicCameraFit.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Vantor::CameraUtility::OrthograpicCameraFit;
using FitType = OrthograpicCameraFit::FitType;

class CameraFitTest : public EngineTest {
protected:
    // The starting size of 5 marks a camera that no fit has changed: FitType::None and the
    // rectangles without area expect to read it back. Passing true adds the main camera tag, so a
    // fit can be tested without handing it a camera.
    engine::Camera* MakeCamera(bool main = false) {
        engine::GameObject* object = engine::GameObject::Create("Camera");
        if (main)
            object->SetTag(engine::Camera::MainCameraTag);
        engine::Camera* camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(5.0f);
        return camera;
    }
    // World units the camera shows across and high.
    static float ViewWidth(const engine::Camera& camera) { return 2.0f * camera.orthographicSize() * camera.aspect(); }
    static float ViewHeight(const engine::Camera& camera) { return 2.0f * camera.orthographicSize(); }
};

TEST_F(CameraFitTest, FitSetsTheSizeForEachTypeAndScreen) {
    struct Case {
        int width, height;
        FitType type;
        float expected;
    };
    // For 8 by 16 units the rectangle's own aspect is 0.5. At 1080x1920 the screen's is 0.5625, so
    // Entire is bound by height and gives 16 / 2 = 8. At 1080x2400 it is 0.45, so width decides: 8
    // / 0.45 / 2 is about 8.89, written here as 8 * (0.5 / 0.45).
    const std::vector<Case> cases = {
        {1080, 1920, FitType::Entire, 8.0f},
        {1440, 1920, FitType::Entire, 8.0f},
        {1080, 2160, FitType::Entire, 8.0f}, // exactly 8:16
        {1080, 2400, FitType::Entire, 8.0f * (0.5f / 0.45f)},
        {600, 1600, FitType::Entire, 8.0f * (0.5f / 0.375f)},
        {1080, 1920, FitType::Vertical, 1920.0f * 8.0f / 1080.0f / 2.0f},
        {1080, 2400, FitType::Vertical, 2400.0f * 8.0f / 1080.0f / 2.0f},
        {1080, 1920, FitType::Horizontal, 8.0f},
        {1080, 2400, FitType::Horizontal, 8.0f},
        {1080, 2400, FitType::None, 5.0f},
    };
    auto* fit = engine::GameObject::Create("Fit")->AddComponent<OrthograpicCameraFit>();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " type " << static_cast<int>(c.type));
        engine::Screen::SetSize(c.width, c.height);
        // The fit component is shared but each case gets a new camera. With a shared one, the
        // FitType::None case would read the 8 left by the case before it.
        engine::Camera* camera = MakeCamera();
        fit->Fit(camera, c.type, 8.0f, 16.0f);
        EXPECT_NEAR(camera->orthographicSize(), c.expected, 1e-3f);
        EXPECT_EQ(fit->fitType, c.type);

        // What each fit promises about the view itself.
        if (c.type == FitType::Vertical) {
            EXPECT_NEAR(ViewWidth(*camera), 8.0f, 1e-3f);
        }
        if (c.type == FitType::Horizontal) {
            EXPECT_NEAR(ViewHeight(*camera), 16.0f, 1e-3f);
        }
        if (c.type == FitType::Entire) {
            EXPECT_GE(ViewWidth(*camera), 8.0f - 1e-3f);
            EXPECT_GE(ViewHeight(*camera), 16.0f - 1e-3f);
            // Entire must show the whole rectangle and waste no more than one side. At 600x1600
            // the aspect is 0.375, so the width comes out at exactly 8 while the height grows to
            // about 21.3.
            const bool wideEnough = static_cast<float>(c.width) / static_cast<float>(c.height) >= 0.5f;
            EXPECT_NEAR(wideEnough ? ViewHeight(*camera) : ViewWidth(*camera), wideEnough ? 16.0f : 8.0f, 1e-3f);
        }
    }
}

TEST_F(CameraFitTest, NamedFitsKeepTheirSizes) {
    auto* fit = engine::GameObject::Create("Fit")->AddComponent<OrthograpicCameraFit>();
    engine::Camera* camera = MakeCamera();
    fit->EntireFit(camera, 6.0f, 10.0f);
    EXPECT_FLOAT_EQ(fit->HorizontalSize(), 6.0f);
    EXPECT_FLOAT_EQ(fit->VerticalSize(), 10.0f);
    EXPECT_EQ(fit->fitType, FitType::Entire);
    // VerticalFit takes a width and HorizontalFit a height, so each replaces one stored size and
    // must leave the other as the earlier call set it.
    fit->VerticalFit(camera, 4.0f);
    EXPECT_FLOAT_EQ(fit->HorizontalSize(), 4.0f);
    EXPECT_FLOAT_EQ(fit->VerticalSize(), 10.0f);
    EXPECT_NEAR(ViewWidth(*camera), 4.0f, 1e-3f);
    fit->HorizontalFit(camera, 12.0f);
    EXPECT_FLOAT_EQ(fit->HorizontalSize(), 4.0f);
    EXPECT_FLOAT_EQ(fit->VerticalSize(), 12.0f);
    EXPECT_NEAR(camera->orthographicSize(), 6.0f, 1e-4f);
}

TEST_F(CameraFitTest, ARectangleWithoutAreaLeavesTheSize) {
    struct Case {
        FitType type;
        float xSize, ySize;
    };
    // Each rectangle has zero or less in a side that its fit type reads: the width for Vertical,
    // the height for Horizontal.
    const std::vector<Case> cases = {{FitType::Entire, 8.0f, 0.0f},
                                     {FitType::Entire, 0.0f, 0.0f},
                                     {FitType::Vertical, 0.0f, 16.0f},
                                     {FitType::Horizontal, 8.0f, -2.0f}};
    auto* fit = engine::GameObject::Create("Fit")->AddComponent<OrthograpicCameraFit>();
    // One camera serves all the cases, so a single wrong write would also show in the cases after
    // it.
    engine::Camera* camera = MakeCamera();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        fit->Fit(camera, c.type, c.xSize, c.ySize);
        EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.0f);
    }
    fit->Fit(nullptr, FitType::Entire, 8.0f, 16.0f); // no camera: nothing to set, nothing fails
}

TEST_F(CameraFitTest, TheFirstIsTheInstanceAndFitsTheMainCameraWhenAuto) {
    engine::Camera* main = MakeCamera(true);
    engine::Screen::SetSize(1080, 2400);
    auto* first = engine::GameObject::Create("Fit")->AddComponent<OrthograpicCameraFit>();
    first->autoFit = true;
    first->fitType = FitType::Entire;
    engine::GameObject* secondObject = engine::GameObject::Create("Fit2");
    auto* second = secondObject->AddComponent<OrthograpicCameraFit>();
    second->autoFit = true;
    second->fitType = FitType::Horizontal;
    // The handle is taken before the step because the second object is destroyed during it, and a
    // raw pointer could not then be tested.
    engine::Handle<engine::GameObject> secondHandle(secondObject);
    // autoFit and fitType are set after AddComponent, so they are in place only when this frame
    // runs.
    engine::Runtime::Step();
    EXPECT_EQ(OrthograpicCameraFit::Instance(), first);
    EXPECT_FALSE(secondHandle);
    // No sizes are passed, so this rests on the component's default width of 8 at an aspect of
    // 0.45.
    EXPECT_NEAR(main->orthographicSize(), 8.0f * (0.5f / 0.45f), 1e-3f);
}

} // namespace
