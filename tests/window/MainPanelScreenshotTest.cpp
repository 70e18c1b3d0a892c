/*
 * Starts the play scene in a window once per test and language, and checks on captured pictures
 * that the interface texts really appear. StartPlay selects the locale, Capture takes the picture,
 * and labels are reached through the panels' own fields or by object path with Child, then handed
 * to ExpectGlyphs, which counts pixels. A label has to be showing when the picture is taken, so
 * the second test opens, captures, checks and closes its cases one at a time in a shared scene.
 * Both tests also search the log for characters without a glyph.
 */
#include "PixelBoxes.h"
#include "PlayWindowScene.h"
#include "WindowTestFixture.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/PlaySceneBuilder.h"
#include "game/scenes/PlaySceneMain.h"
#include "game/scenes/VisitorManager.h"
#include "game/scenes/world/WorldManager.h"
#include "game/tables/AppDefines.h"
#include "game/ui/PlayUIBuilder.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UIGuideNotification.h"
#include "game/ui/UIMainAreaBuyMenu.h"
#include "game/ui/UIManagedItem.h"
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
        // A false return is accepted when the wanted locale is already the selected one, so the
        // start ends here only if the language is not in force.
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(locale) ||
                    engine::Localization::SelectedLocale() == locale);
        // A fatal failure inside Start leaves only that function. The macro makes this one return
        // too, and the tests wrap StartPlay for the same reason.
        ASSERT_NO_FATAL_FAILURE(PlayWindowScene::Start());
    }

    // The object at a path of names below `root`, or none.
    static engine::GameObject* Child(engine::GameObject* root, const std::string& path) {
        engine::GameObject* object = root;
        std::size_t start = 0;
        while (object != nullptr && start < path.size()) {
            const std::size_t slash = path.find('/', start);
            // Takes the name up to the next slash, or the rest of the path if there is none. In
            // "CallMenu/Manual/Caption" the names start at 0, 9 and 16, then start becomes the
            // size, 23, and the loop ends.
            const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            engine::GameObject* next = nullptr;
            // Looks at direct children and does not stop at a match, so the last of several with
            // the same name is taken.
            for (engine::GameObject* child : object->Children())
                if (child->Name() == name)
                    next = child;
            // A name that is not found leaves null here, which ends the loop and becomes the
            // result. An empty path gives back root itself.
            object = next;
            start = slash == std::string::npos ? path.size() : slash + 1;
        }
        return object;
    }

    // The label's box holds drawn glyphs, not an empty or a filled box.
    static void ExpectGlyphs(const engine::PixelImage& image, const engine::Text* label, const char* what) {
        // Comes before the trace, which reads the label's text. The assertions leave only this
        // helper, so the caller still goes on to its next label.
        ASSERT_NE(label, nullptr) << what;
        SCOPED_TRACE(std::string(what) + ": " + label->text());
        const PixelBox box = BoxOf(*label->rectTransform(), image.height);
        ASSERT_GT(box.right, box.left);
        ASSERT_GT(box.bottom, box.top);
        const int glyphs = GlyphPixels(image, box);
        // In a box of 100 by 40 pixels, more than 20 and fewer than 2000 must differ clearly from
        // its most common colour. A blank box falls short of the lower bound.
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
    // Drops the lines gathered during the start, so the glyph check at the end concerns the main
    // panel's picture.
    logLines.clear();
    const engine::PixelImage image = Capture(80);
    ASSERT_GT(image.width, 0);
    // Saved before the label checks, so a failing label still leaves its picture to look at.
    // Without the variable nothing is written.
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
        // In the test body this ends the whole test, so the caption is never dereferenced when the
        // path leads nowhere.
        ASSERT_NE(caption, nullptr) << button;
        ExpectGlyphs(image, caption->GetComponent<engine::Text>(), button);
    }
    EXPECT_FALSE(Logged("has no glyph"));
}

// The fold-out menus, the locked-area block, a guide notice, the mini map and the come-back gift in each language:
// their captions, names, conditions, price, notice text and the gift's amount and countdown are drawn, with every
// character in the font.
TEST_P(MainPanelScreenshotTest, TheMenusTheLockedAreaTheNoticeAndThePopupsAreDrawn) {
    const char* locale = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartPlay(locale));
    PlayUIManager& hub = *PlayUIManager::Instance();
    UIPlayMainPanel& panel = *hub.main.Get();
    // The popups are looked up beside the main panel, not inside it, so the paths start one level
    // higher, at the panel's parent.
    engine::GameObject* canvas = panel.gameObject().Parent();
    ASSERT_NE(canvas, nullptr);
    WorldManager& world = *WorldManager::Instance();
    // Read from the table, so the expected gift follows the data. Row 1 matches the 1 passed when
    // the popup is opened below.
    const int firstGift = AppDataManager::Instance()->Tables()->ReconnectionReward().GetUnit(1)->amount;
    using Labels = std::vector<std::pair<const char*, const engine::Text*>>;
    struct Shown {
        const char* name;
        std::function<void()> open;
        std::function<void()> close;
        // The number of open panels expected right after open: 0 for what belongs to the main
        // panel, 1 for a popup.
        int stacked;
        // Paths below the canvas.
        std::vector<std::string> paths;
        // Called after the picture is taken, so the labels are looked up while the case is open.
        // It may be empty when the paths cover everything.
        std::function<Labels()> labels;
    };
    // The order and each close matter, because the cases share one scene: AreaBuy moves to the
    // plaza and must return to the flower shop before the later cases run.
    const std::vector<Shown> cases = {
        {"DropdownMenu",
         [&panel] { panel.dropdownMenu.Get()->ShowMenu(false); },
         [&panel] { panel.dropdownMenu.Get()->HideMenu(false); },
         0,
         {"MainPanel/DropdownMenu/Content/Pass/Caption", "MainPanel/DropdownMenu/Content/Social/Caption",
          "MainPanel/DropdownMenu/Content/DailyBonus/Caption", "MainPanel/DropdownMenu/Content/Inventory/Caption",
          "MainPanel/DropdownMenu/Content/Option/Caption"},
         {}},
        {"ItemMenu",
         [&panel] { panel.itemMenu.Get()->ShowMenu(false); },
         [&panel] { panel.itemMenu.Get()->HideMenu(false); },
         0,
         {"MainPanel/ItemMenu/Content/Staff/Caption", "MainPanel/ItemMenu/Content/Product/Caption",
          "MainPanel/ItemMenu/Content/Facility/Caption"},
         {}},
        {"AreaBuy",
         [&world, &hub] {
             world.JumpToTargetArea(Managed::AreaCode::Plaza);
             // The plaza's first visit plays its dialogue; the player reads it.
             for (int round = 0; round < 10 && hub.NumberOpenPanels() > 0; ++round) {
                 // Each round gives the dialogue 40 frames before closing what is open. Ten rounds
                 // bound the wait to 400 frames; a panel still open afterwards fails the stacked
                 // count.
                 engine::Runtime::RunFrames(40);
                 hub.CloseAll();
             }
             engine::Runtime::RunFrames(40);
         },
         [&world] { world.JumpToTargetArea(Managed::AreaCode::FlowerShop); },
         0,
         {"MainPanel/AreaBuy/View/Buy/Action", "MainPanel/AreaBuy/View/Back/Label"},
         [&panel] {
             const UIMainAreaBuyMenu& block = *panel.areaBuyMenu.Get();
             return Labels{{"name", block.txtAreaName.Get()},
                           {"conditions", block.txtConditions.Get()},
                           {"price", block.uiBuyButton.Get()->txtAmount.Get()}};
         }},
        {"Guide",
         [&panel] { panel.guideNotification.Get()->ShowFullIdleRewardNotification(Managed::AreaCode::FlowerShop); },
         [&panel] { panel.guideNotification.Get()->Hide(); },
         0,
         {"MainPanel/Guide/Toast/Go/Label"},
         [&panel] {
             return Labels{{"notice", panel.guideNotification.Get()->txtComment.Get()}};
         }},
        {"MiniMapPopup",
         [&hub] { hub.OpenMiniMapPopup(nullptr); },
         [&hub] { hub.CloseAll(); },
         1,
         {"MiniMapPopup/Frame/Title", "MiniMapPopup/Frame/Body/Point 1/Label", "MiniMapPopup/Frame/Body/Point 2/Label"},
         {}},
        {"ReconnectionRewardPopup",
         [&hub] { hub.OpenReconnectionRewardPopup(1, nullptr); },
         [&hub] { hub.CloseAll(); },
         1,
         {"ReconnectionRewardPopup/Frame/Title"},
         [&hub, firstGift] {
             const UIReconnectionRewardPopup& popup = *hub.reconnectionRewardPopup.Get();
             // EXPECT is needed here, since a fatal ASSERT returns no value and cannot stand in a
             // lambda that returns Labels.
             EXPECT_EQ(popup.uiReward.Get()->txtAmount.Get()->text(), std::to_string(firstGift)) << "the first gift";
             return Labels{{"countdown", popup.txtTimer.Get()}, {"amount", popup.uiReward.Get()->txtAmount.Get()}};
         }},
    };
    for (const Shown& shown : cases) {
        SCOPED_TRACE(shown.name);
        logLines.clear();
        shown.open();
        // Checked before the picture, so a popup that did not open, or a leftover panel, is
        // reported as such and not as missing glyphs.
        ASSERT_EQ(hub.NumberOpenPanels(), shown.stacked);
        const engine::PixelImage image = Capture(40);
        if (const char* keep = std::getenv("PETALTOWN_KEEP_SCREENSHOTS"))
            session->SaveScreenshot(std::string(keep) + "/" + shown.name + "-" + locale + ".png");
        for (const std::string& path : shown.paths) {
            engine::GameObject* label = Child(canvas, path);
            ASSERT_NE(label, nullptr) << path;
            ExpectGlyphs(image, label->GetComponent<engine::Text>(), path.c_str());
        }
        // Calling an empty std::function throws, so cases without extra labels are skipped.
        if (shown.labels)
            for (const auto& [what, label] : shown.labels())
                ExpectGlyphs(image, label, what);
        EXPECT_FALSE(Logged("has no glyph"));
        shown.close();
        // Lets the closing take effect before the next case opens and counts panels.
        engine::Runtime::RunFrames(40);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, MainPanelScreenshotTest, ::testing::Values("en", "ko", "id-ID", "zh-Hans"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             // gtest allows only letters, digits and underscores in these names,
                             // so "zh-Hans" becomes "zhHans" and "id-ID" becomes "idID".
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
