/*
 * Tests the popup that prepares a fishing game: the slots for bait, line and stone, the list that
 * fills them, and the handover to the game. Pressing a slot decides which kind the list shows, and
 * a tap in the list fills or empties that slot. The start passes the choice to the game popup,
 * which takes the items from storage. The angler who opened the popup stays in its work state
 * until the popup closes without a game, or until the game ends. The last test follows the cameras
 * that show the angler in both panels.
 */
#include "ui/ProducePanelTestFixture.h"

#include "game/data/storages/StaffStorage.h"
#include "game/objects/staff/FishingStaff.h"
#include "game/scenes/FishingManager.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/tables/StaffTable.h"
#include "game/ui/UIStyle.h"
#include "game/ui/fishing/UIFishingGamePopup.h"
#include "game/ui/fishing/UIFishingPopup.h"
#include "game/ui/fishing/UIFishingScrollerCell.h"
#include "game/ui/fishing/UIFishingScrollerController.h"
#include "game/ui/fishing/UIFishingScrollerView.h"

#include "engine/camera/Screen.h"
#include "engine/time/WallClock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RenderView.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using FishingPopupCode = Managed::ConsumablesCode;
using State = StandingStaff::State;

constexpr const char* kFishingPopupPopup = "PlayCanvas/FishingPopup";
constexpr const char* kFishingPopupBody = "PlayCanvas/FishingPopup/Frame/Body/";
constexpr const char* kFishingPopupGrid = "PlayCanvas/FishingPopup/Frame/Body/List/Scroller/Content";
constexpr const char* kFishingPopupClose = "PlayCanvas/FishingPopup/Frame/Close";
constexpr const char* kStart = "PlayCanvas/FishingPopup/Frame/Body/Start";
constexpr int kCotton = 800201, kNylon = 800202, kSilk = 800203;
constexpr int kBasicBait = 800301, kCorn = 800302;
constexpr int kPebble = 800401;
constexpr int kFishingPopupGoldfish = 200501;

class UIFishingPopupTest : public ProducePanelTest {
protected:
    static UIFishingPopup& Popup() { return *Hub().fishingPopup.Get(); }
    static UIFishingGamePopup& Game() { return *Hub().fishingGamePopup.Get(); }
    static UIFishingScrollerController& Grid() { return *Popup().view->uiFishingScrollerController.Get(); }

    // The count of closes starts again with each opening, so a test compares it with 0 or 1
    // whatever was opened before. Without an angler the popup works on items alone, which is
    // enough for the tests of slots and lists.
    void OpenPopup(FishingStaff* staff = nullptr) {
        closes = 0;
        Popup().Open(staff, [this](const std::any&) { ++closes; });
        ASSERT_TRUE(Opened(kFishingPopupClose));
    }

    // Presses the slot of a kind (its name in the body), then taps the grid's cell of `id`.
    static ::testing::AssertionResult Choose(const char* slot, int id) {
        if (::testing::AssertionResult pressed = Click(std::string(kFishingPopupBody) + slot); !pressed)
            return pressed;
        return TapCell(id);
    }
    // Finds the item in the list as shown and presses its cell, three to a row: index 5 is "Row
    // 1/Cell 2". The list must already show the item's kind; otherwise the failure names the id.
    static ::testing::AssertionResult TapCell(int id) {
        const auto& shown = Grid().CurrentData();
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown[i].tbUnit->id == id)
                return Click(std::string(kFishingPopupGrid) + "/Row " + std::to_string(i / 3) + "/Cell " +
                             std::to_string(i % 3));
        return ::testing::AssertionFailure() << id << " is not listed";
    }
    // Keeps the order of the grid, so comparing the result with a vector checks the order as well
    // as the content.
    static std::vector<int> Listed() {
        std::vector<int> ids;
        for (const auto& entry : Grid().CurrentData())
            ids.push_back(entry.tbUnit->id);
        return ids;
    }
    // Gives nullptr both for an id that is not listed and for a listed one whose cell is not
    // found.
    static UIFishingScrollerCell* CellOf(int id) {
        const auto& shown = Grid().CurrentData();
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown[i].tbUnit->id == id)
                if (engine::GameObject* cell = FindPath(std::string(kFishingPopupGrid) + "/Row " +
                                                        std::to_string(i / 3) + "/Cell " + std::to_string(i % 3)))
                    return cell->GetComponent<UIFishingScrollerCell>();
        return nullptr;
    }
    // Looks at listed items only, so a choice of another kind does not appear: with cotton in its
    // slot and the stones on show, the answer is the pebble alone.
    static std::vector<int> Outlined() {
        std::vector<int> ids;
        for (int id : Listed())
            if (UIFishingScrollerCell* cell = CellOf(id); cell != nullptr && cell->IsOutlined())
                ids.push_back(id);
        return ids;
    }
    // Turns an empty slot into 0, so the tables of cases can write "nothing chosen" as a plain
    // number.
    static int IdOf(const ConsumablesTableUnit* row) { return row != nullptr ? row->id : 0; }
    static std::string Ui(const char* key) {
        return Vantor::Localization::LocalizationData(Vantor::Localization::LocalizationTable::UI, key)
            .GetLocalizedString();
    }

    // The first angler, hired and waiting for a player in its work time.
    FishingStaff* HireAngler() {
        // The row is changed before the staff is added and spawned, so the angler starts with the
        // zero cycle whichever grade it has. Storage knows the staff before the scene spawns it,
        // and two frames let the new object settle. The result is nullptr when the row is missing
        // or the object is not a FishingStaff, so callers check it before use.
        const auto row = Tables().Staff().GetUnit(Staff::Code::AQ_Fishing1);
        if (!row)
            return nullptr;
        for (Staff::Grade& grade : row->grades)
            grade.cycle = {0, 0};
        Storages().Staff().AddStaff(row->id, Managed::CollectHow::Test);
        Storages().Staff().UpdateStaffTimeStamp(row->id, engine::WallClock::NowUnixSeconds());
        LoadedObjectManager::Instance()->SpawnStaffMember(Staff::Code::AQ_Fishing1, 0);
        engine::Runtime::RunFrames(2);
        return dynamic_cast<FishingStaff*>(LoadedObjectManager::Instance()->GetStaff(Staff::Code::AQ_Fishing1));
    }
    // The angler's tap, without its entry's notice: an entry is dropped while the notice is shown already, so the
    // angler stays at its fishing for the popup this test opens.
    void StartFishing(FishingStaff& angler) {
        Hub().OpenNotReadyPopup(" ", "", "", nullptr);
        angler.OnClickBalloon();
        ClearStack();
    }

    // The break ended, and the angler waiting for a player again of its own accord.
    static bool BackAtWork(FishingStaff& angler) {
        // Used before each case because the one before may have left the angler on a break. The
        // state is read once more after the wait, so reaching the limit of 600 gives false and
        // fails the caller's assertion.
        angler.SetBreakTime(false);
        engine::Runtime::RunUntil([&angler] { return angler.CurrentState() == State::WaitingInWorkTime; }, 600);
        return angler.CurrentState() == State::WaitingInWorkTime;
    }

    int closes = 0;
};

// Owns two baits but only one line and one stone, so replacing an item within a kind can be tried
// on the bait slot. No fish is needed, as the start is checked but not pressed.
TEST_F(UIFishingPopupTest, TheStartNeedsABaitAndTheSlotsFollowTheTaps) {
    HoldConsumable(kCotton, 2);
    HoldConsumable(kBasicBait, 1);
    HoldConsumable(kCorn, 3);
    HoldConsumable(kPebble, 1);
    OpenPopup();
    EXPECT_EQ(TextAt(std::string(kFishingPopupBody) + "Guide"), Ui("Fishing/Prep/GuideSelect"));
    EXPECT_FALSE(Reachable(kStart)) << "nothing is chosen yet";
    const std::string empty = UIStyle::Shipped().sprites.plus;
    for (const auto& icon : {Popup().baitBtnIcon, Popup().lineBtnIcon, Popup().stoneBtnIcon})
        EXPECT_EQ(icon->sprite(), empty);

    struct Step {
        const char* slot; // pressed first, or none to tap in the list as it is
        int tapped;
        int bait, line, stone;
        std::vector<int> outlined;
        bool startable;
    };
    // A tap fills the slot, a tap on another item of the kind replaces it, and a second tap on the
    // same item empties it: corn takes the place of the basic bait, then leaves with its own
    // second tap. The start follows the bait alone; it shuts in the fifth step although line and
    // stone are still filled.
    const std::vector<Step> steps = {
        {"Line", kCotton, 0, kCotton, 0, {kCotton}, false},
        {"Stone", kPebble, 0, kCotton, kPebble, {kPebble}, false},
        {"Bait", kBasicBait, kBasicBait, kCotton, kPebble, {kBasicBait}, true},
        {nullptr, kCorn, kCorn, kCotton, kPebble, {kCorn}, true},
        {nullptr, kCorn, 0, kCotton, kPebble, {}, false},
        {"Line", kCotton, 0, 0, kPebble, {}, false},
        {"Bait", kBasicBait, kBasicBait, 0, kPebble, {kBasicBait}, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.slot != nullptr ? step.slot : "list") + " " + std::to_string(step.tapped));
        ASSERT_TRUE(step.slot != nullptr ? Choose(step.slot, step.tapped) : TapCell(step.tapped));
        EXPECT_EQ(IdOf(Popup().BaitItem()), step.bait);
        EXPECT_EQ(IdOf(Popup().LineItem()), step.line);
        EXPECT_EQ(IdOf(Popup().StoneItem()), step.stone);
        EXPECT_EQ(Outlined(), step.outlined) << "only what fills a slot is outlined";
        // Reachable gives an AssertionResult, which converts to bool only on request, so the cast
        // is needed to compare it.
        EXPECT_EQ(static_cast<bool>(Reachable(kStart)), step.startable);
        EXPECT_EQ(Popup().baitBtnIcon->sprite(),
                  step.bait != 0 ? Tables().Consumables().GetUnit(step.bait)->icon : empty);
        EXPECT_EQ(Popup().lineBtnIcon->sprite(),
                  step.line != 0 ? Tables().Consumables().GetUnit(step.line)->icon : empty);
    }

    // A new opening empties the slots; the list keeps its kind until a slot is pressed.
    ASSERT_TRUE(Click(kFishingPopupClose));
    RunTransition();
    EXPECT_EQ(closes, 1);
    OpenPopup();
    EXPECT_EQ(Popup().BaitItem(), nullptr);
    EXPECT_EQ(Popup().StoneItem(), nullptr);
    EXPECT_EQ(Popup().stoneBtnIcon->sprite(), empty);
    // Bait was the last slot pressed before the close, so the baits are listed although their slot
    // is now empty.
    EXPECT_EQ(Listed(), (std::vector<int>{kBasicBait, kCorn}));
    EXPECT_TRUE(Outlined().empty());
    EXPECT_FALSE(Reachable(kStart));
}

TEST_F(UIFishingPopupTest, OnlyOwnedItemsAreListedWithWhatIsOwned) {
    struct Case {
        const char* slot;
        std::map<int, std::int64_t> owned;
        std::vector<int> listed;
        std::vector<std::string> amounts;
    };
    // An amount of 0 stands for an item that storage was told about but that is used up; it must
    // stay out of the list. Holdings of earlier cases remain, so the bait case also shows that the
    // lines still owned do not mix in.
    const std::vector<Case> cases = {
        {"Line", {{kCotton, 0}, {kNylon, 1}, {kSilk, 12}}, {kNylon, kSilk}, {"1", "12"}},
        {"Bait", {{kBasicBait, 1}, {kCorn, 0}}, {kBasicBait}, {"1"}},
        {"Stone", {{kPebble, 0}}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        for (const auto& [id, amount] : c.owned)
            HoldConsumable(id, amount);
        OpenPopup();
        ASSERT_TRUE(Click(std::string(kFishingPopupBody) + c.slot));
        EXPECT_EQ(Listed(), c.listed);
        for (std::size_t i = 0; i < c.listed.size(); ++i) {
            UIFishingScrollerCell* cell = CellOf(c.listed[i]);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->_amount->text(), c.amounts[i]);
            EXPECT_EQ(cell->_name->text(), Tables().Consumables().GetUnit(c.listed[i])->localName.GetLocalizedString());
        }
        engine::Text* guide = Popup().guideEmptyText.Get();
        // The hint and the cells exclude each other: the hint shows for the stones, where nothing
        // is owned, and hides in the other two cases.
        EXPECT_EQ(guide->gameObject().activeSelf(), c.listed.empty());
        if (c.listed.empty()) {
            EXPECT_EQ(guide->text(), Ui("Fishing/Prep/GuideEmpty"));
        }
        ASSERT_TRUE(Click(kFishingPopupClose));
        RunTransition();
    }
}

TEST_F(UIFishingPopupTest, WithNothingToCatchTheStartOnlyExplains) {
    // Both are conditions of the test and not its subject. With a fish to catch, the start would
    // open the game and take a bait, and the checks below would fail for another reason.
    ASSERT_NE(FishingManager::Instance(), nullptr);
    ASSERT_EQ(FishingManager::Instance()->GetCatchableFishAmount(), 0) << "the start has no aquarium fish yet";
    HoldConsumable(kBasicBait, 2);
    OpenPopup();
    ASSERT_TRUE(Choose("Bait", kBasicBait));
    ASSERT_TRUE(Click(kStart));
    ASSERT_TRUE(Opened("PlayCanvas/Notification/Box/OK"));
    EXPECT_EQ(TextAt("PlayCanvas/Notification/Box/Notification"), Ui("Fishing/Prep/CantPlay"));
    EXPECT_FALSE(Game().gameObject().activeSelf());
    EXPECT_EQ(Storages().Consumables().GetAmount(kBasicBait), 2);
    ASSERT_TRUE(Click("PlayCanvas/Notification/Box/OK"));
    RunTransition();
    EXPECT_TRUE(Reachable(kStart)) << "the popup stays with its choice";
    EXPECT_EQ(closes, 0);
}

TEST_F(UIFishingPopupTest, TheStartHandsTheChosenItemsInFixedPlacesAndTheGameTakesOneOfEach) {
    // One goldfish is enough to make the start possible, and as the only fish it also fixes the
    // catch: each of the three results can be nothing else.
    HoldProduct(kFishingPopupGoldfish, 1);
    ASSERT_GT(FishingManager::Instance()->GetCatchableFishAmount(), 0);
    struct Case {
        int line, stone;
    };
    for (const Case& c : {Case{0, 0}, Case{kCotton, 0}, Case{0, kPebble}, Case{kCotton, kPebble}}) {
        SCOPED_TRACE(std::to_string(c.line) + " " + std::to_string(c.stone));
        HoldConsumable(kBasicBait, 3);
        HoldConsumable(kCotton, 2);
        HoldConsumable(kPebble, 2);
        OpenPopup();
        // Stone, line and bait are chosen in the reverse of the order in which they are handed
        // over. A list built in the order of the taps would therefore fail the checks on places
        // below.
        if (c.stone != 0) {
            ASSERT_TRUE(Choose("Stone", c.stone));
        }
        if (c.line != 0) {
            ASSERT_TRUE(Choose("Line", c.line));
        }
        ASSERT_TRUE(Choose("Bait", kBasicBait));
        ASSERT_TRUE(Click(kStart));
        ASSERT_TRUE(Opened("PlayCanvas/FishingGamePopup/Frame/Body/Touch"));
        EXPECT_FALSE(Popup().gameObject().activeSelf());
        EXPECT_EQ(closes, 1);
        EXPECT_TRUE(Popup().IsPlaying());

        // The places are bait, line, stone. An item not chosen keeps its place as a null entry, so
        // the size is 3 in each case and the game can tell a missing line from a missing stone.
        const auto& used = Game().Parameters().usedItems;
        ASSERT_EQ(used.size(), 3u);
        EXPECT_EQ(IdOf(used[0]), kBasicBait);
        EXPECT_EQ(IdOf(used[1]), c.line);
        EXPECT_EQ(IdOf(used[2]), c.stone);
        const auto& fish = Game().Parameters().resultItems;
        EXPECT_EQ(fish, (std::vector<int>{kFishingPopupGoldfish, kFishingPopupGoldfish, kFishingPopupGoldfish}));
        // The extra frames give a second taking time to show. The bait has to stay at 2 of 3, and
        // a line or stone goes from 2 to 1 only if it was chosen.
        engine::Runtime::RunFrames(30);
        EXPECT_EQ(Storages().Consumables().GetAmount(kBasicBait), 2) << "one bait, taken once";
        EXPECT_EQ(Storages().Consumables().GetAmount(kCotton), c.line != 0 ? 1 : 2);
        EXPECT_EQ(Storages().Consumables().GetAmount(kPebble), c.stone != 0 ? 1 : 2);
        EXPECT_EQ(Listed(), (std::vector<int>{kBasicBait})) << "the list shows the baits next time";

        // The slider is stopped before the close so that the round does not run on. The references
        // to the game's parameters above are not used after this point.
        Game().StopUpdateSlider();
        Game().Close();
        ClearStack();
    }
}

TEST_F(UIFishingPopupTest, ClosingWithoutAGameHandsTheAnglerBackAndAStartLeavesItFishing) {
    FishingStaff* angler = HireAngler();
    ASSERT_NE(angler, nullptr);
    ASSERT_EQ(angler->CurrentState(), State::WaitingInWorkTime);
    struct Case {
        bool onBreak;
        State after;
    };
    // What the angler does after the close depends on whether its break has begun: at work it
    // waits for the next player, on a break it goes idle.
    for (const Case& c : {Case{false, State::WaitingInWorkTime}, Case{true, State::Idle}}) {
        SCOPED_TRACE(c.onBreak ? "on break" : "at work");
        ASSERT_TRUE(BackAtWork(*angler));
        StartFishing(*angler);
        ASSERT_EQ(angler->CurrentState(), State::Work);
        OpenPopup(angler);
        EXPECT_EQ(Popup().renderCamera->Position(), angler->FocusCameraSettings().position);
        EXPECT_FLOAT_EQ(Popup().renderCamera->orthographicSize(), angler->FocusCameraSettings().depth);
        EXPECT_TRUE(Popup().renderCamera->gameObject().activeSelf());
        // The break is set while the popup is open, so the close has to look at the angler as it
        // is then and not as it was at the opening.
        angler->SetBreakTime(c.onBreak);
        ASSERT_TRUE(Click(kFishingPopupClose));
        // Read before the transition runs: the angler is handed back by the close itself, while
        // the camera goes off only once the popup is gone.
        EXPECT_EQ(angler->CurrentState(), c.after);
        RunTransition();
        EXPECT_FALSE(Popup().renderCamera->gameObject().activeSelf()) << "the picture camera rests with the popup";
    }

    ASSERT_TRUE(BackAtWork(*angler));
    HoldProduct(kFishingPopupGoldfish, 1);
    HoldConsumable(kBasicBait, 1);
    // From here the state is checked after each step, so a failure shows which of opening,
    // choosing and starting let the angler go. The goldfish and the bait are needed for the start
    // to reach the game at all.
    StartFishing(*angler);
    ASSERT_EQ(angler->CurrentState(), State::Work);
    OpenPopup(angler);
    ASSERT_EQ(angler->CurrentState(), State::Work);
    ASSERT_TRUE(Choose("Bait", kBasicBait));
    ASSERT_EQ(angler->CurrentState(), State::Work);
    ASSERT_TRUE(Click(kStart));
    EXPECT_EQ(angler->CurrentState(), State::Work);
    ASSERT_TRUE(Opened("PlayCanvas/FishingGamePopup/Frame/Body/Touch"));
    EXPECT_EQ(angler->CurrentState(), State::Work) << "the game keeps the angler fishing";
    Game().StopUpdateSlider();
    Game().Close();
    EXPECT_EQ(angler->CurrentState(), State::WaitingInWorkTime) << "the game hands it back when it ends";
}

// Both fishing panels show the angler in their render view: opening points the view's camera at the angler's focus
// and sizes it, the camera shows while the panel does, and its part of the screen follows the view's widget.
TEST_F(UIFishingPopupTest, TheFishingPanelsShowTheAnglerThroughTheirRenderView) {
    FishingStaff* angler = HireAngler();
    ASSERT_NE(angler, nullptr);
    const Vantor::CameraUtility::CameraSettings focus = angler->FocusCameraSettings();
    // A camera that was never pointed must not pass by chance, so the focus has to differ from the
    // place and size it could have at the outset.
    ASSERT_NE(focus.position.x, 0.0f) << "the angler stands away from where a new camera starts";
    ASSERT_GT(focus.depth, 0.0f);
    struct Case {
        const char* name;
        const char* view;
        std::function<void()> open;
        std::function<engine::Camera*()> renderCamera;
        std::function<void()> close;
    };
    const std::vector<Case> cases = {
        {"preparation", "PlayCanvas/FishingPopup/Frame/Body/View/Render", [&] { Popup().Open(angler, nullptr); },
         [] { return Popup().renderCamera.Get(); }, [] { Popup().Close(); }},
        {"game", "PlayCanvas/FishingGamePopup/Frame/Body/View/Render",
         [&] {
             // Opened without the preparation: the three null entries are the empty places for
             // bait, line and stone, and no item has to be owned.
             Hub().OpenMiniGamePopup(angler, {{nullptr, nullptr, nullptr}, {kFishingPopupGoldfish}}, nullptr);
         },
         [] { return Game().renderCamera.Get(); },
         [] {
             Game().StopUpdateSlider();
             Game().Close();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(BackAtWork(*angler));
        StartFishing(*angler);
        // Found while the panel is still hidden, so the camera can be checked as resting before
        // the opening and again after the close.
        engine::GameObject* object = FindPath(c.view);
        ASSERT_NE(object, nullptr);
        engine::RenderView* view = object->GetComponent<engine::RenderView>();
        ASSERT_NE(view, nullptr);
        engine::Camera* camera = c.renderCamera();
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(view->camera(), camera) << "the panel points the camera its view draws";
        EXPECT_FALSE(camera->gameObject().activeInHierarchy()) << "nothing is drawn for a hidden panel";

        c.open();
        RunTransition();
        EXPECT_EQ(camera->Position(), focus.position);
        EXPECT_FLOAT_EQ(camera->orthographicSize(), focus.depth);
        EXPECT_TRUE(camera->isActiveAndEnabled());
        // A second active camera must not become the main one, or code that asks for the main
        // camera would get the angler's picture.
        EXPECT_NE(engine::Camera::Main(), camera);

        // The camera's part of the screen is the view's rectangle, also after the view moves in its panel.
        const auto fractionOf = [](engine::Rect pixels) {
            // Turns pixels into parts of the screen, the unit of the camera's rectangle: on a
            // screen 1000 wide, a view at x = 250 with a width of 500 gives 0.25 and 0.5.
            const float w = static_cast<float>(engine::Screen::width());
            const float h = static_cast<float>(engine::Screen::height());
            return engine::Rect{pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h};
        };
        engine::RectTransform* card = engine::RectTransform::Of(*object->Parent());
        const engine::Vector2 placed = card->anchoredPosition();
        // Both offsets start from the place saved before the loop, so they do not add up. The
        // first, zero, checks the layout as it is; the second fails if the rectangle is set only
        // at the opening.
        for (const engine::Vector2 offset : {engine::Vector2{}, engine::Vector2{-120.0f, -300.0f}}) {
            SCOPED_TRACE(offset.x);
            card->SetAnchoredPosition(placed + offset);
            // One frame lets the camera take over the view's new place before the two are
            // compared.
            engine::Runtime::RunFrames(1);
            const engine::Rect expected = fractionOf(view->ScreenRect());
            ASSERT_GT(expected.width, 0.0f);
            EXPECT_NEAR(camera->rect().x, expected.x, 1e-4f);
            EXPECT_NEAR(camera->rect().y, expected.y, 1e-4f);
            EXPECT_NEAR(camera->rect().width, expected.width, 1e-4f);
            EXPECT_NEAR(camera->rect().height, expected.height, 1e-4f);
        }
        card->SetAnchoredPosition(placed);

        c.close();
        RunTransition();
        EXPECT_FALSE(camera->gameObject().activeInHierarchy()) << "the camera rests with its panel";
        EXPECT_EQ(camera->Position(), focus.position) << "it keeps its settings for the next look";
        ClearStack();
    }
}

} // namespace
