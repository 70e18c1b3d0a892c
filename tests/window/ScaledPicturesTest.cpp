#include "WindowTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/sdl/PlaceholderStyle.h"
#include "engine/sdl/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "vantor/UI/WidgetFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Interface images are drawn from copies scaled and tinted beforehand; whatever changes about an image between two
// frames must show in the second, never the copy made for the first.
class ScaledPicturesTest : public WindowTest {
protected:
    // What a pixel under `color` (with its alpha) shows over the clear colour.
    engine::Color Over(engine::Color color) const {
        const engine::Color clear = session->GetRenderer()->ClearColor();
        auto mix = [&](float top, float below) { return top * color.a + below * (1.0f - color.a); };
        return engine::Color{mix(color.r, clear.r), mix(color.g, clear.g), mix(color.b, clear.b), 1.0f};
    }
};

TEST_F(ScaledPicturesTest, AChangedImageIsDrawnAsItIsNowNotAsItsCopyWas) {
    OpenWindow();
    const std::string key = "test/nothing-drawn-for-this";
    const engine::Color keyColor = engine::PlaceholderStyle::ColorForKey(key);
    struct Case {
        const char* name;
        std::string sprite;
        engine::Color before;
        // Changes the image after the first frame; the pixel 60 px right of the centre (30 px inside the edge of
        // the 180-px square once grown, 35 px below the centre) then shows `after`.
        std::function<void(engine::Image&)> change;
        engine::Color after;
        bool coveredBefore;
    };
    const Case cases[] = {
        {"a plain rectangle's colour",
         {},
         {1.0f, 0.0f, 0.0f, 0.5f},
         [](engine::Image& i) {
             i.SetColor({0.0f, 1.0f, 0.0f, 0.5f});
         },
         Over({0.0f, 1.0f, 0.0f, 0.5f}),
         true},
        {"a plain rectangle's alpha",
         {},
         {1.0f, 0.0f, 0.0f, 0.8f},
         [](engine::Image& i) {
             i.SetColor({1.0f, 0.0f, 0.0f, 0.3f});
         },
         Over({1.0f, 0.0f, 0.0f, 0.3f}),
         true},
        {"a plain rectangle grown",
         {},
         {0.0f, 0.0f, 1.0f, 0.6f},
         [](engine::Image& i) {
             i.rectTransform()->SetSizeDelta({360.0f, 360.0f});
         },
         Over({0.0f, 0.0f, 1.0f, 0.6f}),
         false},
        {"a plain rectangle moved",
         {},
         {0.0f, 0.0f, 1.0f, 0.6f},
         [](engine::Image& i) {
             i.rectTransform()->SetAnchoredPosition({160.0f, 0.0f});
         },
         Over({0.0f, 0.0f, 1.0f, 0.6f}),
         false},
        {"a picture's tint",
         key,
         {1.0f, 1.0f, 1.0f, 1.0f},
         [](engine::Image& i) {
             i.SetColor({0.5f, 0.5f, 0.5f, 1.0f});
         },
         engine::Color::Multiply(keyColor, {0.5f, 0.5f, 0.5f, 1.0f}),
         true},
        {"a picture grown",
         key,
         {1.0f, 1.0f, 1.0f, 1.0f},
         [](engine::Image& i) {
             i.rectTransform()->SetSizeDelta({360.0f, 360.0f});
         },
         keyColor,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* canvas = Vantor::UI::WidgetFactory::CreateScreenCanvas("ScaledCanvas", 10);
        // 100 x 100 px at first: the pixel looked at lies outside it unless the square covers it already.
        const engine::Vector2 size =
            c.coveredBefore ? engine::Vector2{360.0f, 360.0f} : engine::Vector2{200.0f, 200.0f};
        engine::GameObject* square = Vantor::UI::WidgetFactory::CreateCentred("Square", canvas, size);
        engine::Image* image = Vantor::UI::WidgetFactory::AddImage(*square, c.before, c.sprite);
        const engine::PixelImage first = Capture(2);
        const int x = first.width / 2 + 60, y = first.height / 2 + 35;
        EXPECT_GT(session->GetRenderer()->ScaledCopies(), 0u) << "the image is drawn from a scaled copy";
        if (!c.coveredBefore) {
            const engine::Color clear = session->GetRenderer()->ClearColor();
            EXPECT_TRUE(Near(first.At(x, y), clear)) << "the pixel starts outside the square";
        }
        c.change(*image);
        const engine::PixelImage second = Capture(1);
        EXPECT_TRUE(Near(second.At(x, y), c.after))
            << std::hex << second.At(x, y) << " where the changed image should show";
        engine::GameObject::Destroy(canvas);
        Capture(1);
    }
}

TEST_F(ScaledPicturesTest, AnImageDrawnFrameAfterFrameKeepsOneCopyAndOneNoLongerDrawnIsLetGo) {
    OpenWindow();
    engine::GameObject* canvas = Vantor::UI::WidgetFactory::CreateScreenCanvas("ScaledCanvas", 10);
    engine::GameObject* square = Vantor::UI::WidgetFactory::CreateCentred("Square", canvas, {300.0f, 300.0f});
    Vantor::UI::WidgetFactory::AddImage(*square, {0.2f, 0.6f, 0.4f, 0.5f});
    Capture(1);
    const size_t kept = session->GetRenderer()->ScaledCopies();
    EXPECT_GT(kept, 0u);
    Capture(5);
    EXPECT_EQ(session->GetRenderer()->ScaledCopies(), kept);
    square->SetActive(false);
    Capture(2);
    EXPECT_EQ(session->GetRenderer()->ScaledCopies(), kept - 1);
}

} // namespace
