#include "WindowTestFixture.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/sdl/PlaceholderStyle.h"
#include "engine/sdl/Renderer.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RenderView.h"
#include "vantor/UI/WidgetFactory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Color;
using engine::PlaceholderStyle;
using Vantor::UI::WidgetFactory;

// The 1080 x 2160 canvas in a 540 x 1080 window: the view's 400 units are 200 pixels around the picture's centre,
// and its camera shows 4 world units over them.
constexpr float kViewPixelsPerUnit = 50.0f;

class RenderViewDrawTest : public WindowTest {
protected:
    static engine::GameObject* AddWorldSprite(const std::string& key, float x, float scale, int layer) {
        engine::GameObject* object = engine::GameObject::Create(key);
        object->transform().SetPosition({x, 0.0f, 0.0f});
        object->transform().SetLocalScale({scale, scale, 1.0f});
        object->SetLayer(layer);
        object->AddComponent<engine::SpriteRenderer>()->SetSprite(key);
        return object;
    }

    // The picture's pixel at a world point seen through the view.
    static uint32_t ViewPixel(const engine::PixelImage& image, float worldX, float worldY = 0.0f) {
        return image.At(static_cast<int>(270.0f + worldX * kViewPixelsPerUnit),
                        static_cast<int>(540.0f - worldY * kViewPixelsPerUnit));
    }
};

// A render view draws the world in its widget's place: over the backdrop drawn before it, under the badge drawn
// after it, nothing outside its rectangle, and only the layers it shows.
TEST_F(RenderViewDrawTest, TheViewDrawsTheWorldInItsPlaceInsideItsRectangle) {
    OpenWindow();
    const Color backdropColor{0.1f, 0.2f, 0.9f, 1.0f};
    const Color badgeColor{0.1f, 0.8f, 0.2f, 1.0f};
    engine::GameObject* canvas = WidgetFactory::CreateScreenCanvas("ViewCanvas", 10);
    engine::GameObject* backdrop = WidgetFactory::CreateCentred("Backdrop", canvas, {800.0f, 800.0f});
    WidgetFactory::AddImage(*backdrop, backdropColor);
    engine::GameObject* picture = WidgetFactory::CreateCentred("Picture", backdrop, {400.0f, 400.0f});
    engine::RenderView* view = picture->AddComponent<engine::RenderView>();
    engine::GameObject* badge = WidgetFactory::CreateCentred("Badge", backdrop, {100.0f, 100.0f}, {100.0f, 0.0f});
    WidgetFactory::AddImage(*badge, badgeColor);
    view->camera()->transform().SetPosition({0.0f, 0.0f, -10.0f});
    view->camera()->SetOrthographicSize(2.0f);

    // Six units wide from -4.5 to 1.5: far wider than the view on its left.
    AddWorldSprite("Test/Wide", -1.5f, 6.0f, 0);
    // Inside the view on its right, on a layer the view may leave out.
    constexpr int kHiddenLayer = 8;
    AddWorldSprite("Test/Aside", 1.75f, 0.4f, kHiddenLayer);
    const Color wide = PlaceholderStyle::ColorForKey("Test/Wide");
    const Color aside = PlaceholderStyle::ColorForKey("Test/Aside");

    struct Case {
        const char* name;
        int mask;
        Color atAside;
    };
    for (const Case& c : {Case{"every layer", engine::LayerMask::Everything, aside},
                          Case{"its layer left out", ~(1 << kHiddenLayer), backdropColor}}) {
        SCOPED_TRACE(c.name);
        view->SetCullingMask(c.mask);
        const engine::PixelImage image = Capture(3);
        // Below the placeholder's name, which sits at its centre.
        EXPECT_TRUE(Near(ViewPixel(image, -1.0f, -1.2f), wide)) << "over the backdrop";
        EXPECT_TRUE(Near(ViewPixel(image, 1.0f), badgeColor)) << "under the badge";
        EXPECT_TRUE(Near(ViewPixel(image, 1.75f), c.atAside));
        EXPECT_TRUE(Near(image.At(160, 600), backdropColor)) << "the wide sprite is cut at the view's left edge";
        EXPECT_TRUE(Near(image.At(270, 430), backdropColor)) << "and above it";
        EXPECT_TRUE(Near(image.At(55, 600), session->GetRenderer()->ClearColor())) << "and beyond the backdrop";
    }

    // Hidden, the view shows nothing: the backdrop is whole again.
    picture->SetActive(false);
    const engine::PixelImage hidden = Capture(2);
    EXPECT_TRUE(Near(ViewPixel(hidden, -1.0f, -1.2f), backdropColor));
}

} // namespace
