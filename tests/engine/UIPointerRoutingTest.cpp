/*
 * Sends injected touches and mouse events through the input system and the event system, and
 * checks which button, scroll view or panel receives them. An injected event takes effect in the
 * next Frame(), which steps the runtime before the event system routes the input. Most tests build
 * a canvas with images and buttons around the screen centre, attach a Counter to a button and
 * compare its totals after each gesture. Queries about a pointer being over the interface are also
 * made between frames, where they must reflect the objects as they are at that moment.
 */
#include "engine/EngineTestFixture.h"

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <functional>

using namespace engine;

namespace {

// Half of the 1080x2160 screen set in SetUp, so a widget at the default position on a screen
// canvas lies under it.
constexpr Vector2 kCentre{540, 1080};

class UIPointerRoutingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(1080, 2160);
        EventSystem::Install();
    }

    static GameObject* MakeCanvas(int order = 0) {
        GameObject* go = GameObject::Create("Canvas");
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>()->SetSortingOrder(order);
        return go;
    }

    // The position is an offset from the parent's centre until a test changes the anchors, with y
    // pointing up.
    static GameObject* MakeImage(GameObject* parent, Vector2 size, Vector2 position = {}) {
        GameObject* go = GameObject::Create("Image", parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        go->AddComponent<Image>();
        return go;
    }

    // The image on the same object is what the pointer hits; the button gets its events through it
    // and also tints it.
    static Button* MakeButton(GameObject* parent, Vector2 size, Vector2 position = {}) {
        return MakeImage(parent, size, position)->AddComponent<Button>();
    }

    // One frame as the frame loop runs it: input, then routing.
    static void Frame() {
        Runtime::Step();
        EventSystem::Process();
    }

    // Press and release go into separate frames, so the press is fully routed before the release
    // arrives.
    static void Tap(Vector2 at, int finger = 0) {
        InputSystem::InjectPointerDown(finger, at);
        Frame();
        InputSystem::InjectPointerUp(finger, at);
        Frame();
    }
};

// Attach stores this in the handlers, so a Counter must stay at its address, uncopied, for as long
// as the button can still raise events.
struct Counter {
    int clicks = 0;
    int presses = 0;
    int releases = 0;
    void Attach(Button* b) {
        b->onClick.Subscribe([this] { ++clicks; });
        b->onPress.Subscribe([this] { ++presses; });
        b->onRelease.Subscribe([this] { ++releases; });
    }
};

TEST_F(UIPointerRoutingTest, ClicksReachTheTopmostInteractableTarget) {
    struct Case {
        const char* name;
        // Puts something over (or on) the button; returns nothing.
        std::function<void(GameObject* canvas, Button* button)> setup;
        // Also decides whether a press is expected: a blocked button must not even see the pointer
        // go down.
        bool clicked;
    };
    const Case cases[] = {
        {"nothing over it", [](GameObject*, Button*) {}, true},
        {"an image over it blocks",
         [](GameObject* c, Button*) {
             MakeImage(c, {300, 300});
         },
         false},
        {"an image that is no raycast target lets it through",
         [](GameObject* c, Button*) {
             MakeImage(c, {300, 300})->GetComponent<Image>()->SetRaycastTarget(false);
         },
         true},
        {"an inactive image lets it through",
         [](GameObject* c, Button*) {
             MakeImage(c, {300, 300})->SetActive(false);
         },
         true},
        {"a disabled image lets it through",
         [](GameObject* c, Button*) {
             MakeImage(c, {300, 300})->GetComponent<Image>()->SetEnabled(false);
         },
         true},
        {"a group that blocks no raycasts lets it through",
         [](GameObject* c, Button*) {
             MakeImage(c, {300, 300})->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
         },
         true},
        {"an image beside it does not block",
         [](GameObject* c, Button*) {
             // The image covers 350 to 450 right of the centre, while the button ends at 100.
             MakeImage(c, {100, 100}, {400, 0});
         },
         true},
        {"an image on a higher canvas blocks although made first", [](GameObject*, Button*) {},
         false}, // set up below: the canvas must exist before the button's
        {"a non-interactable group above the button",
         [](GameObject* c, Button*) { c->AddComponent<CanvasGroup>()->SetInteractable(false); }, false},
        {"a non-interactable button", [](GameObject*, Button* b) { b->SetInteractable(false); }, false},
        {"an inactive button", [](GameObject*, Button* b) { b->gameObject().SetActive(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing else removes the objects of the previous case, so the engine is reset and the
        // steps of SetUp are repeated.
        Runtime::ResetAll();
        Screen::SetSize(1080, 2160);
        EventSystem::Install();
        // This case is recognised by its name: renaming it without "higher canvas" would leave out
        // the blocking image and fail the case.
        const bool higherCanvas = std::string_view(c.name).find("higher canvas") != std::string_view::npos;
        if (higherCanvas)
            MakeImage(MakeCanvas(5), {300, 300});
        GameObject* canvas = MakeCanvas();
        Button* button = MakeButton(canvas, {200, 100});
        Counter counter;
        counter.Attach(button);
        // Runs after the button is made, so an image added here is a later sibling and lies on top
        // of it.
        c.setup(canvas, button);
        Tap(kCentre);
        EXPECT_EQ(counter.clicks, c.clicked ? 1 : 0);
        EXPECT_EQ(counter.presses, c.clicked ? 1 : 0);
    }
}

TEST_F(UIPointerRoutingTest, TheLaterSiblingIsOnTop) {
    GameObject* canvas = MakeCanvas();
    Counter first;
    Counter second;
    first.Attach(MakeButton(canvas, {200, 100}));
    // The first button spans 440 to 640 across the screen and the second 490 to 690. The centre
    // lies in both, and 460 only in the first.
    second.Attach(MakeButton(canvas, {200, 100}, {50, 0}));
    Tap(kCentre);
    EXPECT_EQ(first.clicks, 0);
    EXPECT_EQ(second.clicks, 1);
    // Where only the first lies, the first takes it.
    Tap({kCentre.x - 80, kCentre.y});
    EXPECT_EQ(first.clicks, 1);
}

TEST_F(UIPointerRoutingTest, PressAndReleaseAreReportedAndAClickNeedsBothOnTheButton) {
    GameObject* canvas = MakeCanvas();
    Button* button = MakeButton(canvas, {200, 100});
    // The totals run on through all three gestures below, so later expectations include the
    // earlier ones.
    Counter counter;
    counter.Attach(button);

    InputSystem::InjectPointerDown(0, kCentre);
    Frame();
    EXPECT_EQ(counter.presses, 1);
    EXPECT_EQ(counter.releases, 0);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    // Released outside the button (without passing the drag threshold on the way): a release, no click.
    InputSystem::InjectPointerUp(0, {kCentre.x + 300, kCentre.y});
    Frame();
    EXPECT_EQ(counter.releases, 1);
    EXPECT_EQ(counter.clicks, 0);

    // A cancelled touch releases without a click.
    InputSystem::InjectPointerDown(1, kCentre);
    Frame();
    InputSystem::InjectPointerCancel(1);
    Frame();
    EXPECT_EQ(counter.presses, 2);
    EXPECT_EQ(counter.releases, 2);
    EXPECT_EQ(counter.clicks, 0);

    // The mouse clicks like a finger.
    InputSystem::InjectMouseDown(kCentre);
    Frame();
    InputSystem::InjectMouseUp(kCentre);
    Frame();
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_EQ(counter.releases, 3);
}

TEST_F(UIPointerRoutingTest, ADragInsideAScrollViewTakesThePressAwayFromTheButton) {
    GameObject* canvas = MakeCanvas();
    GameObject* view = MakeImage(canvas, {600, 600});
    auto* scroll = view->AddComponent<ScrollRect>();
    view->AddComponent<RectMask2D>();
    GameObject* content = GameObject::Create("Content", view);
    auto* contentRect = content->AddComponent<RectTransform>();
    contentRect->SetSizeDelta({600, 2000});
    // With anchors and pivot at the top left, an anchored position of zero lines up the content's
    // top with the view's top, and a positive y scrolls it upwards.
    contentRect->SetAnchors({0, 1}, {0, 1});
    contentRect->SetPivot({0, 1});
    scroll->SetContent(contentRect);
    scroll->SetHorizontal(false);
    // Without inertia the content stops with the finger, so its position can be compared with the
    // distance dragged.
    scroll->SetInertia(false);
    Button* button = MakeButton(content, {200, 100}, {300, -300});
    // Measured from the content's top-left corner, (300, -300) is the middle of the 600x600 view,
    // which puts the button at the screen centre.
    RectTransform::Of(button->gameObject())->SetAnchors({0, 1}, {0, 1});
    Counter counter;
    counter.Attach(button);

    const Vector2 start{kCentre.x, kCentre.y - 20};
    ASSERT_TRUE(RectTransform::Of(button->gameObject())->ContainsScreenPoint(start));
    InputSystem::InjectPointerDown(0, start);
    Frame();
    // Five steps of 20 with a frame each, so the drag threshold is passed on the way as with a
    // real finger. The content is expected to follow the full 100.
    for (int i = 1; i <= 5; ++i) {
        InputSystem::InjectPointerMove(0, {start.x, start.y + 20.0f * static_cast<float>(i)});
        Frame();
    }
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_EQ(counter.releases, 1) << "the drag lets go of the button's press";
    EXPECT_NEAR(contentRect->anchoredPosition().y, 100.0f, 0.5f);
    InputSystem::InjectPointerUp(0, {start.x, start.y + 100});
    Frame();
    EXPECT_FALSE(scroll->IsDragging());
    // The button moved up by 100 together with the finger, so the finger is still on it when it
    // lifts. The click is missing because of the drag, not because of the position.
    EXPECT_EQ(counter.clicks, 0);
    EXPECT_EQ(counter.releases, 1);

    // A cell scrolled out from under the viewport's mask cannot be hit there.
    contentRect->SetAnchoredPosition({0, 1000});
    // The button is now centred at y 2080, still on the screen but far above the view's top edge
    // at 1380. This confirms that its rectangle contains the point, so only the mask can explain
    // the miss.
    ASSERT_TRUE(RectTransform::Of(button->gameObject())->ContainsScreenPoint({kCentre.x, kCentre.y + 1000}));
    Tap({kCentre.x, kCentre.y + 1000});
    EXPECT_EQ(counter.clicks, 0);
}

TEST_F(UIPointerRoutingTest, PointerOverInterfaceAnswersForFingersAndMouse) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = MakeImage(canvas, {400, 400});
    // A finger on the panel and one beside it, both down in this frame.
    InputSystem::InjectPointerDown(3, kCentre);
    InputSystem::InjectPointerDown(4, {100, 100});
    Frame();
    EXPECT_TRUE(InputSystem::IsPointerOverUI(3));
    EXPECT_FALSE(InputSystem::IsPointerOverUI(4));
    EXPECT_FALSE(InputSystem::IsPointerOverUI(9)) << "a finger that is not down is over nothing";
    // A touch that ends this frame is still answered at its last position (touch input asks at the end of a tap).
    InputSystem::InjectPointerUp(3, kCentre);
    Frame();
    EXPECT_TRUE(InputSystem::IsPointerOverUI(3));

    InputSystem::InjectMouseMove(kCentre);
    Frame();
    EXPECT_TRUE(InputSystem::IsPointerOverUI(InputSystem::MousePointerId));
    panel->GetComponent<Image>()->SetRaycastTarget(false);
    // No frame runs after the change: the query tests the current objects instead of repeating the
    // last routing result.
    EXPECT_FALSE(InputSystem::IsPointerOverUI(InputSystem::MousePointerId));
}

TEST_F(UIPointerRoutingTest, WorldCanvasesAreHitThroughTheCamera) {
    GameObject* cameraObject = GameObject::Create("Camera");
    // The canvas below is given no camera, so it depends on the main camera found by this tag.
    cameraObject->SetTag(Camera::MainCameraTag);
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(10.0f);
    cameraObject->transform().SetPosition({0, 0, -10});

    // A facility's button: a world canvas of 100x50 units at 1/100 scale, at world (3, 4).
    GameObject* holder = GameObject::Create("Facility");
    holder->transform().SetPosition({3, 4, 0});
    GameObject* canvasObject = GameObject::Create("Balloon", holder);
    auto* canvasRect = canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::WorldSpace);
    canvasRect->SetSizeDelta({100, 50});
    canvasObject->transform().SetLocalPosition({});
    canvasObject->transform().SetLocalScale({0.01f, 0.01f, 1});
    Button* button = MakeButton(canvasObject, {100, 50});
    Counter counter;
    counter.Attach(button);

    // At 1/100 scale the button covers 2.5 to 3.5 by 3.75 to 4.25 in the world, so (3.2, 4.1) is
    // on it and (4.0, 4.0) is half a unit past its right edge.
    const Vector2 onButton = camera->WorldToScreenPoint({3.2f, 4.1f, 0}).XY();
    const Vector2 beside = camera->WorldToScreenPoint({4.0f, 4.0f, 0}).XY();
    Tap(onButton);
    EXPECT_EQ(counter.clicks, 1);
    Tap(beside);
    EXPECT_EQ(counter.clicks, 1);

    InputSystem::InjectMouseMove(onButton);
    Frame();
    EXPECT_TRUE(InputSystem::IsPointerOverUI(InputSystem::MousePointerId));
    // Moving the world object moves the button with it.
    holder->transform().SetPosition({-5, 0, 0});
    EXPECT_FALSE(InputSystem::IsPointerOverUI(InputSystem::MousePointerId));
}

TEST_F(UIPointerRoutingTest, ButtonTintFollowsItsState) {
    GameObject* canvas = MakeCanvas();
    Button* button = MakeButton(canvas, {200, 100});
    auto* image = button->GetComponent<Image>();
    ColorBlock colors;
    // Without a fade the tint reaches its target in the same frame, so one Frame() is enough
    // before each comparison.
    colors.fadeDuration = 0.0f;
    button->SetColors(colors);
    InputSystem::InjectPointerDown(0, kCentre);
    Frame();
    EXPECT_EQ(image->tint(), colors.pressedColor);
    InputSystem::InjectPointerUp(0, kCentre);
    Frame();
    EXPECT_EQ(image->tint(), colors.normalColor);
    // A group switching interaction off is noticed on the next frame.
    canvas->AddComponent<CanvasGroup>()->SetInteractable(false);
    Frame();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
    EXPECT_EQ(image->tint(), colors.disabledColor);
    // A click made from code is refused as well while the button is disabled.
    EXPECT_FALSE(button->Click());
}

TEST_F(UIPointerRoutingTest, AHandlerThatDestroysItsObjectDoesNotBreakRouting) {
    GameObject* canvas = MakeCanvas();
    Button* button = MakeButton(canvas, {200, 100});
    GameObject* object = &button->gameObject();
    int clicks = 0;
    // The button is destroyed while its own press event is being raised, in the first frame of the
    // tap. The release in the second frame then has no button left to go to. From here on the
    // button pointer must not be used.
    button->onPress.Subscribe([&] { Object::DestroyImmediate(object); });
    button->onClick.Subscribe([&] { ++clicks; });
    Tap(kCentre);
    EXPECT_EQ(clicks, 0);
    // The second tap lands where the button was, and shows that routing keeps working with no
    // trace of the old target.
    Tap(kCentre);
    EXPECT_EQ(clicks, 0);
}

} // namespace
