#include "PixelBoxes.h"
#include "WindowTestFixture.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/tables/TableContainer.h"
#include "game/ui/PlayUIBuilder.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/fishing/UIFishingGamePopup.h"
#include "game/ui/fishing/UIFishingLevelUpPopup.h"
#include "game/ui/fishing/UIFishingLevelUpScrollerCell.h"
#include "game/ui/fishing/UIFishingPopup.h"
#include "game/ui/fishing/UIFishingScrollerCell.h"

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using UIFishingScreenshotTest = WindowTest;

constexpr int kCotton = 800201;
constexpr int kBasicBait = 800301;
constexpr int kGoldfish = 200501;
constexpr int kGuppy = 200502;

// The object at a path of names under `root`.
engine::GameObject* Find(engine::GameObject* root, const std::string& path) {
    engine::GameObject* at = root;
    std::size_t start = 0;
    while (at != nullptr) {
        const std::size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        engine::GameObject* next = nullptr;
        for (engine::GameObject* child : at->Children())
            if (child->Name() == name)
                next = child;
        at = next;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return at;
}

// The preparation with a bait chosen from the owned ones, the level-up with a fish selected and its preview, and
// the fishing game with its countdown and strength, each drawn in every language with the language's font.
TEST_F(UIFishingScreenshotTest, PreparationLevelUpAndTheGameAreDrawnInEveryLanguage) {
    OpenWindow();
    ASSERT_TRUE(engine::Localization::Initialize());
    AppDataManager* data = AppDataManager::CreateFromContent();
    ASSERT_TRUE(data->Initialize());
    StorageContainer& storages = *data->Storages();
    PlayUIManager* hub = PlayUIBuilder::Build();
    ASSERT_NE(hub, nullptr);
    UIFishingPopup* preparation = hub->fishingPopup.Get();
    UIFishingLevelUpPopup* levelUp = hub->fishingLevelUpPopup.Get();
    UIFishingGamePopup* game = hub->fishingGamePopup.Get();
    preparation->Preload();
    levelUp->Preload();
    engine::GameObject* canvas = preparation->gameObject().Parent();
    ASSERT_NE(canvas, nullptr);
    const auto hold = [&storages](int product, std::int64_t amount) {
        if (storages.AreaProduct().GetItem(product) == nullptr)
            storages.AreaProduct().AddItem(product, Managed::CollectHow::None);
        const std::int64_t held = storages.AreaProduct().GetItemAmount(product);
        storages.AreaProduct().IncreaseAmount(product, amount - held, Managed::CollectHow::None);
    };
    struct Screen {
        const char* name;
        std::function<void()> open;
        std::function<void()> close;
        // Labels under the canvas, each drawn with glyphs.
        std::vector<std::string> labels;
        // (label, its exact text) for the values the screen shows.
        std::vector<std::pair<std::string, std::string>> values;
        // (fixed label, its key): in the language selected now, also after a change of language.
        std::vector<std::pair<std::string, std::string>> keyed;
    };
    const std::vector<Screen> screens = {
        {"preparation",
         [&] {
             storages.Consumables().Increase(kBasicBait, 3 - storages.Consumables().GetAmount(kBasicBait),
                                             Managed::CollectHow::None);
             preparation->Open(nullptr, nullptr);
             preparation->OnClickSelectBtn(Managed::ConsumablesCode::FishingBait);
             const UIFishingScrollerData bait{data->Tables()->Consumables().GetUnit(kBasicBait)};
             UIFishingScrollerCell::UpdateFishingItemEvent.Invoke(bait, true);
         },
         [&] { preparation->Close(); },
         {"FishingPopup/Frame/Body/BaitLabel", "FishingPopup/Frame/Body/LineLabel", "FishingPopup/Frame/Body/Cost",
          "FishingPopup/Frame/Body/Start/Label", "FishingPopup/Frame/Body/List/Scroller/Content/Row 0/Cell 0/Card/Name",
          "FishingPopup/Frame/Body/List/Scroller/Content/Row 0/Cell 0/Card/Caption"},
         {{"FishingPopup/Frame/Body/List/Scroller/Content/Row 0/Cell 0/Card/Caption", "3"}},
         {{"FishingPopup/Frame/Body/BaitLabel", "Fishing/Prep/Bait"},
          {"FishingPopup/Frame/Body/Start/Label", "Fishing/Prep/Start"}}},
        {"level-up",
         [&] {
             hold(kGoldfish, 4);
             hold(kGuppy, 2);
             levelUp->Open(nullptr);
             engine::Runtime::RunFrames(2);
             if (engine::GameObject* cell =
                     Find(canvas, "FishingLevelUpPopup/Frame/Body/List/Scroller/Content/Row 0/Cell 0"))
                 cell->GetComponent<UIFishingLevelUpScrollerCell>()->OnClickCell();
         },
         [&] { levelUp->Close(); },
         {"FishingLevelUpPopup/Frame/Body/CurrentLevel", "FishingLevelUpPopup/Frame/Body/NextLevel",
          "FishingLevelUpPopup/Frame/Body/Exp", "FishingLevelUpPopup/Frame/Body/Guide",
          "FishingLevelUpPopup/Frame/Body/Reset/Label", "FishingLevelUpPopup/Frame/Body/Submit/Label",
          "FishingLevelUpPopup/Frame/Body/List/Scroller/Content/Row 0/Cell 0/Card/Name"},
         {{"FishingLevelUpPopup/Frame/Body/Exp", "2 / 30"},
          {"FishingLevelUpPopup/Frame/Body/CurrentLevel", "1"},
          {"FishingLevelUpPopup/Frame/Body/List/Scroller/Content/Row 0/Cell 0/Card/Caption", "3"}},
         {{"FishingLevelUpPopup/Frame/Body/Guide", "Fishing/LevelUp/Guide"},
          {"FishingLevelUpPopup/Frame/Body/Submit/Label", "Fishing/LevelUp/Submit"}}},
        {"game",
         [&] {
             storages.Consumables().Increase(kBasicBait, 1, Managed::CollectHow::None);
             storages.Consumables().Increase(kCotton, 1, Managed::CollectHow::None);
             const auto* bait = data->Tables()->Consumables().GetUnit(kBasicBait).get();
             const auto* line = data->Tables()->Consumables().GetUnit(kCotton).get();
             hub->OpenMiniGamePopup(nullptr, {{bait, line, nullptr}, {kGoldfish, kGoldfish, kGoldfish}}, nullptr);
             game->StopUpdateSlider();
         },
         [&] { game->Close(); },
         {"FishingGamePopup/Frame/Body/RemainTime", "FishingGamePopup/Frame/Body/Hp",
          "FishingGamePopup/Frame/Body/Touch/Label", "FishingGamePopup/Frame/Body/Cell 0/Value"},
         {{"FishingGamePopup/Frame/Body/Hp", "5 / 5"}},
         {{"FishingGamePopup/Frame/Body/Touch/Label", "Fishing/Game/Touch"}}},
    };

    for (const char* locale : {"en", "ko", "id-ID", "zh-Hans"}) {
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(locale) ||
                    engine::Localization::SelectedLocale() == locale);
        for (const Screen& screen : screens) {
            SCOPED_TRACE(std::string(locale) + " " + screen.name);
            logLines.clear();
            screen.open();
            const engine::PixelImage image = Capture(40);
            for (const std::string& path : screen.labels) {
                engine::GameObject* object = Find(canvas, path);
                ASSERT_NE(object, nullptr) << path;
                engine::Text* label = object->GetComponentInChildren<engine::Text>();
                ASSERT_NE(label, nullptr) << path;
                SCOPED_TRACE(path + " \"" + label->text() + "\"");
                ASSERT_TRUE(label->gameObject().activeInHierarchy());
                EXPECT_FALSE(label->text().empty());
                const PixelBox t = BoxOf(*label->rectTransform(), image.height);
                ASSERT_GT(t.right, t.left);
                const int glyphs = GlyphPixels(image, t);
                EXPECT_GT(glyphs, t.Area() / 400) << "the label's glyphs are drawn";
                EXPECT_LT(glyphs, t.Area() / 2);
            }
            for (const auto& [path, text] : screen.values) {
                engine::GameObject* object = Find(canvas, path);
                ASSERT_NE(object, nullptr) << path;
                EXPECT_EQ(object->GetComponent<engine::Text>()->text(), text) << path;
            }
            for (const auto& [path, key] : screen.keyed) {
                engine::GameObject* object = Find(canvas, path);
                ASSERT_NE(object, nullptr) << path;
                EXPECT_EQ(object->GetComponent<engine::Text>()->text(),
                          engine::Localization::GetLocalizedString("UI", key))
                    << path;
            }
            if (std::string(screen.name) == "game") {
                const std::string time =
                    Find(canvas, "FishingGamePopup/Frame/Body/RemainTime")->GetComponent<engine::Text>()->text();
                EXPECT_EQ(time.rfind(engine::Localization::GetLocalizedString("UI", "Fishing/Game/Time"), 0), 0u)
                    << "the countdown leads with the localised label: " << time;
            }
            EXPECT_FALSE(Logged("has no glyph"));
            if (::testing::Test::HasFailure())
                session->SaveScreenshot("/tmp/petaltown-fishing-" + std::string(screen.name) + "-" + locale + ".png");
            screen.close();
            engine::Runtime::RunFrames(40);
            ASSERT_EQ(hub->NumberOpenPanels(), 0);
        }
    }
    engine::Localization::SetSelectedLocale("en");
}

} // namespace
