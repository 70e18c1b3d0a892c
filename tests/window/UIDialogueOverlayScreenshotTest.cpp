#include "PixelBoxes.h"
#include "WindowTestFixture.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/DialogueManager.h"
#include "game/scenes/PlaySceneBuilder.h"
#include "game/scenes/PlaySceneMain.h"
#include "game/tables/AppDefines.h"
#include "game/tables/TableContainer.h"
#include "game/ui/PlayUIBuilder.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UIObjectPath.h"
#include "game/ui/UIStyle.h"
#include "game/ui/dialogue/UIDialogueOverlayPanel.h"
#include "game/ui/tutorial/TutorialUIItemPanel.h"

#include "engine/core/SceneManager.h"
#include "engine/localization/Localization.h"
#include "engine/log/Format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

class UIDialogueOverlayScreenshotTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(engine::Localization::Initialize());
        OpenWindow();
        PlaySceneBuilder::Options options;
        options.closePanelsAtEndOfFrame = false;
        options.buildInterface = [] { PlayUIBuilder::Build(); };
        PlaySceneBuilder::Register(options);
        ASSERT_TRUE(engine::SceneManager::LoadScene(AppDefines::SCENE_PLAY));
        ASSERT_TRUE(engine::Runtime::RunUntil(
            [] { return PlaySceneMain::Instance() != nullptr && PlaySceneMain::Instance()->IsOnPlaying(); }, 600));
    }

    static PlayUIManager& Hub() { return *PlayUIManager::Instance(); }

    // The share of the box's pixels that are not the colour.
    static double ShareApart(const engine::PixelImage& image, const PixelBox& box, engine::Color color) {
        int apart = 0;
        for (int y = box.top; y <= box.bottom; ++y)
            for (int x = box.left; x <= box.right; ++x)
                if (!Near(image.At(x, y), color, 12))
                    ++apart;
        return static_cast<double>(apart) / box.Area();
    }

    // Opens the tutorial's item panel on `tab` over what is shown and checks that its title, its tabs' labels and
    // its coin counter are drawn, then closes it.
    void CheckItemPanel(TutorialUIItemPanel& panel, TutorialUIItemPanel::Category tab) {
        logLines.clear();
        panel.Open(tab, Managed::AreaCode::FlowerShop, 0, nullptr);
        const engine::PixelImage image = Capture(40);
        ASSERT_TRUE(panel.isActiveAndEnabled());
        const std::string tabName = panel.GetCategory(tab)->localData.GetLocalizedString();
        EXPECT_EQ(panel.txtTitle.Get()->text(),
                  engine::Format(engine::Localization::GetLocalizedString("UI", "Tutorial/Item/Title"), tabName,
                                 panel.LocalHasCount(), panel.LocalTotalCount()));
        std::vector<std::pair<std::string, engine::Text*>> texts = {
            {"title", panel.txtTitle.Get()},
            {"coins", panel.uiProperty.Get()->mainCurrency.Get()->txtAmount.Get()},
        };
        // The tab's view draws its rows: the first text it shows (an area's or a slot's name).
        for (engine::Text* text :
             panel.GetCategory(tab)->view.Get()->gameObject().GetComponentsInChildren<engine::Text>())
            if (!text->text().empty()) {
                texts.emplace_back("view " + text->text(), text);
                break;
            }
        ASSERT_EQ(texts.size(), 3u) << "the view shows a text";
        for (const TutorialUIItemPanel::CategoryData& entry : panel.categories)
            texts.emplace_back("tab " + entry.localData.GetLocalizedString(),
                               entry.uiToggle.Get()->gameObject().GetComponentInChildren<engine::Text>());
        for (const auto& [name, text] : texts) {
            SCOPED_TRACE(name);
            ASSERT_NE(text, nullptr);
            EXPECT_FALSE(text->text().empty());
            const PixelBox box = BoxOf(*text->rectTransform(), image.height);
            EXPECT_GT(GlyphPixels(image, box), box.Area() / 200) << "the glyphs are drawn";
        }
        EXPECT_FALSE(Logged("has no glyph"));
        panel.Close();
        engine::Runtime::RunFrames(40);
    }
};

// The intro's first phase over the flower shop (its illustration, the guide speaking), a visitor's story (the
// visitor's own look from its template) and the intro's facility step with the tutorial's item panel opened over it,
// each drawn in every language: the line's glyphs, the speaker's picture, the button's label and the item panel's
// title, tabs and coins show, and no character is missing from the font.
TEST_F(UIDialogueOverlayScreenshotTest, ADialogueIsDrawnWithItsSpeakerInEveryLanguage) {
    // A fresh start plays the intro; the first visitor's newspaper and notice over it are closed first.
    ASSERT_TRUE(DialogueManager::Instance()->IsOnDialogue());
    for (int round = 0; round < 6 && Hub().NumberOpenPanels() > 1; ++round) {
        engine::Runtime::RunFrames(40);
        // A copy: each close takes its panel off the stack.
        const auto opened = Hub().Opened();
        for (const auto& panel : opened)
            if (panel.Get() != nullptr && panel.Get() != Hub().Dialogue())
                panel.Get()->Close();
        engine::Runtime::RunFrames(40);
    }
    ASSERT_EQ(Hub().NumberOpenPanels(), 1);
    UIDialogueOverlayPanel& overlay = *Hub().Dialogue();
    ASSERT_TRUE(overlay.isActiveAndEnabled());

    const TableContainer& tables = *AppDataManager::Instance()->Tables();
    using ItemTab = TutorialUIItemPanel::Category;
    struct Case {
        const char* name;
        Dialogue::Phase phase;
        bool illustrated;
        // The tab the tutorial's item panel opens on over the dialogue, None for the dialogue alone.
        ItemTab itemTab = ItemTab::None;
    };
    const auto& intro = tables.Dialogue().GetUnit(1)->flow;
    const auto facilityStep = std::find_if(intro.begin(), intro.end(), [](const Dialogue::Phase& phase) {
        return phase.view.type == Dialogue::ViewType::IntroBuyFacility;
    });
    ASSERT_NE(facilityStep, intro.end());
    const std::vector<Case> cases = {
        {"intro", intro.front(), true},
        {"visitor story", tables.Dialogue().GetUnit(602009)->flow.front(), false},
        {"tutorial item panel", *facilityStep, !facilityStep->view.spriteReference.empty(), ItemTab::Facility},
    };
    engine::GameObject* itemObject = UIObjectPath::Find("PlayCanvas/TutorialItemPanel");
    ASSERT_NE(itemObject, nullptr);
    TutorialUIItemPanel& itemPanel = *itemObject->GetComponent<TutorialUIItemPanel>();
    const UIStyle& style = UIStyle::Shipped();
    UIDialogueWindow& window = *overlay.windowList.front().uiWindow.Get();
    for (const char* locale : {"en", "ko", "id-ID", "zh-Hans"}) {
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(locale) ||
                    engine::Localization::SelectedLocale() == locale);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(locale) + " " + c.name);
            logLines.clear();
            // Shown again so the line is written in the new language; the labels follow at the next opening, so
            // they are written here as the opening writes them.
            overlay.UpdateView(c.phase, nullptr, nullptr);
            for (const auto& label : overlay.labels)
                label.text.Get()->SetText(label.localData.GetLocalizedString());
            const engine::PixelImage image = Capture(20);

            engine::Text* line = window.txtContent.Get();
            EXPECT_EQ(line->text(), c.phase.dialog.localContents.front().GetLocalizedString());
            const PixelBox text = BoxOf(*line->rectTransform(), image.height);
            const int glyphs = GlyphPixels(image, text);
            EXPECT_GT(glyphs, text.Area() / 200) << "the line's glyphs are drawn";
            EXPECT_LT(glyphs, text.Area() / 2);

            engine::Image* speaker = window.characterImage.Get();
            ASSERT_TRUE(speaker->enabled());
            EXPECT_GT(ShareApart(image, BoxOf(*speaker->rectTransform(), image.height), style.colors.panel), 0.05)
                << "the speaker " << speaker->sprite() << " is drawn";

            engine::Image* illustration = overlay.CurrentView()->view.Get()->image.Get();
            EXPECT_EQ(illustration->enabled(), c.illustrated);
            if (c.illustrated) {
                const PixelBox picture = BoxOf(*illustration->rectTransform(), image.height);
                EXPECT_GT(GlyphPixels(image, picture), picture.Area() / 50) << "the illustration is drawn";
            }

            engine::Text* next = overlay.nextButton.Get()->gameObject().GetComponentInChildren<engine::Text>();
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->text(), engine::Localization::GetLocalizedString("UI", "Dialogue/Next"));
            const PixelBox label = BoxOf(*next->rectTransform(), image.height);
            EXPECT_GT(GlyphPixels(image, label), label.Area() / 100) << "the next button's label is drawn";
            EXPECT_FALSE(Logged("has no glyph"));
            if (c.itemTab != ItemTab::None)
                CheckItemPanel(itemPanel, c.itemTab);
        }
    }
}

} // namespace
