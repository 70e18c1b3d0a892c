/*
 * Draws canvases with Korean and Chinese text in a window session and checks the resulting pixels,
 * then checks when a screenshot file is written. The drawing tests build their widgets, capture a
 * picture, turn a widget's rectangle into pixel bounds with BoxOf, and count or compare pixels
 * inside those bounds. Thresholds are fractions of a label's area, so they don't depend on the
 * exact shape of a glyph. The file tests work on the session itself.
 */
#include "PixelBoxes.h"
#include "WindowTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/sdl/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "vantor/UI/UIConfirmPanel.h"
#include "vantor/UI/UIConfirmPanelBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Holds the widgets of the confirm box between building and checking. A test must call
// BuildConfirmBox before it reads box, upper or lower.
class ScreenshotTest : public WindowTest {
protected:
    // A screen canvas at the reference resolution with a white box holding two dark labels, one above the other.
    void BuildConfirmBox(const std::string& upperText, const std::string& lowerText) {
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::CanvasScaler>();
        GameObject* boxObject = GameObject::Create("Box", root);
        box = boxObject->AddComponent<engine::Image>();
        box->SetColor(Color::White());
        // On a screen at half the reference size this becomes 420 x 280 pixels.
        RectTransform::Ensure(*boxObject).SetSizeDelta({840.0f, 560.0f});
        // The labels are 140 units high, so offsets of 110 and -110 make them span 40 to 180 and
        // -180 to -40. The 80 units left between them stay white, which the test of the box's
        // middle relies on.
        upper = AddLabel(boxObject, upperText, 110.0f);
        lower = AddLabel(boxObject, lowerText, -110.0f);
    }

    engine::Text* AddLabel(GameObject* parent, const std::string& text, float y) {
        GameObject* object = GameObject::Create("Label", parent);
        auto* label = object->AddComponent<engine::Text>();
        label->SetText(text);
        label->SetFontSize(64);
        // About 26 of 255 in each channel, far below the limit of 128 that DarkPixels uses.
        label->SetColor(Color{0.1f, 0.1f, 0.1f, 1.0f});
        label->SetAlignment(engine::TextAnchor::MiddleCenter);
        RectTransform& rt = RectTransform::Ensure(*object);
        rt.SetSizeDelta({720.0f, 140.0f});
        rt.SetAnchoredPosition({0.0f, y});
        return label;
    }

    // Counts pixels nearer to black than to white. Red alone is enough because the labels are grey
    // on white, and both ends of the box's bounds are included.
    static int DarkPixels(const engine::PixelImage& image, const PixelBox& b) {
        int dark = 0;
        for (int y = b.top; y <= b.bottom; ++y)
            for (int x = b.left; x <= b.right; ++x)
                if (Red(image.At(x, y)) < 128)
                    ++dark;
        return dark;
    }

    // Null until BuildConfirmBox fills them; the components sit on the canvas's objects, and these
    // are only pointers to them.
    engine::Image* box = nullptr;
    engine::Text* upper = nullptr;
    engine::Text* lower = nullptr;
};

TEST_F(ScreenshotTest, ConfirmBoxWithKoreanAndChineseTextIsDrawnIntoThePng) {
    OpenWindow();
    // Passes too when the call returns false but Korean is the selected language already.
    ASSERT_TRUE(engine::Localization::SetSelectedLocale("ko") || engine::Localization::SelectedLocale() == "ko");
    BuildConfirmBox("정말 구매하시겠습니까?", "确定要购买吗？");
    const engine::PixelImage image = Capture(2);
    // The fixed pixel positions and expected sizes below hold only for a picture of this size.
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 1080);

    const Color background = session->GetRenderer()->ClearColor();
    EXPECT_TRUE(Near(image.At(4, 4), background));
    EXPECT_TRUE(Near(image.At(535, 1075), background));

    // The box: 840 x 560 reference units on a screen half the reference size, centred.
    const PixelBox b = BoxOf(*box->rectTransform(), image.height);
    // The bounds are inclusive, hence the + 1; two pixels of slack allow for rounding at the
    // edges.
    EXPECT_NEAR(b.right - b.left + 1, 420, 2);
    EXPECT_NEAR(b.bottom - b.top + 1, 280, 2);
    EXPECT_TRUE(Near(image.At(b.left - 3, (b.top + b.bottom) / 2), background)) << "left of the box";
    EXPECT_TRUE(Near(image.At(b.left + 3, b.top + 3), Color::White())) << "inside the box's corner";
    EXPECT_TRUE(Near(image.At(b.right - 3, b.bottom - 3), Color::White())) << "inside the box's corner";
    EXPECT_TRUE(Near(image.At((b.left + b.right) / 2, (b.top + b.bottom) / 2), Color::White()))
        << "between the two labels";

    for (const engine::Text* label : {upper, lower}) {
        SCOPED_TRACE(label->text());
        const PixelBox t = BoxOf(*label->rectTransform(), image.height);
        const int area = (t.right - t.left + 1) * (t.bottom - t.top + 1);
        const int dark = DarkPixels(image, t);
        // A label of 720 x 140 units covers about 360 x 70 = 25200 pixels, so roughly 504 to 12600
        // of them must be dark.
        EXPECT_GT(dark, area / 50) << "the label's glyphs are drawn";
        EXPECT_LT(dark, area / 2) << "and they are glyphs, not a filled block";
    }
    // The counts above can't tell a right character from a wrong shape, so the log has to confirm
    // that no glyph was missing.
    EXPECT_FALSE(Logged("has no glyph")) << "the font has every character of both lines";
}

TEST_F(ScreenshotTest, TheGamesConfirmationPanelShowsKoreanAndChineseText) {
    OpenWindow();
    ASSERT_TRUE(engine::Localization::Initialize());
    ASSERT_TRUE(engine::Localization::SetSelectedLocale("ko"));
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>();
    Vantor::UI::UIConfirmPanelBuilder::Options options;
    // Without the animation, the capture can't catch the panel partway through opening.
    options.animated = false;
    auto* panel = Vantor::UI::UIConfirmPanelBuilder::Build(root, options);
    ASSERT_NE(panel, nullptr);
    panel->Open("꽃다발을 배달할까요?", "花束订单", "", "", {});
    const engine::PixelImage image = Capture(3);
    ASSERT_EQ(image.width, 540);

    const Color background = session->GetRenderer()->ClearColor();
    // Compares with the clear colour only, so the panel's own colours may change without breaking
    // this.
    EXPECT_FALSE(Near(image.At(270, 540), background)) << "the panel covers the middle of the screen";
    for (engine::Text* label : {panel->txtNotification.Get(), panel->txtTitle.Get()}) {
        ASSERT_NE(label, nullptr);
        SCOPED_TRACE(label->text());
        const PixelBox t = BoxOf(*label->rectTransform(), image.height);
        // A label without any extent would make the area limits below meaningless.
        ASSERT_GT(t.right, t.left);
        ASSERT_GT(t.bottom, t.top);
        const int area = (t.right - t.left + 1) * (t.bottom - t.top + 1);
        const int glyphs = GlyphPixels(image, t);
        // The lower limit is looser than for the plain box: a label of 100 x 100 pixels needs more
        // than 50 glyph pixels, and fewer than 5000.
        EXPECT_GT(glyphs, area / 200) << "the label's glyphs are drawn";
        EXPECT_LT(glyphs, area / 2);
    }
    ASSERT_NE(panel->txtConfirm.Get(), nullptr);
    EXPECT_EQ(panel->txtConfirm.Get()->text(), "확인") << "the buttons take their texts in the player's language";
    EXPECT_FALSE(Logged("has no glyph"));
}

TEST_F(ScreenshotTest, SharedCharactersTakeTheFormsOfTheSelectedLanguage) {
    OpenWindow();
    // Characters written differently in Korean and in simplified Chinese.
    BuildConfirmBox("骨 直 角", "誤 說");
    // Selected after the labels were built, so the texts stay the same and only the language
    // changes between the captures.
    ASSERT_TRUE(engine::Localization::SetSelectedLocale("ko") || engine::Localization::SelectedLocale() == "ko");
    const engine::PixelImage korean = Capture(1);
    // A second capture in the same language shows that drawing is repeatable; otherwise a
    // difference from the Chinese picture would prove nothing.
    const engine::PixelImage koreanAgain = Capture(1);
    ASSERT_TRUE(engine::Localization::SetSelectedLocale("zh-Hans"));
    const engine::PixelImage chinese = Capture(1);
    ASSERT_EQ(korean.pixels.size(), chinese.pixels.size());

    EXPECT_EQ(korean.pixels, koreanAgain.pixels) << "the same language draws the same picture";
    const PixelBox t = BoxOf(*upper->rectTransform(), korean.height);
    int differing = 0;
    for (int y = t.top; y <= t.bottom; ++y)
        for (int x = t.left; x <= t.right; ++x)
            if (std::abs(Red(korean.At(x, y)) - Red(chinese.At(x, y))) > 64)
                ++differing;
    EXPECT_GT(differing, 50) << "the Chinese face's forms differ from the Korean face's";
}

TEST_F(ScreenshotTest, ScreenshotWithoutADrawnFrameFails) {
    OpenWindow();
    // No frame has been captured since the window opened, so saving must return false and log the
    // reason.
    EXPECT_FALSE(session->SaveScreenshot((dir / "none.png").string()));
    EXPECT_TRUE(Logged("no frame has been drawn"));
}

TEST_F(ScreenshotTest, SessionWritesTheScreenshotOfTheRequestedFrame) {
    // Starts its own session instead of calling OpenWindow, because the path and frame must be in
    // the options passed to Start.
    session = std::make_unique<engine::WindowSession>();
    engine::WindowSessionOptions options;
    options.audio = false;
    options.screenshotPath = (dir / "third.png").string();
    options.screenshotFrame = 3;
    ASSERT_TRUE(session->Start(options));
    // Frames count from one: after two the file must not exist yet, and the third writes it.
    engine::Runtime::RunFrames(2);
    EXPECT_FALSE(session->ScreenshotWritten());
    EXPECT_FALSE(std::filesystem::exists(options.screenshotPath));
    engine::Runtime::RunFrames(1);
    EXPECT_TRUE(session->ScreenshotWritten());
    // Reading the file back shows that it holds a picture that can be decoded, not merely that it
    // exists.
    EXPECT_TRUE(engine::Screenshot::Read(options.screenshotPath).has_value());
}

} // namespace
