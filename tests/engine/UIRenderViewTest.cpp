/*
 * Checks a widget that shows what its own camera sees in the part of the screen the widget covers.
 * The fixture nests the widget in a panel on a scaled canvas, so tests can hide or scale an
 * ancestor as well as the widget itself. The view hands out the camera on request; after that the
 * camera has to follow the widget's visibility, rectangle and lifetime, while its place in the
 * world is left to the caller. Changes are followed by at least one frame before the camera is
 * compared.
 */
#include "engine/EngineTestFixture.h"

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RenderView.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

class UIRenderViewTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(1080, 2160);
        canvas = GameObject::Create("ViewCanvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<Canvas>();
        panel = GameObject::Create("Panel", canvas);
        panel->AddComponent<RectTransform>()->SetSizeDelta({800.0f, 800.0f});
        GameObject* widget = GameObject::Create("Picture", panel);
        rect = widget->AddComponent<RectTransform>();
        rect->SetSizeDelta({400.0f, 200.0f});
        view = widget->AddComponent<RenderView>();
    }

    // The values are fractions of the screen, so the tolerance of 1e-4 is about a fifth of a pixel
    // on a height of 2160.
    static void ExpectRect(Rect actual, Rect expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.width, expected.width, 1e-4f);
        EXPECT_NEAR(actual.height, expected.height, 1e-4f);
    }

    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    RectTransform* rect = nullptr;
    RenderView* view = nullptr;
};

// The camera is placed in the world, not in the canvas: it stands at the scene's root, keeps the position it is
// given whatever the canvas's scale, and never becomes the main camera.
TEST_F(UIRenderViewTest, TheCameraStandsInTheWorldAndIsNotTheMainCamera) {
    Camera* camera = view->camera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(view->camera(), camera) << "one camera for the view's life";
    EXPECT_EQ(camera->gameObject().Parent(), nullptr);
    EXPECT_EQ(camera->gameObject().GetScene(), view->gameObject().GetScene());
    // Half the screen size gives the canvas a scale of 0.5. A camera placed under the canvas would
    // have its position altered by that scale, which the exact comparison below would show.
    Screen::SetSize(540, 1080);
    Runtime::RunFrames(1);
    camera->transform().SetPosition({12.0f, -3.0f, -10.0f});
    camera->SetOrthographicSize(2.5f);
    // Further frames run after the camera is placed, so that an update by the view which overwrote
    // the position or the size would be noticed.
    Runtime::RunFrames(2);
    EXPECT_EQ(camera->Position(), (Vector3{12.0f, -3.0f, -10.0f}));
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 2.5f);
    EXPECT_EQ(Camera::Main(), nullptr);
}

// The camera is on exactly while the widget is shown, and goes with the widget.
TEST_F(UIRenderViewTest, TheCameraIsOnWhileTheWidgetIsShownAndGoesWithIt) {
    Runtime::RunFrames(1);
    // A handle tests false once its object is destroyed, so it can be checked after the widget is
    // gone, when a plain pointer would dangle.
    Handle<Camera> camera(view->camera());
    struct Step {
        const char* name;
        std::function<void()> act;
        bool on;
    };
    // The steps build on each other: each one that hides is undone by the next, so the camera has
    // to come back on every time. They cover an ancestor, the component and the widget's own
    // object.
    const std::vector<Step> steps = {
        {"shown", [] {}, true},
        {"its panel hidden", [this] { panel->SetActive(false); }, false},
        {"its panel shown again", [this] { panel->SetActive(true); }, true},
        {"the view switched off", [this] { view->SetEnabled(false); }, false},
        {"the view switched on", [this] { view->SetEnabled(true); }, true},
        {"the widget hidden", [this] { view->gameObject().SetActive(false); }, false},
        {"the widget shown", [this] { view->gameObject().SetActive(true); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        Runtime::RunFrames(1);
        // Hiding may only switch the camera off; if it were destroyed instead, the checks below
        // would have nothing to read.
        ASSERT_TRUE(camera);
        EXPECT_EQ(camera->gameObject().activeInHierarchy(), step.on);
        EXPECT_EQ(camera->isActiveAndEnabled(), step.on);
    }
    // Destruction is given a frame to take effect, for the widget and then for the camera that
    // goes with it.
    Object::Destroy(&view->gameObject());
    Runtime::RunFrames(1);
    EXPECT_FALSE(camera) << "the camera is destroyed with its view";
}

// A view first asked for its camera while hidden makes it switched off.
TEST_F(UIRenderViewTest, ACameraMadeWhileTheWidgetIsHiddenStaysOffUntilItIsShown) {
    panel->SetActive(false);
    Camera* camera = view->camera();
    ASSERT_NE(camera, nullptr);
    // Read before any frame has run: the camera must be off from the moment it is made, not
    // switched off by a later update.
    EXPECT_FALSE(camera->gameObject().activeSelf());
    panel->SetActive(true);
    Runtime::RunFrames(1);
    EXPECT_TRUE(camera->gameObject().activeSelf());
}

// The camera's part of the screen is the widget's rectangle as shown, through every move, resize and screen size.
TEST_F(UIRenderViewTest, TheCamerasRectFollowsTheWidget) {
    struct Case {
        const char* name;
        int screenWidth, screenHeight;
        Vector2 size, position, panelScale;
        // The rect as fractions of the screen, from the lower left.
        Rect expected;
    };
    // The canvas is 1080 x 2160 units; on a 540 x 1080 screen a unit is half a pixel.
    const std::vector<Case> cases = {
        {"centred",
         1080,
         2160,
         {400.0f, 200.0f},
         {},
         {1.0f, 1.0f},
         {340.0f / 1080.0f, 980.0f / 2160.0f, 400.0f / 1080.0f, 200.0f / 2160.0f}},
        {"moved up and right",
         1080,
         2160,
         {400.0f, 200.0f},
         {100.0f, 500.0f},
         {1.0f, 1.0f},
         {440.0f / 1080.0f, 1480.0f / 2160.0f, 400.0f / 1080.0f, 200.0f / 2160.0f}},
        {"resized", 1080, 2160, {1080.0f, 540.0f}, {}, {1.0f, 1.0f}, {0.0f, 0.375f, 1.0f, 0.25f}},
        {"a smaller screen",
         540,
         1080,
         {400.0f, 200.0f},
         {100.0f, 500.0f},
         {1.0f, 1.0f},
         {440.0f / 1080.0f, 1480.0f / 2160.0f, 400.0f / 1080.0f, 200.0f / 2160.0f}},
        {"its panel half its size while it opens",
         1080,
         2160,
         {400.0f, 200.0f},
         {200.0f, 0.0f},
         {0.5f, 0.5f},
         {(540.0f + 100.0f - 100.0f) / 1080.0f, (1080.0f - 50.0f) / 2160.0f, 200.0f / 1080.0f, 100.0f / 2160.0f}},
    };
    Camera* camera = view->camera();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(c.screenWidth, c.screenHeight);
        rect->SetSizeDelta(c.size);
        rect->SetAnchoredPosition(c.position);
        // Set for every case, including those at full scale, so that no row inherits the scale of
        // the row before.
        panel->transform().SetLocalScale({c.panelScale.x, c.panelScale.y, 1.0f});
        Runtime::RunFrames(1);
        ExpectRect(camera->rect(), c.expected);
        // The aspect is that of the area in pixels, not the ratio of the two fractions. For the
        // centred case the fractions have a ratio of 4, and the screen's own 1080 / 2160 brings it
        // to 400 / 200 = 2.
        EXPECT_NEAR(camera->aspect(), c.size.x / c.size.y, 1e-3f) << "the picture keeps the widget's shape";
    }
}

} // namespace
