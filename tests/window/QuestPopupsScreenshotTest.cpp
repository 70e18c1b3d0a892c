/*
 * Draws three popups of the play scene once per language and checks their values both as text and
 * as pixels. Setup selects the locale before it loads the scene, then closes what the start
 * opened. The test stores known quest progress and an advert count before the first popup, so the
 * labels have fixed values to match. Each table entry then runs in one order: open, optional
 * check, capture, labels, and closing before the next entry.
 */
#include "PixelBoxes.h"
#include "WindowTestFixture.h"
#include "ui/LocalizedUIText.h"

#include "game/ui/PlayUIBuilder.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/quest/UIQuestScrollerCell.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/PlaySceneBuilder.h"
#include "game/scenes/PlaySceneMain.h"
#include "game/scenes/PurchaseHandler.h"
#include "game/scenes/QuestManager.h"
#include "game/tables/AppDefines.h"

#include "engine/core/SceneManager.h"
#include "engine/localization/Localization.h"
#include "engine/log/Format.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The quest popup, the daily bonus and the pass, drawn in the play scene in each language with real values: a
// quest's progress, a day's number and the pass's advert counter show glyphs, and no character is missing.
class QuestPopupsScreenshotTest : public WindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    // A fatal failure here, including one inside CloseAll, keeps the test body from running, so
    // the body can count on a playing scene with no panel open.
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(engine::Localization::Initialize());
        // The second condition accepts a call that returns false although the wanted locale is the
        // selected one.
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(GetParam()) ||
                    engine::Localization::SelectedLocale() == GetParam());
        OpenWindow();
        PlaySceneBuilder::Options options;
        // A popup must stay open over the many frames between its opening and its capture.
        options.closePanelsAtEndOfFrame = false;
        options.buildInterface = [] { PlayUIBuilder::Build(); };
        PlaySceneBuilder::Register(options);
        ASSERT_TRUE(engine::SceneManager::LoadScene(AppDefines::SCENE_PLAY));
        ASSERT_TRUE(engine::Runtime::RunUntil(
            [] { return PlaySceneMain::Instance() != nullptr && PlaySceneMain::Instance()->IsOnPlaying(); }, 600));
        CloseAll();
    }

    static PlayUIManager& Hub() { return *PlayUIManager::Instance(); }
    // Each round waits once for openings to finish and once for closings; with nothing open it
    // returns without running a frame. A panel still open after ten rounds is a failure.
    static void CloseAll() {
        for (int round = 0; round < 10 && Hub().NumberOpenPanels() > 0; ++round) {
            engine::Runtime::RunFrames(40);
            Hub().CloseAll();
            engine::Runtime::RunFrames(40);
        }
        ASSERT_EQ(Hub().NumberOpenPanels(), 0);
    }

    // The label's glyphs are drawn in its box.
    static void ExpectDrawn(const engine::PixelImage& image, const engine::Text* label) {
        ASSERT_NE(label, nullptr);
        SCOPED_TRACE(label->text());
        // An inactive label still has a box, and pixels of other things there could pass for its
        // glyphs.
        ASSERT_TRUE(label->gameObject().activeInHierarchy());
        const PixelBox box = BoxOf(*label->rectTransform(), image.height);
        ASSERT_GT(box.right, box.left);
        ASSERT_GT(box.bottom, box.top);
        // With a box of 120 by 30, an area of 3600, the count must lie above 18 and below 1800.
        const int glyphs = GlyphPixels(image, box);
        EXPECT_GT(glyphs, box.Area() / 200);
        EXPECT_LT(glyphs, box.Area() / 2);
    }
};

TEST_P(QuestPopupsScreenshotTest, ThePopupsAreDrawnWithTheirValues) {
    BaseQuest* quest = QuestManager::Instance()->GetQuestWidhID(Quest::Category::Daily, 3001);
    ASSERT_NE(quest, nullptr);
    // Set before the popup opens: with the quest's goal of 10, this gives the "3/10" expected of
    // its cell.
    quest->SetNumberValue(3);
    quest->UpdateStorage();
    // The pass's button is expected to show this 2 in its counter text.
    engine::PlayerPrefs::SetInt(PurchaseHandler::AdsItemNeedNumberKey(1001), 2);
    logLines.clear();

    struct Shot {
        const char* name;
        std::function<void()> open;
        std::function<std::vector<const engine::Text*>()> labels;
        std::function<void()> check;
    };
    const std::vector<Shot> shots = {
        {"quests",
         [] { Hub().OpenQuestPopup(nullptr); },
         [] {
             UIQuestPopup& popup = *Hub().questPopup.Get();
             const auto* controller =
                 popup.GetCategory(UIQuestPopup::Category::Daily)->Tap->uiDeliveryScrollerController.Get();
             const UIQuestScrollerCell* cell = nullptr;
             // Only the views now active in the scroller are searched, so the quest has to be
             // among the rows shown on opening.
             for (engine::RecyclingCellView* view : controller->scroller->ActiveCellViews())
                 if (auto* c = dynamic_cast<UIQuestScrollerCell*>(view); c != nullptr && c->Data().QuestId == 3001)
                     cell = c;
             // An ASSERT needs a function returning void, so the lambda records the failure and
             // returns an empty list by hand.
             EXPECT_NE(cell, nullptr);
             if (cell == nullptr)
                 return std::vector<const engine::Text*>{};
             EXPECT_EQ(cell->txtProgress->text(), "3/10");
             return std::vector<const engine::Text*>{cell->txtProgress.Get(), cell->txtDescription.Get(),
                                                     cell->reward->txtAmount.Get()};
         },
         {}},
        {"daily bonus", [] { Hub().OpenDailyBonus(nullptr); },
         [] {
             const UIDailyBonusCell* cell = Hub().dailyBonus->cells.front().Get();
             EXPECT_EQ(cell->txtDay->text(), engine::Format(UIText("DailyBonus/Day"), 1));
             return std::vector<const engine::Text*>{cell->txtDay.Get(), cell->uiReward->txtAmount.Get()};
         },
         [] {
             // The day's reward choice opened over the popup; it is closed before the shot.
             while (Hub().NumberOpenPanels() > 1) {
                 // The frames let the choice finish opening; the last close plays out during the
                 // 40 frames of the capture.
                 engine::Runtime::RunFrames(40);
                 Hub().CloseLastOpenedPanel();
             }
         }},
        {"pass",
         [] { Hub().OpenExpPassPopup(nullptr); },
         [] {
             UIExpPassPopup& popup = *Hub().expPassPopup.Get();
             EXPECT_EQ(popup.buyPremiumPassBtnText->text(), engine::Format(UIText("ExpPass/Premium/Counter"), 2));
             return std::vector<const engine::Text*>{popup.buyPremiumPassBtnText.Get()};
         },
         {}},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        shot.open();
        engine::Runtime::RunFrames(40);
        if (shot.check)
            shot.check();
        const engine::PixelImage image = Capture(40);
        for (const engine::Text* label : shot.labels())
            ExpectDrawn(image, label);
        engine::Text* title = nullptr;
        // Looks for Frame/Title in each open panel, the last match winning. Without a match the
        // title stays null, which ExpectDrawn reports.
        for (const auto& panel : Hub().Opened())
            if (engine::GameObject* found = panel->gameObject().Children().empty() ? nullptr : &panel->gameObject())
                for (engine::GameObject* child : found->Children())
                    if (child->Name() == "Frame")
                        for (engine::GameObject* part : child->Children())
                            if (part->Name() == "Title")
                                title = part->GetComponent<engine::Text>();
        ExpectDrawn(image, title);
        // The log is not cleared between shots, so a glyph missing in one popup also fails the
        // ones after it.
        EXPECT_FALSE(Logged("has no glyph"));
        CloseAll();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, QuestPopupsScreenshotTest, ::testing::Values("en", "ko", "id-ID", "zh-Hans"),
                         [](const auto& info) {
                             // GoogleTest names may hold only letters, digits and underscores, so
                             // "zh-Hans" becomes "zhHans". The shortened names must stay distinct.
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
