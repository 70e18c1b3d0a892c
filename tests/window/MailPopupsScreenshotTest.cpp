#include "PixelBoxes.h"
#include "WindowTestFixture.h"

#include "game/ui/PlayUIBuilder.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/mail/UIMessagePopup.h"

#include "game/scenes/PlaySceneBuilder.h"
#include "game/scenes/PlaySceneMain.h"
#include "game/tables/AppDefines.h"

#include "engine/core/SceneManager.h"
#include "engine/localization/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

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
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(GetParam()) ||
                    engine::Localization::SelectedLocale() == GetParam());
        OpenWindow();
        PlaySceneBuilder::Options options;
        options.closePanelsAtEndOfFrame = false;
        options.buildInterface = [] { PlayUIBuilder::Build(); };
        PlaySceneBuilder::Register(options);
        ASSERT_TRUE(engine::SceneManager::LoadScene(AppDefines::SCENE_PLAY));
        ASSERT_TRUE(engine::Runtime::RunUntil(
            [] { return PlaySceneMain::Instance() != nullptr && PlaySceneMain::Instance()->IsOnPlaying(); }, 600));
        for (int round = 0; round < 10 && Hub().NumberOpenPanels() > 0; ++round) {
            engine::Runtime::RunFrames(40);
            Hub().CloseAll();
            engine::Runtime::RunFrames(40);
        }
    }

    static PlayUIManager& Hub() { return *PlayUIManager::Instance(); }

    static void ExpectDrawn(const engine::PixelImage& image, const engine::Text* label) {
        ASSERT_NE(label, nullptr);
        SCOPED_TRACE(label->text());
        ASSERT_TRUE(label->gameObject().activeInHierarchy());
        const PixelBox box = BoxOf(*label->rectTransform(), image.height);
        ASSERT_GT(box.right, box.left);
        ASSERT_GT(box.bottom, box.top);
        const int glyphs = GlyphPixels(image, box);
        EXPECT_GT(glyphs, box.Area() / 200);
        EXPECT_LT(glyphs, box.Area() / 2);
    }
};

TEST_P(MailPopupsScreenshotTest, AReadMessageIsDrawnWithItsTextShownLiterally) {
    const Managed::Item coins(Managed::Code::Currency, 1, 250);
    // A read message sends no request when it opens.
    const UIMessageScrollerData message{true, {coins}, "<b>Welcome</b> [gift] 100%", "<color=red>Op</color>", "S1", "",
                                        "m1", "6d 23h"};
    logLines.clear();
    Hub().OpenMessagePopup(message, nullptr);
    const engine::PixelImage image = Capture(40);
    UIMessagePopup& popup = *Hub().messagePopup.Get();
    EXPECT_EQ(popup.contentText->text(), engine::RichText::Escape(message.Content));
    EXPECT_EQ(popup.nameText->text(), engine::RichText::Escape(message.senderNickname));
    EXPECT_TRUE(popup.receivedRewardImage->activeSelf());
    std::vector<const engine::Text*> labels{popup.nameText.Get(), popup.contentText.Get(), popup.expirateDate.Get()};
    for (engine::Button* button : {popup.deleteBtn.Get(), popup.closeBtn.Get()})
        labels.push_back(button->gameObject().GetComponentInChildren<engine::Text>());
    for (const engine::Text* label : labels)
        ExpectDrawn(image, label);
    EXPECT_FALSE(Logged("has no glyph"));
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, MailPopupsScreenshotTest, ::testing::Values("en", "ko", "id-ID", "zh-Hans"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
