#include "PixelBoxes.h"
#include "PlayWindowScene.h"
#include "WindowTestFixture.h"

#include "game/scenes/PlaySceneBuilder.h"
#include "game/scenes/PlaySceneMain.h"
#include "game/scenes/VisitorManager.h"
#include "game/scenes/world/WorldManager.h"
#include "game/tables/AppDefines.h"
#include "game/ui/PlayUIBuilder.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UIPlayMainPanel.h"
#include "game/ui/UIReactedItem.h"
#include "game/ui/UIReconnectionRewardPopup.h"

#include "engine/core/SceneManager.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string_view>

#include <string>
#include <vector>

namespace {

class MainPanelScreenshotTest : public WindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        engine::Localization::Initialize();
        OpenWindow();
    }

    // A new player's play scene in the language, with the start's notices closed.
    void StartPlay(const char* locale) {
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(locale) ||
                    engine::Localization::SelectedLocale() == locale);
        ASSERT_NO_FATAL_FAILURE(PlayWindowScene::Start());
    }

    // The object at a path of names below `root`, or none.
    static engine::GameObject* Child(engine::GameObject* root, const std::string& path) {
        engine::GameObject* object = root;
        std::size_t start = 0;
        while (object != nullptr && start < path.size()) {
            const std::size_t slash = path.find('/', start);
            const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            engine::GameObject* next = nullptr;
            for (engine::GameObject* child : object->Children())
                if (child->Name() == name)
                    next = child;
            object = next;
            start = slash == std::string::npos ? path.size() : slash + 1;
        }
        return object;
    }

    // The label's box holds drawn glyphs, not an empty or a filled box.
    static void ExpectGlyphs(const engine::PixelImage& image, const engine::Text* label, const char* what) {
        ASSERT_NE(label, nullptr) << what;
        SCOPED_TRACE(std::string(what) + ": " + label->text());
        const PixelBox box = BoxOf(*label->rectTransform(), image.height);
        ASSERT_GT(box.right, box.left);
        ASSERT_GT(box.bottom, box.top);
        const int glyphs = GlyphPixels(image, box);
        EXPECT_GT(glyphs, box.Area() / 200) << "the glyphs are drawn";
        EXPECT_LT(glyphs, box.Area() / 2);
    }
};

// The main panel over the flower shop in each language: the coin counter's "1,000", the experience, the player's
// stand-in name, the tutorial step and the buttons' captions are drawn, with every character in the font.
TEST_P(MainPanelScreenshotTest, TheMainPanelIsDrawnOverTheFlowerShop) {
    const char* locale = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartPlay(locale));
    ASSERT_EQ(WorldManager::Instance()->CurrentArea(), Managed::AreaCode::FlowerShop);
    logLines.clear();
    const engine::PixelImage image = Capture(80);
    ASSERT_GT(image.width, 0);
    if (const char* keep = std::getenv("PETALTOWN_KEEP_SCREENSHOTS"))
        session->SaveScreenshot(std::string(keep) + "/main-" + locale + ".png");
    UIPlayMainPanel& panel = *PlayUIManager::Instance()->main.Get();
    const UIReactedItem& coins = *panel.property.Get()->mainCurrency.Get();
    ASSERT_EQ(coins.txtAmount.Get()->text(), "1,000");
    ExpectGlyphs(image, coins.txtAmount.Get(), "coins");
    ExpectGlyphs(image, panel.user.Get()->uiExp.Get()->txtAmount.Get(), "experience");
    ExpectGlyphs(image, panel.user.Get()->txtNickname.Get(), "nickname");
    ExpectGlyphs(image, panel.tutorialMenu.Get()->txtTutorial.Get(), "tutorial");
    for (const char* button : {"Map", "Store", "Quest", "CallMenu/Manual"}) {
        engine::GameObject* caption = Child(&panel.gameObject(), std::string(button) + "/Caption");
        ASSERT_NE(caption, nullptr) << button;
        ExpectGlyphs(image, caption->GetComponent<engine::Text>(), button);
    }
    EXPECT_FALSE(Logged("has no glyph"));
}

// The mini map and the come-back gift in each language: their titles, the areas' names and the gift's countdown are
// drawn, with every character in the font.
TEST_P(MainPanelScreenshotTest, TheMiniMapAndTheComeBackGiftAreDrawn) {
    const char* locale = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartPlay(locale));
    PlayUIManager& hub = *PlayUIManager::Instance();
    engine::GameObject* canvas = hub.main.Get()->gameObject().Parent();
    ASSERT_NE(canvas, nullptr);
    struct Shown {
        const char* name;
        std::function<void()> open;
        std::vector<std::string> labels;
    };
    const std::vector<Shown> popups = {
        {"MiniMapPopup",
         [&hub] { hub.OpenMiniMapPopup(nullptr); },
         {"Frame/Title", "Frame/Body/Point 1/Label", "Frame/Body/Point 2/Label"}},
        {"ReconnectionRewardPopup", [&hub] { hub.OpenReconnectionRewardPopup(1, nullptr); }, {"Frame/Title"}},
    };
    for (const Shown& popup : popups) {
        SCOPED_TRACE(popup.name);
        logLines.clear();
        popup.open();
        ASSERT_EQ(hub.NumberOpenPanels(), 1);
        const engine::PixelImage image = Capture(40);
        if (const char* keep = std::getenv("PETALTOWN_KEEP_SCREENSHOTS"))
            session->SaveScreenshot(std::string(keep) + "/" + popup.name + "-" + locale + ".png");
        engine::GameObject* root = Child(canvas, popup.name);
        ASSERT_NE(root, nullptr);
        for (const std::string& path : popup.labels) {
            engine::GameObject* label = Child(root, path);
            ASSERT_NE(label, nullptr) << path;
            ExpectGlyphs(image, label->GetComponent<engine::Text>(), path.c_str());
        }
        if (std::string_view(popup.name) == "ReconnectionRewardPopup")
            ExpectGlyphs(image, hub.reconnectionRewardPopup.Get()->txtTimer.Get(), "countdown");
        EXPECT_FALSE(Logged("has no glyph"));
        hub.CloseAll();
        engine::Runtime::RunFrames(40);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, MainPanelScreenshotTest, ::testing::Values("en", "ko", "id-ID", "zh-Hans"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
