/*
 * Opens four screens through the PlayUIManager hub in four languages and checks chosen labels in a
 * captured image of each. A table of screens holds what differs between them, and one loop opens,
 * captures, checks and closes each row in turn. The hub and its panels are built once, before any
 * language is selected, so their texts have to follow every later change of locale. A screen must
 * be fully closed before the next one opens.
 */
#include "PixelBoxes.h"
#include "WindowTestFixture.h"

#include "game/ui/PlayUIBuilder.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/account/UIAccountWithdrawPopup.h"
#include "game/ui/account/UIOpinionPollPopup.h"
#include "game/ui/account/UIRequestReviewPopup.h"
#include "game/ui/option/UIOptionPanel.h"

#include "engine/localization/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using UIOptionScreenshotTest = WindowTest;

// The options, the withdrawal notice, the poll and the review request, drawn in each language: every label listed
// shows glyphs, the language button names the selected language, and no character is missing from the font.
TEST_F(UIOptionScreenshotTest, OptionsAndAccountPopupsAreDrawnInEveryLanguage) {
    OpenWindow();
    ASSERT_TRUE(engine::Localization::Initialize());
    PlayUIManager* hub = PlayUIBuilder::Build();
    ASSERT_NE(hub, nullptr);

    struct Screen {
        const char* name;
        std::function<void()> open;
        // Asked for at closing time, so the hub's handle is read when needed and not while the
        // table is being built.
        std::function<Vantor::UI::UIPanel*()> panel;
        std::vector<std::string> labels;
    };
    const std::vector<Screen> screens = {
        {"options",
         [hub] { hub->OpenOption(nullptr); },
         [hub] { return hub->option.Get(); },
         {"Option/Frame/Body/BGMLabel", "Option/Frame/Body/Language/Label", "Option/Frame/Body/Withdraw/Label"}},
        {"withdrawal",
         [hub] { hub->OpenAccountWithdrawPopup(nullptr); },
         [hub] { return hub->accountWithdrawPopup.Get(); },
         {"AccountWithdraw/Frame/Body/Notification", "AccountWithdraw/Frame/Body/StartWithdraw/Label"}},
        {"poll",
         [hub] { hub->OpenOpinionPopup(nullptr); },
         [hub] { return hub->opinionPollPopup.Get(); },
         {"OpinionPoll/Frame/Body/Question", "OpinionPoll/Frame/Body/Yes/Label"}},
        {"review",
         [hub] { hub->OpenRequestReviewPopup(true, nullptr); },
         [hub] { return hub->requestReviewPopup.Get(); },
         {"RequestReview/Frame/Body/Comment", "RequestReview/Frame/Body/Yes/Label"}},
    };
    // Label paths start below this object, so the three popups must share the option panel's
    // parent for their paths to resolve.
    engine::GameObject* canvas = hub->option.Get()->gameObject().Parent();
    ASSERT_NE(canvas, nullptr);
    // Follows a path one child name at a time: "Option/Frame/Body" goes to Option, then its child
    // Frame, then Body. A name with no match yields null, and among siblings of the same name the
    // last one wins.
    auto find = [canvas](const std::string& path) {
        engine::GameObject* at = canvas;
        size_t start = 0;
        while (at != nullptr && start <= path.size()) {
            const size_t slash = path.find('/', start);
            const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            engine::GameObject* next = nullptr;
            for (engine::GameObject* child : at->Children())
                if (child->Name() == name)
                    next = child;
            at = next;
            // No slash was left, so the object just reached is the end of the path.
            if (slash == std::string::npos)
                break;
            start = slash + 1;
        }
        return at;
    };
    for (const char* locale : {"en", "ko", "id-ID", "zh-Hans"}) {
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(locale) ||
                    engine::Localization::SelectedLocale() == locale);
        for (const Screen& screen : screens) {
            SCOPED_TRACE(std::string(locale) + " " + screen.name);
            // Emptied per screen, so a missing glyph is reported under the screen that lacks it.
            logLines.clear();
            screen.open();
            const engine::PixelImage image = Capture(40);
            for (const std::string& path : screen.labels) {
                engine::GameObject* object = find(path);
                ASSERT_NE(object, nullptr) << path;
                // Works both for a path to the text's own object, such as Language/Label, and for
                // a path to an object that holds the text further down.
                engine::Text* label = object->GetComponentInChildren<engine::Text>();
                ASSERT_NE(label, nullptr) << path;
                SCOPED_TRACE(label->text());
                EXPECT_FALSE(label->text().empty());
                const PixelBox t = BoxOf(*label->rectTransform(), image.height);
                ASSERT_GT(t.right, t.left);
                const int glyphs = GlyphPixels(image, t);
                // A box of 40,000 pixels needs more than 100 glyph pixels, few enough for a short
                // word in a wide box, and fewer than 20,000.
                EXPECT_GT(glyphs, t.Area() / 400) << "the label's glyphs are drawn";
                EXPECT_LT(glyphs, t.Area() / 2);
            }
            if (std::string(screen.name) == "options") {
                // This path is among the screen's labels, so the loop above has already asserted
                // that it resolves.
                engine::Text* language = find("Option/Frame/Body/Language/Label")->GetComponent<engine::Text>();
                EXPECT_EQ(language->text(), engine::Localization::GetLocalizedString("UI", "Option/LanguageName"));
            }
            EXPECT_FALSE(Logged("has no glyph"));
            screen.panel()->Close();
            engine::Runtime::RunFrames(40);
            // A panel still open would be drawn into the next screen's image, so the test stops
            // here.
            ASSERT_EQ(hub->NumberOpenPanels(), 0);
        }
    }
    // The selection is global to the process and outlasts this test, so it is put back to English.
    engine::Localization::SetSelectedLocale("en");
}

} // namespace
