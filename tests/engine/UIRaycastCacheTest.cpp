#include "engine/EngineTestFixture.h"

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRaycaster.h"

#include <functional>
#include <string>

using namespace engine;

// Named, since the test files of a target are compiled together.
namespace ui_raycast_cache {

constexpr Vector2 kCentre{540, 1080};
// 300 pixels right of the centre, where the Elsewhere widget stands.
constexpr Vector2 kRight{840, 1080};

// Widgets keep their corners, their canvas, their size and the canvases' lists of graphics between queries; each
// case changes one thing those depend on between two raycasts and expects the second to see it.
struct World {
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    GameObject* target = nullptr;
    GameObject* elsewhere = nullptr;
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    GameObject* balloonHolder = nullptr;
    GameObject* balloon = nullptr;
    GameObject* worldTarget = nullptr;

    Vector2 WorldTargetOnScreen() const { return camera->WorldToScreenPoint({3.2f, 4.1f, 0}).XY(); }
};

GameObject* MakeCanvas(const char* name, int order) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>()->SetSortingOrder(order);
    return go;
}

GameObject* MakeWidget(const char* name, GameObject* parent, Vector2 size, Vector2 position, bool target) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    go->AddComponent<Image>()->SetRaycastTarget(target);
    return go;
}

World Build() {
    World w;
    w.canvas = MakeCanvas("Canvas", 0);
    // The panel lets the pointer through; the target stretches over it.
    w.panel = MakeWidget("Panel", w.canvas, {100, 100}, {}, false);
    w.target = MakeWidget("Target", w.panel, {}, {}, true);
    RectTransform::Of(*w.target)->SetAnchors({0, 0}, {1, 1});
    w.elsewhere = MakeWidget("Elsewhere", w.canvas, {100, 100}, {300, 0}, false);

    w.cameraObject = GameObject::Create("Camera");
    w.cameraObject->SetTag(Camera::MainCameraTag);
    w.camera = w.cameraObject->AddComponent<Camera>();
    w.camera->SetOrthographicSize(10.0f);
    w.cameraObject->transform().SetPosition({0, 0, -10});
    // A world canvas of 100x50 units at 1/100 scale, at world (3, 4).
    w.balloonHolder = GameObject::Create("Holder");
    w.balloonHolder->transform().SetPosition({3, 4, 0});
    w.balloon = GameObject::Create("Balloon", w.balloonHolder);
    auto* balloonRect = w.balloon->AddComponent<RectTransform>();
    w.balloon->AddComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::WorldSpace);
    balloonRect->SetSizeDelta({100, 50});
    w.balloon->transform().SetLocalPosition({});
    w.balloon->transform().SetLocalScale({0.01f, 0.01f, 1});
    w.worldTarget = MakeWidget("WorldTarget", w.balloon, {100, 50}, {}, true);
    return w;
}

std::string TopAt(Vector2 point) {
    GameObject* top = UIRaycaster::RaycastTop(point);
    return top ? top->Name() : "nothing";
}

struct ChangeCase {
    const char* name;
    // Makes the change and says where to look afterwards.
    std::function<Vector2(World&)> change;
    const char* expectedThere;
    // What the centre shows after the change.
    const char* expectedAtCentre;
};

class UIRaycastCacheTest : public EngineTest, public ::testing::WithParamInterface<ChangeCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(1080, 2160);
    }
};

TEST_P(UIRaycastCacheTest, AChangeBetweenTwoQueriesIsSeenByTheSecond) {
    const ChangeCase& c = GetParam();
    World w = Build();
    // The first queries fill what the raycaster keeps.
    ASSERT_EQ(TopAt(kCentre), "Target");
    ASSERT_EQ(TopAt(kRight), "nothing");
    ASSERT_EQ(TopAt(w.WorldTargetOnScreen()), "WorldTarget");

    const Vector2 there = c.change(w);
    EXPECT_EQ(TopAt(there), c.expectedThere);
    EXPECT_EQ(TopAt(kCentre), c.expectedAtCentre);
}

RectTransform& RectOf(GameObject* object) {
    return *RectTransform::Of(*object);
}

const ChangeCase kCases[] = {
    {"WidgetMoved",
     [](World& w) {
         RectOf(w.panel).SetAnchoredPosition({300, 0});
         return kRight;
     },
     "Target", "nothing"},
    {"ParentResized",
     [](World& w) {
         // Only the parent's size changes; the stretched target follows it.
         RectOf(w.panel).SetSizeDelta({800, 100});
         return kRight;
     },
     "Target", "Target"},
    {"ParentTransformScaled",
     [](World& w) {
         w.panel->transform().SetLocalScale({7, 1, 1});
         return kRight;
     },
     "Target", "Target"},
    {"WidgetReparented",
     [](World& w) {
         w.target->SetParent(w.elsewhere, false);
         return kRight;
     },
     "Target", "nothing"},
    {"WidgetReparentedOntoAWorldCanvas",
     [](World& w) {
         w.target->SetParent(w.worldTarget, false);
         // It now stretches over the world target, shown through the camera.
         return w.WorldTargetOnScreen();
     },
     "Target", "nothing"},
    {"WidgetHidden",
     [](World& w) {
         w.target->SetActive(false);
         return kCentre;
     },
     "nothing", "nothing"},
    {"GraphicDisabled",
     [](World& w) {
         w.target->GetComponent<Image>()->SetEnabled(false);
         return kCentre;
     },
     "nothing", "nothing"},
    {"GraphicDestroyed",
     [](World& w) {
         Object::DestroyImmediate(w.target->GetComponent<Image>());
         return kCentre;
     },
     "nothing", "nothing"},
    {"WidgetAddedOnTop",
     [](World& w) {
         MakeWidget("Cover", w.canvas, {100, 100}, {}, true);
         return kCentre;
     },
     "Cover", "Cover"},
    {"CanvasSortedOverAnother",
     [](World& w) {
         // A second canvas under the first, then moved over it.
         GameObject* other = MakeCanvas("Other", -1);
         MakeWidget("Cover", other, {100, 100}, {}, true);
         EXPECT_EQ(TopAt(kCentre), "Target");
         other->GetComponent<Canvas>()->SetSortingOrder(1);
         return kCentre;
     },
     "Cover", "Cover"},
    {"CanvasCameraMoved",
     [](World& w) {
         const Vector2 before = w.WorldTargetOnScreen();
         w.cameraObject->transform().SetPosition({1, 0, -10});
         EXPECT_NE(before.x, w.WorldTargetOnScreen().x);
         return w.WorldTargetOnScreen();
     },
     "WorldTarget", "Target"},
    {"WorldCanvasHolderMoved",
     [](World& w) {
         w.balloonHolder->transform().SetPosition({-3, -4, 0});
         return w.camera->WorldToScreenPoint({-2.8f, -3.9f, 0}).XY();
     },
     "WorldTarget", "Target"},
    {"CanvasGivenAnotherCamera",
     [](World& w) {
         GameObject* otherObject = GameObject::Create("OtherCamera");
         auto* other = otherObject->AddComponent<Camera>();
         other->SetOrthographicSize(5.0f);
         otherObject->transform().SetPosition({3, 8, -10});
         w.balloon->GetComponent<Canvas>()->SetWorldCamera(other);
         // That camera shows the balloon low on the screen, twice as large.
         return other->WorldToScreenPoint({3.2f, 4.1f, 0}).XY();
     },
     "WorldTarget", "Target"},
};

INSTANTIATE_TEST_SUITE_P(Changes, UIRaycastCacheTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace ui_raycast_cache
