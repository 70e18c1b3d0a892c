/*
 * Checks that text already built in the UI is rewritten when the selected language changes, with
 * no panel reopened. Both tests load the play scene, build their windows first and then step
 * through four locales, comparing each label with what the string table returns at that moment.
 * The selected locale outlives a single label or panel, so each test notes it before its loop and
 * puts it back afterwards.
 */
#include "ui/PlayUITestFixture.h"

#include "game/ui/UIPanelKit.h"

#include "engine/core/SpawnBatch.h"
#include "engine/localization/Localization.h"

#include <string>

namespace {

using UILocalizedTextTest = PlayUITest;
using Vantor::Localization::LocalizationTable;

// The kit's fixed labels follow a change of language, also on a hidden panel; a label its panel wrote itself stays.
TEST_F(UILocalizedTextTest, KitLabelsFollowTheLanguageAndATextThePanelWroteStays) {
    LoadWithHub();
    ASSERT_TRUE(RunUntilPlaying());
    engine::GameObject* canvas = FindPath("PlayCanvas");
    ASSERT_NE(canvas, nullptr);
    UIPanelKit::Window window;
    engine::Text* okLabel = nullptr;
    engine::Text* ownLabel = nullptr;
    {
        // The braces end the batch's lifetime before the window is hidden and its labels are used.
        engine::SpawnBatch batch;
        window = UIPanelKit::CreateWindow(canvas, "LanguageWindow", {900.0f, 900.0f},
                                          {LocalizationTable::UI, "Popup/Title"});
        UIPanelKit::CreateButton(window.body, "OK", {300.0f, 120.0f}, {0.0f, 100.0f},
                                 {LocalizationTable::UI, "Popup/OK"}, UIPanelKit::ButtonKind::Main, &okLabel);
        UIPanelKit::CreateButton(window.body, "Own", {300.0f, 120.0f}, {0.0f, -100.0f},
                                 {LocalizationTable::UI, "Popup/Cancel"}, UIPanelKit::ButtonKind::Second, &ownLabel);
    }
    // Hiding comes before the first switch, so all the locale changes below reach inactive labels.
    // A label that refreshed only while active would keep its old words and fail.
    window.root->SetActive(false);
    ASSERT_NE(okLabel, nullptr);
    ASSERT_NE(ownLabel, nullptr);
    // This button was created with the Popup/Cancel key, so its label starts with a translation to
    // follow. Writing text directly has to end that link, or the next switch would overwrite the
    // number.
    ownLabel->SetText("12,345");

    const std::string before = engine::Localization::SelectedLocale();
    for (const char* locale : {"ko", "zh-Hans", "id-ID", "en"}) {
        SCOPED_TRACE(locale);
        // The second half accepts a locale that is already selected, in case the setter returns
        // false when nothing changes. The step fails only if the wanted locale is not in force.
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(locale) ||
                    engine::Localization::SelectedLocale() == locale);
        // Expected words are looked up after the switch, so the test holds no translations and
        // survives edits to the table.
        EXPECT_EQ(window.title->text(), engine::Localization::GetLocalizedString("UI", "Popup/Title"));
        EXPECT_EQ(okLabel->text(), engine::Localization::GetLocalizedString("UI", "Popup/OK"));
        EXPECT_EQ(ownLabel->text(), "12,345");
    }
    engine::Localization::SetSelectedLocale(before);
}

// The fixed words of the progress popups (marks, hints, headings) follow a change of language made while the popups
// and their lists are built, as the kit's titles do.
TEST_F(UILocalizedTextTest, TheProgressPopupsFixedWordsFollowTheLanguage) {
    LoadWithHub();
    ASSERT_TRUE(RunUntilPlaying());
    Hub().OpenQuestPopup(nullptr);
    Hub().OpenDailyBonus(nullptr);
    Hub().OpenExpPassPopup(nullptr);
    RunTransition();
    const std::string quest = "PlayCanvas/QuestPopup/Frame/Body/";
    const std::string bonus = "PlayCanvas/DailyBonusPopup/Frame/Body/";
    const std::string pass = "PlayCanvas/ExpPassPopup/Frame/Body/";
    // Pairs each label's path with its key in the UI table. Popups share Quest/Claimed, and Cell 0
    // stands for the rows of each list. The all-clear entry lists both its Locked and Claimed
    // labels, so lookups must succeed whichever state is showing.
    const struct {
        std::string path;
        const char* key;
    } labels[] = {
        {quest + "AllClear/Text", "Quest/AllClear/Text"},
        {quest + "AllClear/Locked/Text", "Quest/AllClear/Locked"},
        {quest + "AllClear/Claimed/Text", "Quest/Claimed"},
        {quest + "DailyList/Scroller/Content/Cell 0/Claimed/Text", "Quest/Claimed"},
        {bonus + "Hint", "DailyBonus/Hint"},
        {bonus + "Row 0/Cell 0/Button/Claimed/Text", "Quest/Claimed"},
        {pass + "Header/Hint", "ExpPass/Hint"},
        {pass + "Header/BuyPremium/AdvertIcon/Text", "ExpPass/Premium/Advert"},
        {pass + "StepHeading", "ExpPass/Heading/Step"},
        {pass + "BasicHeading", "ExpPass/Heading/Basic"},
        {pass + "PremiumHeading", "ExpPass/Heading/Premium"},
        {pass + "Steps/Scroller/Content/Cell 0/BasicLocked/Text", "ExpPass/Locked"},
        {pass + "Steps/Scroller/Content/Cell 0/PremiumClaimed/Text", "Quest/Claimed"},
    };

    const std::string before = engine::Localization::SelectedLocale();
    for (const char* locale : {"ko", "zh-Hans", "id-ID", "en"}) {
        SCOPED_TRACE(locale);
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(locale) ||
                    engine::Localization::SelectedLocale() == locale);
        for (const auto& label : labels) {
            SCOPED_TRACE(label.path);
            // Looked up again for each locale rather than kept, so a row rebuilt by the language
            // change is still the one checked.
            engine::GameObject* object = FindPath(label.path);
            ASSERT_NE(object, nullptr);
            const engine::Text* text = object->GetComponent<engine::Text>();
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->text(), engine::Localization::GetLocalizedString("UI", label.key));
        }
    }
    engine::Localization::SetSelectedLocale(before);
}

} // namespace
