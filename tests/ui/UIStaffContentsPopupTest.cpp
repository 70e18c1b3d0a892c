/*
 * Tests the popup listing one staff member's dresses and stories, with Lily as the member. The
 * first fixture hires her directly in storage and the world, opens the popup through the hub or
 * the staff panel, and clicks cells by scene path. A tap is then followed through the stored
 * dress, the marks on the cells, the preview, the sprite library in the world and the unseen
 * badges. The second fixture writes a save to disk, plays on it and reaches the same popup by
 * clicks from the main panel, so the loading and the menus on the way are covered too.
 */
#include "ui/ManagementPanelTestFixture.h"
#include "ui/SaveWriter.h"

#include "game/objects/SpriteComponentSet.h"
#include "game/objects/staff/StaffObject.h"
#include "game/scenes/InGameNotificationManager.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/tables/StaffDressTable.h"
#include "game/ui/staff/UIStaffContentsPopup.h"
#include "game/ui/staff/UIStaffDressScrollerCell.h"
#include "game/ui/staff/UIStaffPanel.h"
#include "game/ui/staff/UIStaffStoryScrollerCell.h"

#include "engine/sprite/SpriteLibrary.h"
#include "engine/sprite/SpriteLibraryAsset.h"

#include <unistd.h>

#include <any>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Lily goes by two keys: this table id in storage, hub and badge calls, and the Staff::Code below
// for her dress and story lists and her object in the world.
constexpr int kStaffContentsPopupLily = 401006;
constexpr Staff::Code kLilyCode = Staff::Code::FW_Workbench1;
constexpr const char* kStaffContentsPopupPopup = "PlayCanvas/StaffContentsPopup";
using Type = UIStaffContentsPopup::contentsType;

class UIStaffContentsPopupTest : public ManagementPanelTest {
protected:
    static UIStaffContentsPopup& Popup() { return *Hub().staffContents.Get(); }

    // Lily hired and standing in the world, as the staff panel leaves her.
    void HireLily() {
        // The workshop is opened before she is collected and spawned. Collecting only records her
        // as owned; the spawn is what gives LilysLook an object to read.
        Storages().World().OpenArea(Managed::AreaCode::FlowerWorkshop);
        Data().CollectManagedItem(Managed::Code::Staff, kStaffContentsPopupLily, 1, Managed::CollectHow::None);
        LoadedObjectManager::Instance()->SpawnStaffMember(kLilyCode, 0);
        RunTransition();
    }

    // The ids come in table order. Tests use a position in this list as the cell index as well, so
    // the popup has to list owned dresses in the same order.
    std::vector<int> LilysDresses() const {
        std::vector<int> ids;
        for (const auto& row : Tables().StaffDress().GetList(kLilyCode))
            ids.push_back(row->id);
        return ids;
    }

    // A failed ASSERT here ends only this helper, not the test that called it.
    void OpenPopup(Type type) {
        Hub().OpenStaffContents(kStaffContentsPopupLily, type, nullptr);
        ASSERT_TRUE(RunUntilReachable(std::string(kStaffContentsPopupPopup) + "/Frame/Close"));
        RunTransition();
    }

    // Cells lie three to a row: index 4 is Row 1, Cell 1, since 4 / 3 = 1 and 4 % 3 = 1.
    static std::string DressCellPath(int index) {
        return std::string(kStaffContentsPopupPopup) + "/Frame/Body/Lists/Dresses/Scroller/Content/Row " +
               std::to_string(index / 3) + "/Cell " + std::to_string(index % 3);
    }
    static std::string StoryCellPath(int index) {
        return std::string(kStaffContentsPopupPopup) + "/Frame/Body/Lists/Stories/Scroller/Content/Row " +
               std::to_string(index / 3) + "/Cell " + std::to_string(index % 3);
    }
    // Null means that either the object or the component is missing.
    template <class Cell> static Cell* CellAt(const std::string& path) {
        engine::GameObject* object = FindPath(path);
        return object != nullptr ? object->GetComponent<Cell>() : nullptr;
    }

    // The sprite the world draws Lily with, once her library has loaded.
    static std::string LilysLook() {
        // The library is loaded over some frames after a change of dress, so reading at once could
        // still give the old one.
        engine::Runtime::RunFrames(10);
        auto* lily = dynamic_cast<StaffObject*>(LoadedObjectManager::Instance()->GetStaff(kLilyCode));
        if (lily == nullptr || lily->MainSpriteSet() == nullptr || lily->MainSpriteSet()->Library() == nullptr)
            return "<no Lily>";
        const auto& asset = lily->MainSpriteSet()->Library()->spriteLibraryAsset();
        return asset != nullptr ? asset->name : "<no library>";
    }
};

// The refusal must still call back and must leave the stack empty, so an opener is not left
// waiting.
TEST_F(UIStaffContentsPopupTest, AMemberNotHiredGetsNoPopupAndTheCallerHearsAtOnce) {
    int heard = 0;
    Hub().OpenStaffContents(kStaffContentsPopupLily, Type::Dress, [&heard](const std::any&) { ++heard; });
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Hub().NumberOpenPanels(), 0);
    EXPECT_FALSE(Popup().gameObject().activeSelf());
    EXPECT_TRUE(Logged("PlayUIManager::OpenStaffContents: Closed. stackCount=0"));
}

// One popup serves both lists: the type decides the title and which of the two scrollers is
// active, and the other must be off. Running Story after Dress also shows that the second opening
// undoes the first.
TEST_F(UIStaffContentsPopupTest, TheStaffPanelsButtonsOpenThePopupOnItsDressesOrItsStories) {
    HireLily();
    struct Case {
        const char* button;
        Type type;
        bool dresses;
    };
    for (const Case& c : std::vector<Case>{{"Dress", Type::Dress, true}, {"Story", Type::Story, false}}) {
        SCOPED_TRACE(c.button);
        Hub().OpenStaff(kStaffContentsPopupLily, nullptr);
        RunTransition();
        ASSERT_TRUE(Click(std::string("PlayCanvas/StaffPanel/Frame/Body/") + c.button));
        RunTransition();
        EXPECT_EQ(TopName(), "StaffContentsPopup");
        EXPECT_EQ(Popup().titleText->text(),
                  (c.dresses ? Popup().localDress : Popup().localStory).GetLocalizedString());
        EXPECT_EQ(Popup().dressScroller->gameObject().activeSelf(), c.dresses);
        EXPECT_EQ(Popup().storyScroller->gameObject().activeSelf(), !c.dresses);
        // Closes the popup together with the staff panel beneath it, so the next case starts from
        // an empty stack.
        ClearStack();
    }
}

// Only owned dresses are listed, so a newly hired Lily has an empty list with a guide text in its
// place.
TEST_F(UIStaffContentsPopupTest, WithNoOwnedDressTheListIsEmptyAndSaysSo) {
    HireLily();
    OpenPopup(Type::Dress);
    const auto& controller = *Popup().dressScroller->uiStaffContentsScrollerController.Get();
    EXPECT_TRUE(controller.CurrentStaffData().empty());
    EXPECT_EQ(controller.guideText->text(), controller.dontHaveDresstext.GetLocalizedString());
    // The preview shows Lily herself.
    const StaffTableUnit& lily = *Tables().Staff().GetUnit(kStaffContentsPopupLily);
    EXPECT_EQ(Popup().previewImage->sprite(), lily.icon);
    EXPECT_EQ(Popup().nameText->text(), lily.localName.GetLocalizedString());
}

TEST_F(UIStaffContentsPopupTest, WearingADressChangesTheStoreThePreviewAndTheWorldAndTappingItAgainTakesItOff) {
    HireLily();
    const std::vector<int> dresses = LilysDresses();
    ASSERT_GE(dresses.size(), 2u);
    for (int id : dresses)
        Storages().Staff().AddDress(id, Managed::CollectHow::None);
    // Taken before any dress is worn, as the look to compare with after each step.
    const std::string ownLook = LilysLook();
    OpenPopup(Type::Dress);
    ASSERT_EQ(Popup().dressScroller->uiStaffContentsScrollerController->CurrentStaffData().size(), dresses.size());
    EXPECT_TRUE(Popup().dressScroller->uiStaffContentsScrollerController->guideText->text().empty());

    // Collects the index of every cell whose mark is on, so a mark left behind on the previous
    // dress is caught along with a missing one.
    const auto inUse = [&] {
        std::vector<int> marked;
        for (std::size_t i = 0; i < dresses.size(); ++i)
            if (CellAt<UIStaffDressScrollerCell>(DressCellPath(static_cast<int>(i)))->useMark->enabled())
                marked.push_back(static_cast<int>(i));
        return marked;
    };
    EXPECT_TRUE(inUse().empty());

    struct Step {
        int tap;
        int worn; // the dress index worn afterwards, -1 for none
    };
    // Tapping 0 wears dress 0, tapping 1 swaps it for dress 1 without taking the first off by
    // hand, and tapping 1 again leaves none.
    for (const Step& step : std::vector<Step>{{0, 0}, {1, 1}, {1, -1}}) {
        SCOPED_TRACE(step.tap);
        ASSERT_TRUE(Click(DressCellPath(step.tap) + "/Card"));
        // A stored dressID of 0 stands for no dress.
        const int wornID = step.worn >= 0 ? dresses[step.worn] : 0;
        EXPECT_EQ(Storages().Staff().GetStaff(kStaffContentsPopupLily)->dressID, wornID);
        EXPECT_EQ(inUse(), step.worn >= 0 ? std::vector<int>{step.worn} : std::vector<int>{});
        // With a dress on, the preview takes icon and name from the dress row, otherwise from
        // Lily's own row. The cast gives both branches of the conditional one common pointer type.
        const ManagedTableUnit* previewed =
            wornID > 0 ? static_cast<const ManagedTableUnit*>(Tables().StaffDress().GetUnit(wornID).get())
                       : Tables().Staff().GetUnit(kStaffContentsPopupLily).get();
        EXPECT_EQ(Popup().previewImage->sprite(), previewed->icon);
        EXPECT_EQ(Popup().nameText->text(), previewed->localName.GetLocalizedString());
        if (step.worn >= 0) {
            EXPECT_NE(LilysLook(), ownLook);
            UIStaffDressScrollerCell& cell = *CellAt<UIStaffDressScrollerCell>(DressCellPath(step.worn));
            EXPECT_EQ(cell.useText->text(), cell.equipText.GetLocalizedString());
        } else {
            EXPECT_EQ(LilysLook(), ownLook);
        }
    }
}

TEST_F(UIStaffContentsPopupTest, AnUnseenDressLosesItsBadgeWhenTapped) {
    HireLily();
    // The first dress in the table is also the only one owned, so it sits in cell 0.
    const int dress = LilysDresses().front();
    // Collecting the dress marks it unseen.
    Storages().Staff().AddDress(dress, Managed::CollectHow::None);
    InGameNotificationManager& marks = *InGameNotificationManager::Instance();
    ASSERT_TRUE(marks.IsStaffDressExists(kStaffContentsPopupLily, dress));
    OpenPopup(Type::Dress);
    UIStaffDressScrollerCell& cell = *CellAt<UIStaffDressScrollerCell>(DressCellPath(0));
    // The badge is checked in two places, on the cell and in the manager, and the tap has to clear
    // both.
    EXPECT_TRUE(cell.goNotificationMark->activeSelf());
    ASSERT_TRUE(Click(DressCellPath(0) + "/Card"));
    EXPECT_FALSE(marks.IsStaffDressExists(kStaffContentsPopupLily, dress));
    EXPECT_FALSE(cell.goNotificationMark->activeSelf());
}

// Unlike dresses, stories are listed whether owned or not: the list is as long as the table's, and
// a story not owned is shown locked.
TEST_F(UIStaffContentsPopupTest, AStoryNotOwnedIsLockedAndAnOwnedOneOpensTheStoryPopup) {
    HireLily();
    const auto stories = Tables().StaffStory().GetList(kLilyCode);
    ASSERT_FALSE(stories.empty());
    const int story = stories.front()->id;
    InGameNotificationManager& marks = *InGameNotificationManager::Instance();
    // The mark is set by hand because this story has not been collected; it shows that a locked
    // cell still draws its badge.
    marks.AddStaffContents(kStaffContentsPopupLily, story, 0);
    OpenPopup(Type::Story);
    ASSERT_EQ(Popup().storyScroller->uiStaffStoryScrollerController->CurrentStaffData().size(), stories.size());
    // This reference is used again after the popup has been closed and reopened, so the test
    // relies on the same cell object showing the first story both times.
    UIStaffStoryScrollerCell& cell = *CellAt<UIStaffStoryScrollerCell>(StoryCellPath(0));
    EXPECT_TRUE(cell.LockImage->activeSelf());
    EXPECT_FALSE(cell.btn->IsInteractable());
    // A locked story keeps its badge and cannot be tapped.
    EXPECT_TRUE(cell.goNotificationMark->activeSelf());
    EXPECT_FALSE(Click(StoryCellPath(0) + "/Card"));
    ClearStack();

    // Collecting the story marks it unseen again.
    marks.RemoveStaffContents(kStaffContentsPopupLily, story, 0);
    Storages().Staff().AddStory(story, Managed::CollectHow::None);
    ASSERT_TRUE(marks.IsStaffStoryExists(kStaffContentsPopupLily, story));
    OpenPopup(Type::Story);
    EXPECT_FALSE(cell.LockImage->activeSelf());
    EXPECT_TRUE(cell.btn->IsInteractable());
    ASSERT_TRUE(Click(StoryCellPath(0) + "/Card"));
    EXPECT_EQ(Hub().NumberOpenPanels(), 2) << "the story popup over the contents";
    EXPECT_FALSE(marks.IsStaffStoryExists(kStaffContentsPopupLily, story));
    EXPECT_FALSE(cell.goNotificationMark->activeSelf());
}

// Guards against listeners piling up: if every showing added one and hiding did not remove it, a
// single tap would redraw a cell several times.
TEST_F(UIStaffContentsPopupTest, AfterShowingHidingAndShowingAgainEachDressCellRedrawsOncePerChange) {
    HireLily();
    const std::vector<int> dresses = LilysDresses();
    for (int id : dresses)
        Storages().Staff().AddDress(id, Managed::CollectHow::None);
    for (int opening = 0; opening < 5; ++opening) {
        OpenPopup(Type::Dress);
        ClearStack();
    }
    OpenPopup(Type::Dress);
    std::vector<UIStaffDressScrollerCell*> cells;
    std::vector<int> before;
    for (std::size_t i = 0; i < dresses.size(); ++i) {
        cells.push_back(CellAt<UIStaffDressScrollerCell>(DressCellPath(static_cast<int>(i))));
        // Opening draws the cells too, so the counts are taken after it and only the tap is
        // measured.
        before.push_back(cells.back()->RedrawCount());
    }
    ASSERT_TRUE(Click(DressCellPath(0) + "/Card"));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        // Cells that were not tapped redraw as well. A difference of 0 would mean a missed change,
        // more than 1 a listener left from an earlier opening.
        EXPECT_EQ(cells[i]->RedrawCount(), before[i] + 1);
    }
}

} // namespace

namespace {

// A save on disk with Lily hired in the open workshop and one of her dresses owned, as the hub's save writer makes it.
class StaffContentsOnASaveTest : public PlayUITest {
protected:
    // The preferences file is closed before its directory is deleted, and the store goes back to
    // memory so that later tests do not write to disk.
    void TearDown() override {
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::UseMemory();
        std::filesystem::remove_all(_dataDir);
        PlayUITest::TearDown();
    }

    // Writes the save and plays on it as `petaltown --data-dir` would, the start's notices and dialogues closed.
    void PlayOn(const SaveWriter& save) {
        // The process id keeps test processes running side by side out of each other's directory;
        // a leftover with the same name is removed before writing.
        _dataDir =
            std::filesystem::path(::testing::TempDir()) / ("petaltown-staff-contents-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_dataDir);
        ASSERT_TRUE(save.WriteTo(_dataDir));
        // The store has to be open on the written file before the scene loads, because the game
        // starts from what it finds there.
        const engine::PrefsOpenReport report =
            engine::PlayerPrefs::Open((_dataDir / engine::PlayerPrefs::DefaultFileName).string());
        ASSERT_TRUE(report.ok) << report.error;
        LoadWithHub();
        ASSERT_TRUE(RunUntilPlaying());
        // The scene fades in for a second; then the notices go, and a dialogue is read to its end by clicks.
        engine::Runtime::RunFor(engine::Runtime::Seconds(1.5));
        for (int round = 0; round < 20; ++round) {
            RunTransition();
            // An open dialogue does not have to count as a panel, so both must be gone before the
            // loop ends. A dialogue whose window cannot be reached yet is left for a later round,
            // after CloseAll has cleared what may cover it.
            const bool reading = DialogueManager::Instance()->IsOnDialogue();
            if (Hub().NumberOpenPanels() == 0 && !reading)
                break;
            if (reading && Reachable("PlayCanvas/DialogueOverlay/Window"))
                ASSERT_TRUE(FinishDialogue());
            else
                Hub().CloseAll();
        }
        ASSERT_EQ(Hub().NumberOpenPanels(), 0);
    }

private:
    std::filesystem::path _dataDir;
};

TEST_F(StaffContentsOnASaveTest, FromTheMainPanelTheMouseReachesAHiredMembersDressesOnAWrittenSave) {
    // The test loads a table of its own because the save needs a dress id before the game, with
    // its tables, has been started.
    StaffDressTable dressTable;
    ASSERT_TRUE(dressTable.LoadTable());
    const auto dresses = dressTable.GetList(kLilyCode);
    ASSERT_FALSE(dresses.empty());
    SaveWriter save;
    // As far as the first minutes take a player: the workshop open and past the 30 experience Lily asks for.
    save.records.user.exp = 40;
    save.records.world.openedAreas.emplace_back(Managed::AreaCode::FlowerWorkshop);
    save.records.staff.members.emplace_back(kStaffContentsPopupLily, 0, 0);
    // The dress is owned but not worn, so the click at the end has something to change.
    save.records.staff.dressIDs.push_back(dresses.front()->id);
    // A fatal failure inside PlayOn only returns from PlayOn; this wrapper stops the test as well.
    ASSERT_NO_FATAL_FAILURE(PlayOn(save));

    // Each click on the way waits until its target can be reached, since a panel still moving in
    // may not take it.
    ASSERT_TRUE(RunUntilReachable("PlayCanvas/MainPanel/ItemMenu/Button"));
    ASSERT_TRUE(Click("PlayCanvas/MainPanel/ItemMenu/Button"));
    RunTransition();
    ASSERT_TRUE(Click("PlayCanvas/MainPanel/ItemMenu/Content/Staff"));
    const std::string lilyCell = "PlayCanvas/ItemPanel/Frame/Body/Views/StaffView/Scroller/Content/Row 1/Cell 1/Card";
    ASSERT_TRUE(RunUntilReachable(lilyCell));
    RunTransition();
    ASSERT_TRUE(Click(lilyCell));
    ASSERT_TRUE(RunUntilReachable("PlayCanvas/StaffPanel/Frame/Body/Dress"));
    RunTransition();
    // Confirms that the clicked cell led to the staff panel, and that it is on top, before its
    // Dress button is used.
    ASSERT_EQ(Hub().Opened().back().Get(), Hub().staff.Get());
    ASSERT_TRUE(Click("PlayCanvas/StaffPanel/Frame/Body/Dress"));
    ASSERT_TRUE(RunUntilReachable(std::string(kStaffContentsPopupPopup) + "/Frame/Close"));
    RunTransition();

    UIStaffContentsPopup& popup = *Hub().staffContents.Get();
    ASSERT_EQ(Hub().Opened().back().Get(), &popup);
    EXPECT_EQ(popup.titleText->text(), popup.localDress.GetLocalizedString());
    const auto& shown = popup.dressScroller->uiStaffContentsScrollerController->CurrentStaffData();
    ASSERT_EQ(shown.size(), 1u) << "the owned dress, and only it";
    EXPECT_EQ(shown.front().tbUnit->id, dresses.front()->id);
    // The owned dress's cell takes a click: Lily wears it.
    const std::string cell =
        std::string(kStaffContentsPopupPopup) + "/Frame/Body/Lists/Dresses/Scroller/Content/Row 0/Cell 0/Card";
    ASSERT_TRUE(RunUntilReachable(cell, 10));
    ASSERT_TRUE(Click(cell));
    // Read from storage rather than from the popup, so the click is shown to have reached the
    // player's data.
    EXPECT_EQ(Data().Storages()->Staff().GetStaff(kStaffContentsPopupLily)->dressID, dresses.front()->id);
}

} // namespace
