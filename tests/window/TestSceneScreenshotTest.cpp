// The developer REST test scene as drawn: every handler has a button whose label is on the screen.
#include "PixelBoxes.h"
#include "WindowTestFixture.h"

#ifdef PETALTOWN_DEV_TOOLS

#include "game/dev/TestSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

class TestSceneScreenshotTest : public WindowTest {};

TEST_F(TestSceneScreenshotTest, EveryHandlerHasALabelledButtonDrawnInAColumn) {
    OpenWindow();
    // No server is needed to draw the screen; nothing is pressed.
    TestSceneBuilder::Register("http://127.0.0.1:9/api/v1");
    // The scene is registered first and then loaded by name. A load that fails ends the test here,
    // before anything is captured.
    ASSERT_TRUE(engine::SceneManager::LoadScene(TestSceneBuilder::SceneName));
    const engine::PixelImage image = Capture(3);
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 1080);

    // The order counts: the loop expects the buttons from top to bottom in this sequence, and each
    // string is also the name its button is found by.
    const char* handlers[] = {
        "OnBtnTest",          "OnBtnMultipleFetchTest",           "OnBtnLoginReq",         "OnBtnGetMailBox",
        "OnBtnGetFriendList", "OnBtnGetReceiveFriendRequestList", "OnBtnSearchFriendList", "OnBtnSendFriendRequest"};
    std::set<std::string> labels;
    // Holds the bottom edge of the button before, so the next top must lie strictly below it and
    // two buttons can't overlap. Starting at -1 lets the first button have its top at row 0.
    int previousTop = -1;
    for (const char* handler : handlers) {
        SCOPED_TRACE(handler);
        engine::GameObject* object = engine::GameObject::Find(handler);
        ASSERT_NE(object, nullptr) << "a button named after the handler";
        ASSERT_NE(object->GetComponent<engine::Button>(), nullptr);
        const engine::Text* label = object->GetComponentInChildren<engine::Text>();
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->text().empty());
        labels.insert(label->text());

        const PixelBox button = BoxOf(*object->GetComponent<engine::RectTransform>(), image.height);
        EXPECT_GT(button.top, previousTop) << "each button lies below the one before";
        EXPECT_GT(button.bottom - button.top, 30) << "tall enough to press";
        EXPECT_GT(button.right - button.left, 400) << "across the screen";
        previousTop = button.bottom;
        EXPECT_GE(button.left, 0);
        EXPECT_LT(button.bottom, image.height);

        // Glyph pixels must be more than a hundredth and fewer than half of the button: for 20000
        // pixels, more than 200 and fewer than 10000.
        const int glyphs = GlyphPixels(image, button);
        EXPECT_GT(glyphs, button.Area() / 100) << "the label's glyphs are drawn";
        EXPECT_LT(glyphs, button.Area() / 2) << "and they are glyphs, not a filled block";
    }
    // Equal labels fall together in the set, so its size reaches eight just when all eight differ.
    EXPECT_EQ(labels.size(), std::size(handlers)) << "every button says what it does, no two alike";
    EXPECT_FALSE(Logged("has no glyph"));

    // Below the column, the log area.
    engine::GameObject* log = engine::GameObject::Find("Log");
    ASSERT_NE(log, nullptr);
    const PixelBox area = BoxOf(*log->GetComponent<engine::RectTransform>(), image.height);
    // After the loop this is the bottom of the last button, so the log starts below the whole
    // column.
    EXPECT_GT(area.top, previousTop);
    EXPECT_GT(area.bottom - area.top, 200);
}

} // namespace

#endif
