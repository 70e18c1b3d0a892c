#include "WindowTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "vantor/UI/WidgetFactory.h"

#include <gtest/gtest.h>

namespace {

class RectMaskClipTest : public WindowTest {
protected:
    static bool IsRed(uint32_t p) { return Red(p) > 200 && Green(p) < 60 && Blue(p) < 60; }
};

// A scroll list's view is a mask: what lies under it shows only inside its rectangle, in a window of 540 x 1080
// showing the 1080 x 2160 canvas at half size.
TEST_F(RectMaskClipTest, AGraphicUnderAMaskIsDrawnOnlyInsideTheMasksRectangle) {
    OpenWindow();
    engine::GameObject* canvas = Vantor::UI::WidgetFactory::CreateScreenCanvas("MaskCanvas", 10);
    engine::GameObject* view = Vantor::UI::WidgetFactory::CreateCentred("View", canvas, {400.0f, 400.0f});
    view->AddComponent<engine::RectMask2D>();
    engine::GameObject* content = Vantor::UI::WidgetFactory::CreateCentred("Content", view, {1000.0f, 1000.0f});
    Vantor::UI::WidgetFactory::AddImage(*content, engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
    const engine::PixelImage image = Capture(3);
    const int cx = image.width / 2;
    const int cy = image.height / 2;
    EXPECT_TRUE(IsRed(image.At(cx, cy)));
    EXPECT_TRUE(IsRed(image.At(cx + 90, cy + 90))) << "inside the 200-pixel square";
    EXPECT_FALSE(IsRed(image.At(cx + 120, cy))) << "outside the mask, still under the content";
    EXPECT_FALSE(IsRed(image.At(cx, cy - 120)));
    EXPECT_FALSE(IsRed(image.At(cx + 240, cy + 240)));

    // Without the mask the content shows where it lies.
    view->GetComponent<engine::RectMask2D>()->SetEnabled(false);
    const engine::PixelImage open = Capture(3);
    EXPECT_TRUE(IsRed(open.At(cx + 120, cy)));
}

} // namespace
