/*
 * Fills the social panel and the requests popup with fixed rows, without a server, and checks the
 * picture and the label texts of three screens. SetUp prepares the scene, the language and a
 * logged-in player. The single test then walks a table of screens, where an entry holds the action
 * that shows it, the label paths that must have glyphs, and the paths whose text must match
 * exactly. The order of the table matters, because the second screen switches a tab on the panel
 * that the first one opened. Widgets are reached by their path in the canvas, so renaming an
 * object in the interface breaks these checks.
 */
#include "PixelBoxes.h"
#include "WindowTestFixture.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/PlaySceneBuilder.h"
#include "game/scenes/PlaySceneMain.h"
#include "game/tables/AppDefines.h"
#include "game/tables/TableContainer.h"
#include "game/ui/PlayUIBuilder.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UIObjectPath.h"
#include "game/ui/social/UIFriendRequestPopup.h"
#include "game/ui/social/UIFriendRequestScrollerController.h"
#include "game/ui/social/UIFriendScrollerController.h"
#include "game/ui/social/UIRecommendScrollerController.h"
#include "game/ui/social/UISocialPanel.h"
#include "game/ui/social/UISocialParts.h"

#include "engine/core/ObjectRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/localization/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Both paths are prefixes to which the test appends child names, so neither ends in a slash.
constexpr const char* kBody = "PlayCanvas/SocialPanel/Frame/Body";
constexpr const char* kRequests = "PlayCanvas/FriendRequestPopup/Frame/Body";
// A friend whose nickname holds markup: it is drawn as typed, never as a colour.
const std::string kMarkedNickname = "<color=red>Bora</color>";

// The social panel's two tabs and the requests popup drawn in the play scene in each language, with filled lists set
// as the server's answers would fill them: every label listed shows glyphs, nicknames are shown literally, the
// user-id line names the player's id, and no character is missing from the font.
class UISocialScreenshotTest : public WindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The player's data is written last, after the scene is playing and its opening panels are
    // closed. A fatal failure on the way skips the test body.
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(engine::Localization::Initialize());
        // A false return still passes if the wanted locale is the one selected.
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(GetParam()) ||
                    engine::Localization::SelectedLocale() == GetParam());
        OpenWindow();
        PlaySceneBuilder::Options options;
        options.closePanelsAtEndOfFrame = false;
        options.buildInterface = [] { PlayUIBuilder::Build(); };
        PlaySceneBuilder::Register(options);
        ASSERT_TRUE(engine::SceneManager::LoadScene(AppDefines::SCENE_PLAY));
        // The instance is tested for null before it is asked whether play has begun.
        ASSERT_TRUE(engine::Runtime::RunUntil(
            [] { return PlaySceneMain::Instance() != nullptr && PlaySceneMain::Instance()->IsOnPlaying(); }, 600));
        // Clears the panels that come up with the scene, running frames on both sides of the
        // closing so that late ones are caught in the next round. The limit of ten rounds keeps
        // the loop finite.
        for (int round = 0; round < 10 && Hub().NumberOpenPanels() > 0; ++round) {
            engine::Runtime::RunFrames(40);
            Hub().CloseAll();
            engine::Runtime::RunFrames(40);
        }
        AppDataManager& data = *AppDataManager::Instance();
        // The introduction seen, so that the panel is what the picture shows; a session, so that it opens.
        if (const auto row = data.Tables()->Dialogue().GetUnit(Dialogue::Code::SocialIntroduction))
            data.Storages()->Contents().AddDialogue(row->id);
        // The same id appears in the expected "UID ..." text of the friends screen, so the two
        // literals must be changed together.
        data.SetUserID("a1b2c3d4-e5f6-4789-8abc-0123456789ab");
        data.Storages()->User().SetNickName("Alice");
        data.SetServerLogined(true);
    }

    static PlayUIManager& Hub() { return *PlayUIManager::Instance(); }
    // Searches the object's children too, so a path may name the label itself or a button that
    // holds one. A path that leads nowhere gives null, which callers check.
    static engine::Text* TextAt(const std::string& path) {
        engine::GameObject* object = UIObjectPath::Find(path);
        return object != nullptr ? object->GetComponentInChildren<engine::Text>() : nullptr;
    }

    // The label must be active, not empty, and have a box of real size before its pixels are
    // counted. With a box area of 8000 the count has to lie above 20 and below 4000: the low bound
    // proves that text was drawn, the high one that the box is not a solid block. A failed
    // assertion leaves this helper but not the loop over the labels.
    static void ExpectDrawn(const engine::PixelImage& image, const std::string& path) {
        const engine::Text* label = TextAt(path);
        ASSERT_NE(label, nullptr) << path;
        SCOPED_TRACE(path + ": " + label->text());
        ASSERT_TRUE(label->gameObject().activeInHierarchy());
        EXPECT_FALSE(label->text().empty());
        const PixelBox box = BoxOf(*label->rectTransform(), image.height);
        ASSERT_GT(box.right, box.left);
        ASSERT_GT(box.bottom, box.top);
        const int glyphs = GlyphPixels(image, box);
        EXPECT_GT(glyphs, box.Area() / 400) << "the label's glyphs are drawn";
        EXPECT_LT(glyphs, box.Area() / 2);
    }
};

TEST_P(UISocialScreenshotTest, TabsAndRequestsAreDrawnWithRealRows) {
    const Managed::Identity bunny{Managed::Code::Visitor, 601002};
    // The prefixes end in "Cell " with its space, so adding "0/Nickname" gives the path of the
    // first cell's nickname.
    const std::string friends = std::string(kBody) + "/FriendsPage/FriendList/Scroller/Content/Cell ";
    const std::string recommended = std::string(kBody) + "/RecommendPage/RecommendList/Scroller/Content/Cell ";
    const std::string requests = std::string(kRequests) + "/RequestList/Scroller/Content/Cell ";
    // The labels are checked for glyphs in the picture, while the texts pair a path with the exact
    // string its label must hold. A path can stand in both lists.
    struct Screen {
        const char* name;
        std::function<void()> show;
        std::vector<std::string> labels;
        std::vector<std::pair<std::string, std::string>> texts;
    };
    // The actions capture the local strings and identities by reference, so they may run only
    // while this test's locals are alive, as the loop below does.
    const std::vector<Screen> screens = {
        {"friends",
         [&] {
             Hub().OpenSocialPanel(nullptr);
             UISocialPanel& panel = *Hub().socialPanel.Get();
             // The rows go in after the panel is open and straight into the list's controller. The
             // second friend has an empty identity, so the list is also drawn with a row that
             // names no visitor.
             engine::FindObjectOfType<UIFriendScrollerController>()->SetRows(
                 {{"f1", kMarkedNickname, 1234.0, bunny}, {"f2", "Chul", 56.5, {}}});
             // Setting rows on the controller goes round the panel, so the amount is written by
             // hand. The 2 matches the two rows above.
             panel.amountText.Get()->SetText(UISocialParts::AmountText(panel.localFriendAmount, 2));
             // As the load's answer leaves it.
             panel.editBtn.Get()->SetInteractable(true);
         },
         {std::string(kBody) + "/Profile/Nickname", std::string(kBody) + "/Profile/UID",
          std::string(kBody) + "/Profile/EditNickname", std::string(kBody) + "/Profile/EditIcon/Hint",
          std::string(kBody) + "/SearchNickname/Placeholder", std::string(kBody) + "/Search",
          std::string(kBody) + "/Tabs/Tab 0", std::string(kBody) + "/Tabs/Tab 1", std::string(kBody) + "/Requests",
          std::string(kBody) + "/FriendsPage/Amount", std::string(kBody) + "/FriendsPage/Edit", friends + "0/Nickname",
          friends + "0/Exp", friends + "0/Visit", friends + "1/Nickname"},
         {{std::string(kBody) + "/Profile/UID", "UID a1b2c3d4-e5f6-4789-8abc-0123456789ab"},
          {friends + "0/Nickname", engine::RichText::Escape(kMarkedNickname)},
          {friends + "1/Exp", UISocialParts::ExpText(56.5)}}},
        {"recommendations",
         [&] {
             // Switches the open panel to its second tab, then fills that tab's list. It needs the
             // friends screen to have run first.
             Hub().socialPanel.Get()->categories[1].uiToggle.Get()->SetToggle(true);
             engine::FindObjectOfType<UIRecommendScrollerController>()->SetRows(
                 {{"r1", "Dami", 880, bunny}, {"r2", "Eun", 12, {Managed::Code::Visitor, 601003}}});
         },
         {std::string(kBody) + "/RecommendPage/Hint", std::string(kBody) + "/RecommendPage/Refresh",
          recommended + "0/Nickname", recommended + "0/Exp", recommended + "0/Add"},
         {{recommended + "1/Nickname", "Eun"}}},
        {"requests",
         [&] {
             Hub().OpenFriendRequestPopup(nullptr);
             engine::Runtime::RunFrames(5);
             UIFriendRequestPopup& popup = *Hub().friendRequestPopup.Get();
             engine::FindObjectOfType<UIFriendRequestScrollerController>()->SetRows(
                 {{"q1", "Gyeol", 77, bunny}, {"q2", kMarkedNickname, 5, {}}});
             // The popup did not receive these rows itself, so its empty-list notice is hidden and
             // its amount set here, again for two rows.
             popup.emptyText.Get()->gameObject().SetActive(false);
             popup.amountText.Get()->SetText(UISocialParts::AmountText(popup.localRequestFriendAmount, 2));
         },
         {std::string(kRequests) + "/Amount", requests + "0/Nickname", requests + "0/Exp", requests + "0/Accept",
          requests + "0/Deny", "PlayCanvas/FriendRequestPopup/Frame/Title"},
         {{requests + "1/Nickname", engine::RichText::Escape(kMarkedNickname)}}},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        // Drops the lines of earlier screens, so a missing glyph is reported under the screen that
        // caused it.
        logLines.clear();
        screen.show();
        const engine::PixelImage image = Capture(40);
        for (const std::string& path : screen.labels)
            ExpectDrawn(image, path);
        for (const auto& [path, text] : screen.texts) {
            // A missing label ends the whole test here, since the next line dereferences it. Wrong
            // text is merely recorded, and the loop goes on.
            ASSERT_NE(TextAt(path), nullptr) << path;
            // For the marked nickname the expected string is the escaped form, because the label
            // stores the escaped text and the picture shows the literal one.
            EXPECT_EQ(TextAt(path)->text(), text) << path;
        }
        EXPECT_FALSE(Logged("has no glyph"));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, UISocialScreenshotTest, ::testing::Values("en", "ko", "id-ID", "zh-Hans"),
                         [](const auto& info) {
                             // Hyphens are not allowed in test names: "id-ID" turns into "idID"
                             // and "zh-Hans" into "zhHans".
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
