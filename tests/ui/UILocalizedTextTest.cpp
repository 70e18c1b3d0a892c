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
        engine::SpawnBatch batch;
        window = UIPanelKit::CreateWindow(canvas, "LanguageWindow", {900.0f, 900.0f},
                                          {LocalizationTable::UI, "Popup/Title"});
        UIPanelKit::CreateButton(window.body, "OK", {300.0f, 120.0f}, {0.0f, 100.0f},
                                 {LocalizationTable::UI, "Popup/OK"}, UIPanelKit::ButtonKind::Main, &okLabel);
        UIPanelKit::CreateButton(window.body, "Own", {300.0f, 120.0f}, {0.0f, -100.0f},
                                 {LocalizationTable::UI, "Popup/Cancel"}, UIPanelKit::ButtonKind::Second, &ownLabel);
    }
    window.root->SetActive(false);
    ASSERT_NE(okLabel, nullptr);
    ASSERT_NE(ownLabel, nullptr);
    ownLabel->SetText("12,345");

    const std::string before = engine::Localization::SelectedLocale();
    for (const char* locale : {"ko", "zh-Hans", "id-ID", "en"}) {
        SCOPED_TRACE(locale);
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(locale) ||
                    engine::Localization::SelectedLocale() == locale);
        EXPECT_EQ(window.title->text(), engine::Localization::GetLocalizedString("UI", "Popup/Title"));
        EXPECT_EQ(okLabel->text(), engine::Localization::GetLocalizedString("UI", "Popup/OK"));
        EXPECT_EQ(ownLabel->text(), "12,345");
    }
    engine::Localization::SetSelectedLocale(before);
}

} // namespace
