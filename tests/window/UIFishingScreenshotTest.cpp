/*
 * Checks the fishing popups by comparing texts and counting pixels in captured pictures. The first
 * test fills the storages directly, without a scene, and runs a table of screens through every
 * language: open, capture, check, close, with no panel left open before the next one. The second
 * loads the play scene, opens the game with a real angler and compares three pictures of the same
 * popup: complete, with the angler hidden, and with the render view switched off. Since those
 * comparisons go pixel by pixel, only one thing may differ between two pictures, and the running
 * countdown is masked out.
 */
#include "PixelBoxes.h"
#include "PlayWindowScene.h"
#include "WindowTestFixture.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/data/storages/StaffStorage.h"
#include "game/objects/staff/FishingStaff.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/scenes/PlaySceneBuilder.h"
#include "game/scenes/PlaySceneMain.h"
#include "game/scenes/VisitorManager.h"
#include "game/tables/AppDefines.h"
#include "game/tables/StaffTable.h"
#include "game/tables/TableContainer.h"
#include "game/ui/PlayUIBuilder.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/fishing/UIFishingGamePopup.h"
#include "game/ui/fishing/UIFishingLevelUpPopup.h"
#include "game/ui/fishing/UIFishingLevelUpScrollerCell.h"
#include "game/ui/fishing/UIFishingPopup.h"
#include "game/ui/fishing/UIFishingScrollerCell.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/localization/Localization.h"
#include "engine/sdl/DrawQuad.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/time/WallClock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RenderView.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using UIFishingScreenshotTest = WindowTest;

// Table ids. The first two are looked up among the consumables, as the line and the bait; the fish
// are held as area products and handed to the game as its catch list.
constexpr int kCotton = 800201;
constexpr int kBasicBait = 800301;
constexpr int kGoldfish = 200501;
constexpr int kGuppy = 200502;

// The object at a path of names under `root`.
engine::GameObject* Find(engine::GameObject* root, const std::string& path) {
    // Goes down one name per round: "Frame/Body" looks for Frame under the root, then for Body
    // under Frame. A name that is not found makes the pointer null, which ends the loop and is
    // returned, so callers must check the result.
    engine::GameObject* at = root;
    std::size_t start = 0;
    while (at != nullptr) {
        const std::size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        engine::GameObject* next = nullptr;
        // The loop does not stop at a match, so among children with the same name the last one is
        // taken.
        for (engine::GameObject* child : at->Children())
            if (child->Name() == name)
                next = child;
        at = next;
        // No slash after this name means it was the last one, and the object just found, or null,
        // is the answer.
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
    // No scene is loaded in this test, so the data is created here from the content. The screens
    // below change its storages to get known amounts.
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
    // Every path below starts at the popup's own name, so the search has to begin at the popups'
    // parent.
    engine::GameObject* canvas = preparation->gameObject().Parent();
    ASSERT_NE(canvas, nullptr);
    // Sets the held amount to exactly the one given, whatever earlier rounds left behind: with 3
    // held and 4 wanted it adds 1, with 5 held it adds -1. A product that is not there yet is
    // added first, and the amount is read after that so anything the adding brought is counted.
    const auto hold = [&storages](int product, std::int64_t amount) {
        if (storages.AreaProduct().GetItem(product) == nullptr)
            storages.AreaProduct().AddItem(product, Managed::CollectHow::None);
        const std::int64_t held = storages.AreaProduct().GetItemAmount(product);
        storages.AreaProduct().IncreaseAmount(product, amount - held, Managed::CollectHow::None);
    };
    // One row per popup. The functions capture the test's locals by reference, so the table must
    // not outlive the test body.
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
             // Brings the bait to 3, the number the card's caption must show. The difference is
             // added rather than a fixed 3, because this runs again for each language and the game
             // screen adds bait too.
             storages.Consumables().Increase(kBasicBait, 3 - storages.Consumables().GetAmount(kBasicBait),
                                             Managed::CollectHow::None);
             preparation->Open(nullptr, nullptr);
             preparation->OnClickSelectBtn(Managed::ConsumablesCode::FishingBait);
             // The choice is announced through the cells' static event with the bait's own table
             // row, so no cell has to be found and clicked.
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
             // The amounts are reset on every opening. The checks below expect the first card to
             // read 3 after one of its four fish is selected, and the experience to read 2 / 30.
             hold(kGoldfish, 4);
             hold(kGuppy, 2);
             levelUp->Open(nullptr);
             // The list gets two frames to build its cells before one is looked up. If the cell is
             // still not there the click is skipped, and the checks after the capture are left to
             // report it.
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
             // The slider is stopped at once so it does not move on while the picture is prepared.
             // The countdown keeps running, which is why the time's text is compared only by its
             // beginning.
             game->StopUpdateSlider();
         },
         [&] { game->Close(); },
         {"FishingGamePopup/Frame/Body/RemainTime", "FishingGamePopup/Frame/Body/Hp",
          "FishingGamePopup/Frame/Body/Touch/Label", "FishingGamePopup/Frame/Body/Cell 0/Value"},
         {{"FishingGamePopup/Frame/Body/Hp", "5 / 5"}},
         {{"FishingGamePopup/Frame/Body/Touch/Label", "Fishing/Game/Touch"}}},
    };

    for (const char* locale : {"en", "ko", "id-ID", "zh-Hans"}) {
        // The language changes while no popup is open, so each screen is opened afresh in the new
        // language.
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(locale) ||
                    engine::Localization::SelectedLocale() == locale);
        for (const Screen& screen : screens) {
            SCOPED_TRACE(std::string(locale) + " " + screen.name);
            // Emptied before the screen opens, so a message logged during the opening counts as
            // well.
            logLines.clear();
            screen.open();
            const engine::PixelImage image = Capture(40);
            for (const std::string& path : screen.labels) {
                engine::GameObject* object = Find(canvas, path);
                ASSERT_NE(object, nullptr) << path;
                engine::Text* label = object->GetComponentInChildren<engine::Text>();
                ASSERT_NE(label, nullptr) << path;
                SCOPED_TRACE(path + " \"" + label->text() + "\"");
                // An inactive label still has a text and a rectangle, and the pixels found there
                // would belong to something else, so this is checked before the glyphs are
                // counted.
                ASSERT_TRUE(label->gameObject().activeInHierarchy());
                EXPECT_FALSE(label->text().empty());
                const PixelBox t = BoxOf(*label->rectTransform(), image.height);
                ASSERT_GT(t.right, t.left);
                const int glyphs = GlyphPixels(image, t);
                // For an area of 12000 the count must be above 30 and below 6000, which rules out
                // both an empty box and a filled one.
                EXPECT_GT(glyphs, t.Area() / 400) << "the label's glyphs are drawn";
                EXPECT_LT(glyphs, t.Area() / 2);
            }
            // These texts are the same in every language, so they are compared literally and not
            // through a key.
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
                // With a start position of 0, rfind can match only at the beginning: it gives 0
                // when the text begins with the label and npos otherwise, even if the label
                // appears further on.
                EXPECT_EQ(time.rfind(engine::Localization::GetLocalizedString("UI", "Fishing/Game/Time"), 0), 0u)
                    << "the countdown leads with the localised label: " << time;
            }
            EXPECT_FALSE(Logged("has no glyph"));
            // HasFailure covers the whole test so far, so after the first failed check every later
            // screen is saved too. The picture is taken before the close, while the screen is
            // still up.
            if (::testing::Test::HasFailure())
                session->SaveScreenshot("/tmp/petaltown-fishing-" + std::string(screen.name) + "-" + locale + ".png");
            screen.close();
            // Closing takes some frames. The count is checked after them, because a popup still
            // open would cover the next screen and spoil its pixel counts.
            engine::Runtime::RunFrames(40);
            ASSERT_EQ(hub->NumberOpenPanels(), 0);
        }
    }
    engine::Localization::SetSelectedLocale("en");
}

// The game draws the angler inside its render view and nothing of the world around it: the angler's own pixels show
// in the view's rectangle (they change when the angler is hidden), and switching the view off changes no pixel of
// the window outside that rectangle.
TEST_F(UIFishingScreenshotTest, TheGameDrawsTheAnglerInsideItsViewAndNothingAroundIt) {
    OpenWindow();
    ASSERT_TRUE(engine::Localization::Initialize());
    // A fatal failure inside a helper only returns from that helper; the macro turns it into an
    // end of this test before the hub is used.
    ASSERT_NO_FATAL_FAILURE(PlayWindowScene::Start());
    PlayUIManager& hub = *PlayUIManager::Instance();

    // The first angler, hired and standing at the water.
    AppDataManager* data = AppDataManager::Instance();
    const auto row = data->Tables()->Staff().GetUnit(Staff::Code::AQ_Fishing1);
    ASSERT_TRUE(row);
    // The grades are changed through the row the table returned, and before the angler is hired
    // and spawned, so the zero cycle is in place by then.
    for (Staff::Grade& grade : row->grades)
        grade.cycle = {0, 0};
    data->Storages()->Staff().AddStaff(row->id, Managed::CollectHow::Test);
    data->Storages()->Staff().UpdateStaffTimeStamp(row->id, engine::WallClock::NowUnixSeconds());
    LoadedObjectManager::Instance()->SpawnStaffMember(Staff::Code::AQ_Fishing1, 0);
    engine::Runtime::RunFrames(2);
    // The cast gives null both when no staff member was spawned and when it is of another type, so
    // one check covers the two cases.
    auto* angler = dynamic_cast<FishingStaff*>(LoadedObjectManager::Instance()->GetStaff(Staff::Code::AQ_Fishing1));
    ASSERT_NE(angler, nullptr);

    hub.OpenMiniGamePopup(angler, {{nullptr, nullptr, nullptr}, {kGoldfish, kGoldfish, kGoldfish}}, nullptr);
    UIFishingGamePopup* game = hub.fishingGamePopup.Get();
    game->StopUpdateSlider();
    engine::GameObject* canvas = game->gameObject().Parent();
    engine::GameObject* viewObject = Find(canvas, "FishingGamePopup/Frame/Body/View/Render");
    ASSERT_NE(viewObject, nullptr);
    engine::RenderView* view = viewObject->GetComponent<engine::RenderView>();
    ASSERT_NE(view, nullptr);
    // The reference for both comparisons below, so it is taken with the angler visible and the
    // view enabled. The boxes that follow are all converted with its height.
    const engine::PixelImage shown = Capture(40);
    ASSERT_GT(shown.width, 0);
    const PixelBox inside = BoxOf(*view->rectTransform(), shown.height);
    const PixelBox window = BoxOf(*engine::RectTransform::Of(*Find(canvas, "FishingGamePopup/Frame")), shown.height);
    const engine::Camera* camera = view->camera();
    ASSERT_NE(camera, nullptr);

    // Where the angler's sprites stand, through the view's camera: inside the view.
    std::vector<engine::Vector2> sprites;
    // Only renderers that can draw something count. The position is a single point, not the
    // sprite's extent, which is why a margin is added around these points later.
    for (engine::SpriteRenderer* sprite : angler->gameObject().GetComponentsInChildren<engine::SpriteRenderer>())
        if (sprite->enabled() && sprite->HasSprite())
            sprites.push_back(engine::ScreenToTarget(
                camera->WorldToScreenPoint(sprite->gameObject().transform().Position()).XY(), shown.height));
    ASSERT_FALSE(sprites.empty());
    for (const engine::Vector2 at : sprites) {
        EXPECT_GE(at.x, inside.left);
        EXPECT_LE(at.x, inside.right);
        EXPECT_GE(at.y, inside.top);
        EXPECT_LE(at.y, inside.bottom);
    }

    // The time left is left out of the comparisons below: the countdown runs on between the pictures.
    engine::GameObject* time = Find(canvas, "FishingGamePopup/Frame/Body/RemainTime");
    ASSERT_NE(time, nullptr);
    const PixelBox clock = BoxOf(*engine::RectTransform::Of(*time), shown.height);
    // Two pixels are added on each side of the time's rectangle: with edges at 100 and 180,
    // columns 98 to 182 are ignored.
    const auto onClock = [&clock](int x, int y) {
        return x >= clock.left - 2 && x <= clock.right + 2 && y >= clock.top - 2 && y <= clock.bottom + 2;
    };
    // The view's edge may take a pixel either way from the widget's rounding.
    const auto nearView = [&inside](int x, int y) {
        return x >= inside.left - 2 && x <= inside.right + 2 && y >= inside.top - 2 && y <= inside.bottom + 2;
    };
    // The limits start inside out so that the first sprite replaces all four. The list is known
    // not to be empty here.
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const engine::Vector2 at : sprites) {
        left = std::min(left, at.x);
        right = std::max(right, at.x);
        top = std::min(top, at.y);
        bottom = std::max(bottom, at.y);
    }
    // The sprites' points grown by 60 pixels on each side and cut off at the view's edges. A
    // leftmost point at 230 gives 170, but a view starting at 200 keeps 200.
    const PixelBox around{
        std::max(inside.left, static_cast<int>(left) - 60), std::max(inside.top, static_cast<int>(top) - 60),
        std::min(inside.right, static_cast<int>(right) + 60), std::min(inside.bottom, static_cast<int>(bottom) + 60)};
    angler->gameObject().SetActive(false);
    const engine::PixelImage withoutAngler = Capture(2);
    // Shown again before the next capture, so that the third picture differs from the first by the
    // view alone.
    angler->gameObject().SetActive(true);
    int anglerPixels = 0, anglerPixelsOutside = 0;
    // The scan covers the popup's frame, not the whole picture, so changes beyond the frame are
    // not looked at.
    for (int y = window.top; y <= window.bottom; ++y)
        for (int x = window.left; x <= window.right; ++x)
            if (!onClock(x, y) && shown.At(x, y) != withoutAngler.At(x, y)) {
                // A changed pixel outside the view is a leak. One inside the view but away from
                // the sprites counts for neither number, so other movement in the world cannot
                // pass for the angler.
                if (!nearView(x, y))
                    ++anglerPixelsOutside;
                else if (x >= around.left && x <= around.right && y >= around.top && y <= around.bottom)
                    ++anglerPixels;
            }
    EXPECT_GT(anglerPixels, 150) << "the angler's sprite is drawn in the view where it stands";
    EXPECT_EQ(anglerPixelsOutside, 0) << "the angler shows nowhere else in the window";

    // Switched off, the view shows the card under it, and nothing else in the window changes.
    view->SetEnabled(false);
    const engine::PixelImage off = Capture(2);
    view->SetEnabled(true);
    int changedInside = 0, leaked = 0;
    for (int y = window.top; y <= window.bottom; ++y)
        for (int x = window.left; x <= window.right; ++x) {
            if (onClock(x, y) || shown.At(x, y) == off.At(x, y))
                continue;
            // The conditional yields the counter itself, so the increment goes to the one chosen.
            ++(nearView(x, y) ? changedInside : leaked);
        }
    // In a view of 60000 pixels more than 30000 must change, so a small patch of world in an
    // otherwise empty view is not enough.
    EXPECT_GT(changedInside, inside.Area() / 2) << "the world fills the view";
    EXPECT_EQ(leaked, 0) << "nothing of the world is drawn outside the view";
    if (::testing::Test::HasFailure()) {
        // The last frame drawn had the view switched off; one more frame puts it back into the
        // saved picture.
        engine::Runtime::RunFrames(1);
        session->SaveScreenshot("/tmp/petaltown-fishing-angler.png");
    }
    game->Close();
}

} // namespace
