/*
 * Checks how UI rectangles turn anchors, pivot, size and position into places on the screen, and
 * how canvas scaling, tweens, sprites and the safe area affect them. The fixture sets a 1080x2160
 * screen; most tests then build a canvas with one or two widgets below it, change a property and
 * read back corners or sizes. Corners are in screen pixels from the lower left, while sizes and
 * positions are set in canvas units, so the two agree at a scale of 1. Where a change needs a pass
 * or some time, the test runs the layout or the runtime before reading.
 */
#include "engine/EngineTestFixture.h"

#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/time/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/SpriteSizes.h"
#include "engine/ui/UILayout.h"

#include <cmath>

using namespace engine;

namespace {

class UIRectTransformTest : public EngineTest {
protected:
    void SetUp() override {
        // The base set-up runs first, so the screen size given here is the one the test body
        // starts with.
        EngineTest::SetUp();
        Screen::SetSize(1080, 2160);
    }

    // No size is given to the canvas: the scaler and the screen decide it. At 1080x2160 one unit
    // is one pixel.
    RectTransform* MakeCanvas() {
        GameObject* go = GameObject::Create("Canvas");
        go->AddComponent<RectTransform>();
        go->AddComponent<CanvasScaler>();
        go->AddComponent<Canvas>();
        return RectTransform::Of(*go);
    }

    // Anchors and pivot stay at their defaults, which the expected numbers take to be the centre:
    // a 400x200 widget on the canvas spans 340 to 740 across and 980 to 1180 up. The parent is
    // dereferenced, so it must not be null.
    static RectTransform* MakeWidget(RectTransform* parent, Vector2 size, Vector2 position = {}) {
        GameObject* go = GameObject::Create("Widget", &parent->gameObject());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }
};

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

// The size of a rectangle is the span between its anchors plus sizeDelta, and its pivot lies at
// anchoredPosition from the anchor point. With equal anchors the span is zero and sizeDelta is the
// size itself.
struct AnchorCase {
    const char* name;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 anchoredPosition;
    Vector2 sizeDelta;
    // Expected lower-left and upper-right screen corners, with the parent 400x200 centred on a 1080x2160 screen
    // (its lower-left at 340, 980).
    Vector2 lowerLeft;
    Vector2 upperRight;
};

TEST_F(UIRectTransformTest, CornersFollowAnchorsPivotAndPosition) {
    // In the first row the anchor point is the parent's centre (540, 1080), so the pivot lands on
    // (550, 1100) and half of 100x50 on each side gives (500, 1075) to (600, 1125). In the
    // stretched row the span is the parent's 400x200, and a sizeDelta of -20 leaves 380x180.
    const AnchorCase cases[] = {
        {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {500, 1075}, {600, 1125}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {100, 50}, {345, 1125}, {445, 1175}},
        {"stretch with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {350, 990}, {730, 1170}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 30}, {340, 990}, {740, 1020}},
        {"pivot off the corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 50}, {680, 990}, {730, 1040}},
    };
    RectTransform* canvas = MakeCanvas();
    RectTransform* parent = MakeWidget(canvas, {400, 200});
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = MakeWidget(parent, c.sizeDelta);
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.anchoredPosition);
        const auto corners = rt->GetScreenCorners();
        // Corner 0 is the lower left and corner 2 the upper right; these two fix an unrotated
        // rectangle completely.
        ExpectNear(corners[0], c.lowerLeft);
        ExpectNear(corners[2], c.upperRight);
    }
}

TEST_F(UIRectTransformTest, ScreenCanvasIsReferenceUnitsScaledToTheScreen) {
    // Half the usual size in both directions gives a scale of 0.5. The canvas still measures
    // 1080x2160 units, and the 100-unit badge covers 50 pixels, from 490 to 540 across.
    Screen::SetSize(540, 1080);
    RectTransform* canvas = MakeCanvas();
    UILayout::Update();
    ExpectNear(canvas->Size(), {1080, 2160});
    RectTransform* badge = MakeWidget(canvas, {100, 100});
    badge->SetAnchors({1, 1}, {1, 1});
    badge->SetPivot({1, 1});
    const auto corners = badge->GetScreenCorners();
    ExpectNear(corners[0], {490, 1030});
    ExpectNear(corners[2], {540, 1080});

    // A later change of screen size is taken up by the layout pass.
    Screen::SetSize(1080, 1920);
    UILayout::Update();
    // The width ratio is 1 and the height ratio 1920 / 2160, about 0.889; the smaller one wins.
    // The badge must still touch the new upper right corner.
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), 1920.0f / 2160.0f, 1e-4f);
    ExpectNear(badge->GetScreenCorners()[2], {1080, 1920});
}

TEST_F(UIRectTransformTest, ScalerModes) {
    struct Case {
        const char* name;
        CanvasScaler::ScreenMatchMode mode;
        float match;
        float width;
        float height;
        float expected;
    };
    // Each mode combines the width ratio to 1080 and the height ratio to 2160. Expand takes the
    // smaller and Shrink the larger. A match of 0 uses the width, 1 the height; at 0.5 the ratios
    // 2 and 0.5 give sqrt(2 * 0.5) = 1, where a plain average would give 1.25.
    const Case cases[] = {
        {"expand keeps the reference area in a short screen", CanvasScaler::ScreenMatchMode::Expand, 0, 1080, 1920,
         1920.0f / 2160.0f},
        {"expand on a tall screen", CanvasScaler::ScreenMatchMode::Expand, 0, 1080, 2400, 1.0f},
        {"shrink", CanvasScaler::ScreenMatchMode::Shrink, 0, 1080, 1920, 1.0f},
        {"match width", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 540, 1920, 0.5f},
        {"match height", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, 540, 1080, 0.5f},
        {"halfway is the geometric mean", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 2160, 1080, 1.0f},
        {"a zero screen is left unscaled", CanvasScaler::ScreenMatchMode::Expand, 0, 0, 0, 1.0f},
    };
    GameObject* go = GameObject::Create("Scaler");
    auto* scaler = go->AddComponent<CanvasScaler>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scaler->SetScreenMatchMode(c.mode);
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler->ScaleFactorFor(c.width, c.height), c.expected, 1e-4f);
    }
}

TEST_F(UIRectTransformTest, ResizingAParentMovesTheTransformsOfItsChildren) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* parent = MakeWidget(canvas, {400, 200});
    RectTransform* child = MakeWidget(parent, {20, 20});
    child->SetAnchors({1, 1}, {1, 1});
    const float before = child->transform().Position().x;
    // The parent grows evenly about its centred pivot, so 200 more units of width move its right
    // edge by 100. No layout pass is run before the read, so the child's position has to be up to
    // date without one.
    parent->SetSizeDelta({600, 200});
    // Read through the Transform, as the window and world code do: the child's right anchor moved 100 right.
    EXPECT_NEAR(child->transform().Position().x - before, 100.0f, 0.01f);
}

TEST_F(UIRectTransformTest, ScaledAndRotatedWidgetsHitWhereTheyAreShown) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* bar = MakeWidget(canvas, {200, 20});
    // Centre of the screen is (540, 1080); a quarter turn stands the bar upright.
    bar->transform().SetLocalRotationZ(90.0f);
    // Upright, the bar covers 530 to 550 across and 980 to 1180 up. The first point is inside only
    // because of the turn, and the second would be inside only without it.
    EXPECT_TRUE(bar->ContainsScreenPoint({540, 1170}));
    EXPECT_FALSE(bar->ContainsScreenPoint({620, 1080}));
    bar->transform().SetLocalRotationZ(0.0f);
    // Doubled, the bar is 400x40 and covers 340 to 740 across and 1060 to 1100 up. The point at
    // 730 needs the scale to hit; the one at 1105 lies 5 pixels above the edge.
    bar->transform().SetLocalScale({2, 2, 1});
    EXPECT_TRUE(bar->ContainsScreenPoint({730, 1080}));
    EXPECT_FALSE(bar->ContainsScreenPoint({540, 1105}));
}

TEST_F(UIRectTransformTest, OffsetsAndSizeSettersKeepTheOtherEdge) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* parent = MakeWidget(canvas, {400, 200});
    RectTransform* rt = MakeWidget(parent, {0, 0});
    rt->SetAnchors({0, 0}, {1, 1});
    // Each offset runs from an anchor to the matching corner, so setting one must leave the other
    // corner alone. The width becomes 400 - 10 - 30 = 360 and the height 200 - 20 - 40 = 140.
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    const Rect r = rt->rect();
    EXPECT_NEAR(r.width, 360.0f, 0.01f);
    EXPECT_NEAR(r.height, 140.0f, 0.01f);
    ExpectNear(rt->GetScreenCorners()[0], {350, 1000});
    // The anchors stay stretched over the parent's 200 units of height, so a final height of 50
    // needs a sizeDelta of 50 - 200 = -150, not 50.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 50.0f);
    EXPECT_NEAR(rt->Size().y, 50.0f, 0.01f);
}

TEST_F(UIRectTransformTest, AnchorAndSizeTweensReachTheirEnds) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* rt = MakeWidget(canvas, {100, 100});
    rt->DOAnchorPos({300, -200}, 0.5f);
    rt->DOSizeDelta({50, 400}, 0.5f);
    Runtime::RunFrames(10);
    // Guards against a tween that jumps to its end at once. Both tweens run on the same widget, so
    // neither may stop the other.
    EXPECT_NE(rt->anchoredPosition(), (Vector2{300, -200}));
    Runtime::RunFor(Runtime::Seconds(1.0));
    ExpectNear(rt->anchoredPosition(), {300, -200});
    ExpectNear(rt->sizeDelta(), {50, 400});
}

TEST_F(UIRectTransformTest, ATweenOfADestroyedWidgetEndsQuietly) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* rt = MakeWidget(canvas, {100, 100});
    bool completed = false;
    rt->DOAnchorPosY(500.0f, 1.0f).OnComplete([&] { completed = true; });
    // A few frames let the tween get going before its target is destroyed. The two seconds after
    // that outlast its one-second length, so a completion that still came through would be seen.
    Runtime::RunFrames(3);
    Object::Destroy(&rt->gameObject());
    Runtime::RunFor(Runtime::Seconds(2.0));
    EXPECT_FALSE(completed);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(UIRectTransformTest, NativeSizeComesFromTheSpriteSizeRegistry) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* rt = MakeWidget(canvas, {10, 10});
    auto* image = rt->gameObject().AddComponent<Image>();
    image->SetSprite("icon_gold");
    // With no size registered for the sprite the call reports false and must leave the rectangle
    // as it was.
    EXPECT_FALSE(image->SetNativeSize());
    ExpectNear(rt->sizeDelta(), {10, 10});
    SpriteSizes::Register("icon_gold", {64, 32});
    EXPECT_TRUE(image->SetNativeSize());
    ExpectNear(rt->sizeDelta(), {64, 32});

    // Preserving the aspect fits the picture inside a square rectangle, centred.
    rt->SetSizeDelta({100, 100});
    image->SetPreserveAspect(true);
    // The 64x32 sprite is twice as wide as high, so in a 100x100 square it is drawn 100x50. The
    // rectangle is measured from the centred pivot, which puts the lower edge at -25.
    const Rect drawn = image->DrawRect();
    EXPECT_NEAR(drawn.width, 100.0f, 0.01f);
    EXPECT_NEAR(drawn.height, 50.0f, 0.01f);
    EXPECT_NEAR(drawn.y, -25.0f, 0.01f);
}

TEST_F(UIRectTransformTest, FilledImagesShowTheirFillFromTheOrigin) {
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        Rect expected;
    };
    // The full rectangle runs from -50 to 50 on both axes, and a fill of 0.25 shows 25 units of
    // it. From the right that strip starts at 50 - 25 = 25.
    const Case cases[] = {
        {"horizontal from the left", Image::FillMethod::Horizontal, 0, {-50, -50, 25, 100}},
        {"horizontal from the right", Image::FillMethod::Horizontal, 1, {25, -50, 25, 100}},
        {"vertical from the bottom", Image::FillMethod::Vertical, 0, {-50, -50, 100, 25}},
        {"vertical from the top", Image::FillMethod::Vertical, 1, {-50, 25, 100, 25}},
    };
    RectTransform* canvas = MakeCanvas();
    RectTransform* rt = MakeWidget(canvas, {100, 100});
    auto* image = rt->gameObject().AddComponent<Image>();
    image->SetType(Image::Type::Filled);
    image->SetFillAmount(0.25f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        EXPECT_EQ(image->FilledRect(), c.expected);
    }
    // A fill amount above 1 is held at 1.
    image->SetFillAmount(3.0f);
    EXPECT_EQ(image->fillAmount(), 1.0f);
}

TEST_F(UIRectTransformTest, SafeAreaIsTheWholeScreenUntilSet) {
    EXPECT_EQ(SafeArea::Get(), (Rect{0, 0, 1080, 2160}));
    SafeArea::Set({0, 100, 1080, 1960});
    EXPECT_EQ(SafeArea::Get(), (Rect{0, 100, 1080, 1960}));
    Runtime::ResetAll();
    // The screen size is set again after the reset, so the last check depends only on the safe
    // area having been forgotten.
    Screen::SetSize(1080, 2160);
    EXPECT_EQ(SafeArea::Get(), (Rect{0, 0, 1080, 2160}));
}

} // namespace
