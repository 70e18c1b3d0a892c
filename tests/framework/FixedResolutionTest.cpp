/*
 * Checks how FixedResolution fits a target resolution onto a screen of another shape, and what
 * Vibration records of the requests made to it. The resolution tests set a screen size, add a
 * tagged camera and the component, then compare the camera's viewport and the resulting screen
 * size. The vibration test reads back the last request, the request count and the log, all of
 * which are static state that Runtime::ResetAll clears.
 */
#include "engine/EngineTestFixture.h"

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"
#include "engine/time/Runtime.h"
#include "vantor/SystemUtility/FixedResolution.h"
#include "vantor/SystemUtility/Vibration.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Vantor::SystemUtility::FixedResolution;
using Vantor::SystemUtility::Vibration;

class FixedResolutionTest : public EngineTest {
protected:
    engine::Camera* MainCamera() {
        engine::GameObject* object = engine::GameObject::Create("Main Camera");
        // The tests never hand the camera to FixedResolution, so the tag is what marks it as the
        // one to change.
        object->SetTag(engine::Camera::MainCameraTag);
        return object->AddComponent<engine::Camera>();
    }
};

TEST_F(FixedResolutionTest, LetterboxesOrPillarboxesTheMainCamera) {
    struct Case {
        const char* name;
        int screenW, screenH, width, height;
        engine::Rect viewport;
        int renderH;
    };
    // In the wide case the screen aspect is 2400/1080 = 2.222 and the target's is 1.778. The
    // viewport takes 1.778/2.222 = 0.8 of the width, leaving (1 - 0.8)/2 = 0.1 on each side. The
    // render height keeps the screen's own aspect at the target width: 1080 * 1920/2400 = 864. In
    // the tall case 0.5/0.5625 = 0.889 of the height is used, and the bars are 0.056 each.
    const std::vector<Case> cases = {
        {"wide screen: bars at the sides", 2400, 1080, 1920, 1080, {0.1f, 0.0f, 0.8f, 1.0f}, 864},
        {"tall screen: bars at top and bottom",
         1080,
         2160,
         1080,
         1920,
         {0.0f, (1 - 0.5f / 0.5625f) / 2, 1, 0.5f / 0.5625f},
         2160},
        {"same aspect: no bars", 1920, 1080, 1920, 1080, {0.0f, 0.0f, 1.0f, 1.0f}, 1080},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset drops the camera of the case before, so there is one main camera at a time. It
        // has to come before the screen size is set.
        engine::Runtime::ResetAll();
        engine::Screen::SetResolution(c.screenW, c.screenH, false);
        engine::Camera* camera = MainCamera();
        auto* fixed = engine::GameObject::Create("Fixed")->AddComponent<FixedResolution>();
        fixed->width = c.width;
        fixed->height = c.height;
        fixed->SetResolution();
        const engine::Rect r = camera->rect();
        EXPECT_NEAR(r.x, c.viewport.x, 1e-4f);
        EXPECT_NEAR(r.y, c.viewport.y, 1e-4f);
        EXPECT_NEAR(r.width, c.viewport.width, 1e-4f);
        EXPECT_NEAR(r.height, c.viewport.height, 1e-4f);
        EXPECT_EQ(engine::Screen::width(), c.width);
        EXPECT_EQ(engine::Screen::height(), c.renderH);
        EXPECT_FALSE(engine::Screen::fullScreen()); // the window mode is left alone
    }
}

TEST_F(FixedResolutionTest, AutoAppliesAtStartAndATargetWithoutAreaIsRefused) {
    engine::Screen::SetResolution(2400, 1080, true);
    engine::Camera* camera = MainCamera();
    {
        // The batch holds back waking until the block ends, so autoSet is already true when the
        // component starts.
        engine::SpawnBatch batch;
        auto* fixed = engine::GameObject::Create("Fixed")->AddComponent<FixedResolution>();
        fixed->autoSet = true;
    }
    engine::Runtime::Step();
    EXPECT_NEAR(camera->rect().width, 0.8f, 1e-4f);

    auto* broken = engine::GameObject::Create("Broken")->AddComponent<FixedResolution>();
    broken->height = 0;
    // The full rectangle differs from the 0.8 wide one applied above, so a refused call that still
    // touched the camera would be noticed.
    camera->SetRect({0, 0, 1, 1});
    broken->SetResolution();
    EXPECT_TRUE(Logged("Vantor.SystemUtility.FixedResolution::SetResolution"));
    EXPECT_EQ(camera->rect(), (engine::Rect{0, 0, 1, 1}));
    // The width of 1920 was set by the first component, and the refused call leaves it alone.
    EXPECT_EQ(engine::Screen::width(), 1920);
}

TEST_F(FixedResolutionTest, VibrationOnlyLogsAndRemembersTheRequest) {
    EXPECT_TRUE(Vibration::LastRequest().method.empty());
    Vibration::Vibrate(250);
    EXPECT_EQ(Vibration::LastRequest().method, "vibrate");
    EXPECT_EQ(Vibration::LastRequest().milliseconds, 250);
    EXPECT_TRUE(Logged("Vantor.SystemUtility.Vibration::Vibrate: vibrate(250)"));

    const std::vector<std::int64_t> pattern{0, 100, 50};
    Vibration::Vibrate(pattern, 0);
    EXPECT_TRUE(Vibration::LastRequest().hasPattern);
    EXPECT_EQ(Vibration::LastRequest().pattern, pattern);
    EXPECT_EQ(Vibration::LastRequest().repeat, 0);
    EXPECT_TRUE(Logged("vibrate([0, 100, 50], 0)"));

    Vibration::Cancel();
    EXPECT_EQ(Vibration::LastRequest().method, "cancel");
    // Cancel counts as a request too: two vibrations and one cancel make three.
    EXPECT_EQ(Vibration::RequestCount(), 3);
    EXPECT_TRUE(Vibration::HasVibrator());

    engine::Runtime::ResetAll();
    EXPECT_EQ(Vibration::RequestCount(), 0);
}

} // namespace
