/*
 * Draws the message popup and the gift list in the play scene, once per language, and checks both
 * the label texts and the pixels in their boxes. The setup picks the language, loads the scene and
 * closes whatever panels opened by themselves, so that each test starts from a bare scene. One
 * test hands a message straight to the popup, while the other lets the mail popup fetch its list
 * from a small local HTTP server. Both then capture the window and search the log for missing
 * glyphs.
 */
#include "PixelBoxes.h"
#include "WindowTestFixture.h"
#include "data/LoopbackHttpServer.h"

#include "game/data/AppDataManager.h"
#include "game/ui/PlayUIBuilder.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UIManagedItem.h"
#include "game/ui/mail/UIGiftScrollerCell.h"
#include "game/ui/mail/UIGiftScrollerController.h"
#include "game/ui/mail/UIMessagePopup.h"

#include "game/scenes/PlaySceneBuilder.h"
#include "game/scenes/PlaySceneMain.h"
#include "game/tables/AppDefines.h"

#include "engine/core/ObjectRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/localization/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "vantor/Network/APIConnector.h"
#include "vantor/UI/CommonUIManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

// The message popup drawn in the play scene in each language with a real message: a nickname and a text holding
// markup, shown literally, the time left, the delete and OK buttons and the mark of an item already received.
class MailPopupsScreenshotTest : public WindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(engine::Localization::Initialize());
        // Setting the locale may report false when it is already the selected one, so that case is
        // accepted too.
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(GetParam()) ||
                    engine::Localization::SelectedLocale() == GetParam());
        OpenWindow();
        PlaySceneBuilder::Options options;
        options.closePanelsAtEndOfFrame = false;
        options.buildInterface = [] { PlayUIBuilder::Build(); };
        PlaySceneBuilder::Register(options);
        ASSERT_TRUE(engine::SceneManager::LoadScene(AppDefines::SCENE_PLAY));
        // Waits up to 600 frames. The instance is tested for null first because it may not exist
        // yet in the first frames after the load.
        ASSERT_TRUE(engine::Runtime::RunUntil(
            [] { return PlaySceneMain::Instance() != nullptr && PlaySceneMain::Instance()->IsOnPlaying(); }, 600));
        // Closing one panel can make room for the next, so this is repeated for up to ten rounds.
        // The frames before each close let a panel finish opening, and those after it let the
        // closing finish and any follower appear.
        for (int round = 0; round < 10 && Hub().NumberOpenPanels() > 0; ++round) {
            engine::Runtime::RunFrames(40);
            Hub().CloseAll();
            engine::Runtime::RunFrames(40);
        }
    }

    // Usable only once the play scene has built its interface, as the instance is dereferenced
    // unchecked.
    static PlayUIManager& Hub() { return *PlayUIManager::Instance(); }

    // A failed ASSERT leaves only this helper, so the calling test goes on and reports its other
    // labels too.
    static void ExpectDrawn(const engine::PixelImage& image, const engine::Text* label) {
        ASSERT_NE(label, nullptr);
        SCOPED_TRACE(label->text());
        ASSERT_TRUE(label->gameObject().activeInHierarchy());
        const PixelBox box = BoxOf(*label->rectTransform(), image.height);
        // A box without area would make both limits below zero and the glyph count meaningless.
        ASSERT_GT(box.right, box.left);
        ASSERT_GT(box.bottom, box.top);
        const int glyphs = GlyphPixels(image, box);
        // For a box of 100 x 40 pixels, more than 20 and fewer than 2000 must differ from the
        // background. Too few means no text was drawn, too many that something else fills the box.
        EXPECT_GT(glyphs, box.Area() / 200);
        EXPECT_LT(glyphs, box.Area() / 2);
    }
};

TEST_P(MailPopupsScreenshotTest, AReadMessageIsDrawnWithItsTextShownLiterally) {
    const Managed::Item coins(Managed::Code::Currency, 1, 250);
    // A read message sends no request when it opens.
    const UIMessageScrollerData message{true, {coins}, "<b>Welcome</b> [gift] 100%", "<color=red>Op</color>", "S1", "",
                                        "m1", "6d 23h"};
    // Drops what the scene logged while loading, so the glyph check at the end covers only this
    // popup.
    logLines.clear();
    Hub().OpenMessagePopup(message, nullptr);
    const engine::PixelImage image = Capture(40);
    UIMessagePopup& popup = *Hub().messagePopup.Get();
    // The label holds the escaped form, which is what makes the tags appear as characters instead
    // of styling the text.
    EXPECT_EQ(popup.contentText->text(), engine::RichText::Escape(message.Content));
    EXPECT_EQ(popup.nameText->text(), engine::RichText::Escape(message.senderNickname));
    EXPECT_TRUE(popup.receivedRewardImage->activeSelf());
    std::vector<const engine::Text*> labels{popup.nameText.Get(), popup.contentText.Get(), popup.expirateDate.Get()};
    // The popup holds its buttons but not their captions, so each caption is looked up among the
    // button's children.
    for (engine::Button* button : {popup.deleteBtn.Get(), popup.closeBtn.Get()})
        labels.push_back(button->gameObject().GetComponentInChildren<engine::Text>());
    for (const engine::Text* label : labels)
        ExpectDrawn(image, label);
    EXPECT_FALSE(Logged("has no glyph"));
}

// The gift tab with a real mailbox from a scripted server: a gift of one item with its amount grouped, a gift box of
// several, their texts (markup shown literally), the time left and the collect buttons.
TEST_P(MailPopupsScreenshotTest, TheGiftListIsDrawnWithItsItemsAndAmounts) {
    // The mails are dated one hour (3,600,000 ms) before the present, so the time left on them
    // does not depend on the day the test runs.
    const std::int64_t nowMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // Builds one mail as JSON. The text and items go in as they are, so the text must hold no
    // quotes or backslashes, and several items must come already separated by commas.
    const auto mail = [nowMs](const char* id, int type, const char* text, const char* items) {
        return std::string(R"({"id":")") + id + R"(","createdAt":)" + std::to_string(nowMs - 3600000) +
               R"(,"isRead":false,"message":")" + text +
               R"(","sender":{"id":"S1","nickname":"Op","userIcon":{"code":601,"id":601001}},"type":)" +
               std::to_string(type) + R"(,"items":[)" + items + "]}";
    };
    const std::string box =
        R"({"code":1,"message":"","data":{"gift":[)" +
        mail("g1", 2, "<b>Welcome</b> gift", R"({"code":101,"id":1,"amount":12500})") + "," +
        mail("g2", 2, "Spring box", R"({"code":101,"id":1,"amount":10},{"code":101,"id":2,"amount":5})") +
        R"(],"message":[]}})";
    // The handler keeps its own copy of the mailbox reply. Requests to other paths get a bare
    // success, so they do not fail the test.
    LoopbackHttpServer server([box](const LoopbackHttpServer::Request& request) {
        if (request.path == "/api/v1/game/mailbox/list")
            return LoopbackHttpServer::Reply{200, box};
        return LoopbackHttpServer::Reply{200, R"({"code":1,"message":""})"};
    });
    ASSERT_TRUE(server.IsListening());
    AppDataManager& data = *AppDataManager::Instance();
    data.Settings()->system.developOnly = true;
    // The server's port is known only at run time. The address, token and login flag all have to
    // be in place before the popup opens, because opening it requests the list.
    data.Settings()->system.developServerURL = "http://127.0.0.1:" + std::to_string(server.Port()) + "/api/v1";
    Vantor::Network::APIConnector::Instance()->SetAccessToken("token-1");
    data.SetServerLogined(true);

    Hub().OpenMailPopup(nullptr);
    UIGiftScrollerController& gifts = *engine::GameObject::Find("GiftList")->GetComponent<UIGiftScrollerController>();
    // Both conditions are needed before the picture is taken: the two rows have arrived, and the
    // interface no longer waits for a reply.
    ASSERT_TRUE(LoopbackHttpServer::Pump(
        [&] { return gifts.Rows().size() == 2 && !CommonUIManager::Instance()->IsWaiting(); }, 600));
    const engine::PixelImage image = Capture(40);
    std::vector<UIGiftScrollerCell*> cells;
    // Inactive cells are skipped, as they show no mail. One active cell per gift must remain.
    for (UIGiftScrollerCell* cell : engine::FindObjectsOfType<UIGiftScrollerCell>())
        if (cell->gameObject().activeInHierarchy())
            cells.push_back(cell);
    ASSERT_EQ(cells.size(), 2u);
    // Records that the branch for a one-item gift ran. Without it, two cells that both showed the
    // gift box would pass.
    bool single = false;
    for (UIGiftScrollerCell* cell : cells) {
        SCOPED_TRACE(cell->description->text());
        ExpectDrawn(image, cell->description.Get());
        ExpectDrawn(image, cell->expirate.Get());
        ExpectDrawn(image, cell->btn->gameObject().GetComponentInChildren<engine::Text>());
        // The cells come in no assumed order, so a visible single reward is what tells the first
        // gift from the second.
        if (cell->reward->gameObject().activeInHierarchy()) {
            single = true;
            EXPECT_EQ(cell->reward->txtAmount->text(), "12,500");
            // The cell puts brackets and a trailing space around the text after escaping it, so
            // the brackets themselves stay plain.
            EXPECT_EQ(cell->description->text(), "[" + engine::RichText::Escape("<b>Welcome</b> gift") + "] ");
            ExpectDrawn(image, cell->reward->txtAmount.Get());
        } else {
            EXPECT_TRUE(cell->BundleImage->activeInHierarchy()) << "a gift of several items shows the box";
        }
    }
    EXPECT_TRUE(single);
    EXPECT_FALSE(Logged("has no glyph"));
    // Undoes the login made above, so that it does not carry over into later tests.
    data.SetServerLogined(false);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, MailPopupsScreenshotTest, ::testing::Values("en", "ko", "id-ID", "zh-Hans"),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the hyphen is removed: "id-ID" becomes "idID" and
                             // "zh-Hans" becomes "zhHans".
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
