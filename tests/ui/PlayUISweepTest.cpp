/*
 * Sweeps whole tables of the play interface rather than single panels. Two cases need no scene:
 * one holds the builders' text keys against the key set that `UIKeys` gathers from each locale's
 * files, the other asks whether the shipped style is valid. The other two load the play scene with
 * its hub, run one frame and walk the hub's field table, first for the start state of each panel,
 * then for the preload order.
 */
#include "ui/PlayUITestFixture.h"

#include "game/ui/UIStyle.h"

#include "engine/core/Paths.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

// Every key of the table "UI" in one locale: its UI.json and the files of its UI folder.
std::set<std::string> UIKeys(const std::string& locale) {
    std::set<std::string> keys;
    const std::filesystem::path root = engine::Paths::Content("localization/" + locale);
    std::vector<std::filesystem::path> files{root / "UI.json"};
    // Not recursive, and it throws when the locale has no such folder, which fails the case.
    for (const auto& entry : std::filesystem::directory_iterator(root / "UI"))
        files.push_back(entry.path());
    for (const auto& file : files) {
        std::ifstream in(file);
        const nlohmann::json document = nlohmann::json::parse(in);
        // Top-level keys alone are gathered; a key held by two files counts once.
        for (const auto& [key, value] : document.items())
            keys.insert(key);
    }
    return keys;
}

TEST(PlayUISweep, EveryTextTheBuildersShowExistsInEveryLocale) {
    for (const char* locale : {"en", "ko", "id-ID", "zh-Hans"}) {
        SCOPED_TRACE(locale);
        const std::set<std::string> keys = UIKeys(locale);
        // EXPECT rather than ASSERT, so one run names all missing keys of a locale. Texts are not
        // looked at: a key with an empty text passes.
        for (std::string_view key : PlayUIBuilder::TextKeys())
            EXPECT_TRUE(keys.contains(std::string(key))) << key;
    }
}

TEST(PlayUISweep, TheStyleIsReadWithoutAProblem) {
    EXPECT_TRUE(UIStyle::ShippedIsValid());
}

using PlayUISweepTest = PlayUITest;

TEST_F(PlayUISweepTest, EveryHubFieldIsSetAndHiddenAtStart) {
    LoadWithHub();
    engine::Runtime::Step();
    ASSERT_NE(PlayUIManager::Instance(), nullptr);
    for (const PlayUIManager::Field& field : Hub().Fields()) {
        SCOPED_TRACE(std::string(field.name));
        // Must stop here on null, since the next line dereferences the panel.
        ASSERT_NE(field.panel, nullptr);
        EXPECT_FALSE(field.panel->gameObject().activeInHierarchy());
    }
}

TEST_F(PlayUISweepTest, PreloadPreparesTheTablesPanelsInTheTablesOrder) {
    // The hub's preload table: `main` gives way to `hostMain` while visiting; every other field is left alone but the
    // tutorial's item panel, which no entry opens, so it fills its views after the world has loaded.
    const std::string preloadOrder =
        "main hostMain item option dialogue collectionPanel staffContents staffStory rewardPopup harvestPopup "
        "inventory factory delivery fishingPopup fishingResult aquariumDisplay fishingLevelUpPopup storePanel "
        "storeConfirm expPassPopup socialPanel editIconPoup editNicknamePopup mailPopup miniMapPopup messagePopup "
        "gamblePanel gamblePopup friendRequestPopup dailyBonus questPopup inventoryItemPopup inventoryItemDropPopup "
        "opinionPollPopup requestReviewPopup acquisitionNotification adSalesmanPopup adMusicianPopup notReadyPopup "
        "adPromotionPopup reconnectionRewardPopup skipableRewardedAdPopup randomBoxResult accountWithdrawPopup "
        "tutorialItem";
    LoadWithHub();
    engine::Runtime::Step();
    std::string preloaded;
    for (const PlayUIManager::Field& field : Hub().Fields())
        if (field.preloaded)
            preloaded += (preloaded.empty() ? "" : " ") + std::string(field.name);
    // Comparing the joined names catches a missing, an added and a moved panel alike.
    EXPECT_EQ(preloaded, preloadOrder);
}

} // namespace
