/*
 * Builds the play interface on its own, switches the developer panel on, fills its two fields and
 * then reads the drawn pixels back once per language. Each label is found by its path under the
 * panel, its rectangle is converted with the picture's height, and the number of glyph pixels in
 * it must lie between two bounds. The log is emptied before each capture, so a missing glyph is
 * reported against the language that caused it. The code compiles only with the developer tools
 * defined.
 */
#ifdef PETALTOWN_DEV_TOOLS

#include "PixelBoxes.h"
#include "WindowTestFixture.h"

#include "game/ui/PlayUIBuilder.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UIObjectPath.h"
#include "game/ui/develop/UIDevelopPanel.h"

#include "engine/localization/Localization.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using UIDevelopPanelScreenshotTest = WindowTest;

// The developer panel drawn in each language with a visitor id and a coin amount typed: every label and button shows
// glyphs inside its box, the typed numbers are drawn, and no character is missing from the font.
TEST_F(UIDevelopPanelScreenshotTest, ThePanelIsDrawnInEveryLanguage) {
    OpenWindow();
    ASSERT_TRUE(engine::Localization::Initialize());
    PlayUIManager* hub = PlayUIBuilder::Build();
    ASSERT_NE(hub, nullptr);
    UIDevelopPanel* panel = hub->develop.Get();
    ASSERT_NE(panel, nullptr);
    panel->gameObject().SetActive(true);
    // Both fields are filled before the first capture because their Text objects are in the list
    // below, where an empty text fails the check.
    panel->visitorID.Get()->SetText("601012");
    panel->coin.Get()->SetText("1200");
    panel->devToggle.Get()->SetIsOn(true);

    const std::vector<std::string> labels = {"Title",
                                             "DevLabel",
                                             "Fields/VisitorIDLabel",
                                             "Fields/CoinLabel",
                                             "Fields/VisitorID/Text",
                                             "Fields/Coin/Text",
                                             "Close/Label",
                                             "Save/Label",
                                             "SpawnVisitor/Label",
                                             "Coin/Label",
                                             "SaleStand/Label",
                                             "WorkbenchStaff/Label",
                                             "Garbage/Label",
                                             "FishingBait/Label",
                                             "DressStory/Label",
                                             "FishInTank/Label",
                                             "FishLife/Label",
                                             "Visit/Label",
                                             "Mail/Label"};
    for (const char* locale : {"en", "ko", "id-ID", "zh-Hans"}) {
        SCOPED_TRACE(locale);
        // Either the change succeeds or the language is already the selected one, so the loop does
        // not depend on which language was active at the start.
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(locale) ||
                    engine::Localization::SelectedLocale() == locale);
        logLines.clear();
        const engine::PixelImage image = Capture(10);
        for (const std::string& path : labels) {
            SCOPED_TRACE(path);
            engine::GameObject* object = UIObjectPath::Find("PlayCanvas/DevelopPanel/" + path);
            ASSERT_NE(object, nullptr);
            engine::Text* label = object->GetComponentInChildren<engine::Text>();
            ASSERT_NE(label, nullptr);
            SCOPED_TRACE(label->text());
            EXPECT_FALSE(label->text().empty());
            const PixelBox box = BoxOf(*label->rectTransform(), image.height);
            ASSERT_GT(box.right, box.left);
            const int glyphs = GlyphPixels(image, box);
            // For a box with an area of 8000, more than 20 and fewer than 4000 glyph pixels are
            // accepted. The lower bound catches a blank label, the upper one a box that is filled
            // over.
            EXPECT_GT(glyphs, box.Area() / 400) << "the label's glyphs are drawn";
            EXPECT_LT(glyphs, box.Area() / 2);
        }
        // Counting pixels cannot tell one language from another; comparing the title with the
        // table's text shows that the panel followed the change.
        EXPECT_EQ(UIObjectPath::Find("PlayCanvas/DevelopPanel/Title")->GetComponent<engine::Text>()->text(),
                  engine::Localization::GetLocalizedString("UI", "Develop/Title"));
        EXPECT_FALSE(Logged("has no glyph"));
    }
    engine::Localization::SetSelectedLocale("en");
}

} // namespace

#endif
