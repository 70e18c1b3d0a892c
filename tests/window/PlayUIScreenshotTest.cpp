#include "PixelBoxes.h"
#include "WindowTestFixture.h"

#include "game/ui/PlayUIBuilder.h"
#include "game/ui/PlayUIManager.h"

#include "engine/localization/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using PlayUIScreenshotTest = WindowTest;

std::string UIText(const char* key) {
    return engine::Localization::GetLocalizedString("UI", key);
}

// The hub's confirmation and its not-ready notification, drawn in each language: title and text show glyphs, the
// buttons carry the language's own labels and no character is missing from the font.
TEST_F(PlayUIScreenshotTest, MessageBoxesAreDrawnInEveryLanguage) {
    OpenWindow();
    ASSERT_TRUE(engine::Localization::Initialize());
    PlayUIManager* hub = PlayUIBuilder::Build();
    ASSERT_NE(hub, nullptr);

    struct Box {
        const char* name;
        std::function<void()> open;
        std::function<Vantor::UI::UIConfirmPanel*()> panel;
        std::vector<const char*> buttonKeys;
    };
    const std::vector<Box> boxes = {
        {"confirmation",
         [hub] { hub->OpenConfirm(UIText("Popup/NotReady/Text"), "", "", "", nullptr); },
         [hub] { return hub->confirm.Get(); },
         {"Popup/OK", "Popup/Cancel"}},
        {"notification",
         [hub] { hub->OpenNotReadyPopup(" ", "", "", nullptr); },
         [hub] { return hub->notReadyPopup.Get(); },
         {"Popup/OK"}},
    };
    for (const char* locale : {"en", "ko", "id-ID", "zh-Hans"}) {
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(locale) ||
                    engine::Localization::SelectedLocale() == locale);
        for (const Box& box : boxes) {
            SCOPED_TRACE(std::string(locale) + " " + box.name);
            logLines.clear();
            box.open();
            const engine::PixelImage image = Capture(40);
            Vantor::UI::UIConfirmPanel* panel = box.panel();
            for (engine::Text* label : {panel->txtTitle.Get(), panel->txtNotification.Get()}) {
                ASSERT_NE(label, nullptr);
                SCOPED_TRACE(label->text());
                const PixelBox t = BoxOf(*label->rectTransform(), image.height);
                ASSERT_GT(t.right, t.left);
                ASSERT_GT(t.bottom, t.top);
                const int glyphs = GlyphPixels(image, t);
                EXPECT_GT(glyphs, t.Area() / 200) << "the label's glyphs are drawn";
                EXPECT_LT(glyphs, t.Area() / 2);
            }
            EXPECT_EQ(panel->txtConfirm.Get()->text(), UIText(box.buttonKeys[0]));
            if (box.buttonKeys.size() > 1) {
                EXPECT_EQ(panel->txtCancel.Get()->text(), UIText(box.buttonKeys[1]));
            }
            EXPECT_FALSE(Logged("has no glyph"));
            panel->Close();
            engine::Runtime::RunFrames(40);
            ASSERT_EQ(hub->NumberOpenPanels(), 0);
        }
    }
}

} // namespace
