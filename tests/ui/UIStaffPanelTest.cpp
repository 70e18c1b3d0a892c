/*
 * Drives the staff tab of the item panel and the staff purchase panel the way a player would, then
 * checks the widgets against the tables, storages and log. A test typically prepares experience,
 * coins or a hire, opens a panel through the hub, lets the transition run, finds cells and buttons
 * by hierarchy path and clicks them. The hub keeps one staff panel that is reused, so tests that
 * go through several cases clear the panel stack between them. Hires and upgrades also outlast a
 * case, which is why case lists run from not hired upwards. Two short suites at the end cover ids
 * without a table row and button labels after a change of language.
 */
#include "ui/ManagementPanelTestFixture.h"

#include "game/scenes/DialogueManager.h"
#include "game/scenes/InGameNotificationManager.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/scenes/world/WorldManager.h"
#include "game/scenes/world/area/Area.h"
#include "game/tables/SpriteTag.h"
#include "game/tables/shared/UIItemPanelTypes.h"
#include "game/ui/UIManagedItem.h"
#include "game/ui/UIPriceButton.h"
#include "game/ui/item/UIItemPanel.h"
#include "game/ui/product/UIAreaProductPanel.h"
#include "game/ui/staff/UIItemStaffView.h"
#include "game/ui/staff/UIStaffPanel.h"
#include "game/ui/staff/UIStaffScrollerCell.h"

#include "engine/localization/Localization.h"
#include "engine/ui/RectTransform.h"

#include <any>
#include <string>
#include <vector>

namespace {

// Tests reach this member's cell by table position 5, so the id and that index must stay in step;
// the badge test asserts that they match.
constexpr int kLilyRow = 401006;
// This id must stay the first row of the staff table, because the tests read its cell at index 0.
constexpr int kCleaner = 401001;
// These paths are looked up by object name, so renaming an object in the panel hierarchy makes the
// lookups and clicks below fail.
constexpr const char* kStaffPanelView = "PlayCanvas/ItemPanel/Frame/Body/Views/StaffView";
constexpr const char* kStaffPanelPath = "PlayCanvas/StaffPanel";
constexpr const char* kStaffPanelPrice = "PlayCanvas/StaffPanel/Frame/Body/Price";
constexpr const char* kStaffPanelOK = "PlayCanvas/StaffPanel/Frame/Body/OK";

class UIStaffPanelTest : public ManagementPanelTest {
protected:
    // The item panel on its staff tab, as the item menu opens it (no area).
    UIItemStaffView* ShowStaffTab(int focusID = 0) {
        // A focusID of 0 names no member and leaves the list at the top; a real id scrolls its row
        // into view, which CellAt needs for rows further down.
        Hub().OpenItem(static_cast<int>(UIItemPanelTypes::Category::Staff), 0, focusID, nullptr);
        RunTransition();
        engine::GameObject* view = FindPath(kStaffPanelView);
        // A missing view comes back as null, so a test can fail on an assertion before it touches
        // the view.
        return view != nullptr ? view->GetComponent<UIItemStaffView>() : nullptr;
    }
    // The tab's view alone, in a host of its own.
    UIItemStaffView* ShowStaffViewIn(engine::GameObject* host, int focusID) {
        // The order matters: the view is built, preloaded and only then shown with its focus, and
        // one frame runs before the caller measures positions.
        UIItemStaffView* view = UIItemStaffView::Build(host);
        view->Preload();
        view->Show(Managed::AreaCode::None, focusID);
        engine::Runtime::Step();
        return view;
    }

    // The cell of the staff row at `index` of the table, while its row is in view.
    static std::string CellPath(int index) {
        // The grid has four cells to a row, so index 5 gives 5 / 4 = 1 and 5 % 4 = 1, "Row 1/Cell
        // 1", and index 16 gives "Row 4/Cell 0".
        return std::string(kStaffPanelView) + "/Scroller/Content/Row " + std::to_string(index / 4) + "/Cell " +
               std::to_string(index % 4);
    }
    // Gives null when the path finds no object, as for a row the list has not built. Tests that
    // dereference the result directly rely on the row being on screen.
    static UIStaffScrollerCell* CellAt(int index) {
        engine::GameObject* object = FindPath(CellPath(index));
        return object != nullptr ? object->GetComponent<UIStaffScrollerCell>() : nullptr;
    }

    // Refers to the hub's own panel whether or not it is open, so its address can be compared with
    // the entries of the open stack.
    static UIStaffPanel& Panel() { return *Hub().staff.Get(); }
    // The lookup result is dereferenced unchecked, so pass only ids that the staff table holds.
    static const StaffTableUnit& Row(int id) { return *Tables().Staff().GetUnit(id); }

    // It returns void because a fatal gtest assertion needs that. A failed assertion leaves only
    // this helper, and the calling test carries on with its next line.
    void OpenPanel(int id) {
        Hub().OpenStaff(id, nullptr);
        ASSERT_TRUE(RunUntilReachable(std::string(kStaffPanelPath) + "/Frame/Close"));
        RunTransition();
    }

    // Grants the member through the data manager instead of the panel. It works without the
    // experience the panel would ask for, and the member starts at grade 0.
    static void Hire(int id) { Data().CollectManagedItem(Managed::Code::Staff, id, 1, Managed::CollectHow::None); }

    // Rebuilds one bulleted line of the parameter text, so expected strings use the same sprite
    // tag as the panel.
    static std::string Line(const std::string& text) {
        return SpriteTag::GetTag(SpriteTag::Code::BulletPoint) + " " + text;
    }
};

TEST_F(UIStaffPanelTest, TheGridListsEveryStaffRowFourToARowAndTheLastRowsSpareCellsShowNothing) {
    UIItemStaffView* view = ShowStaffTab();
    ASSERT_NE(view, nullptr);
    const auto& rows = Tables().Staff().GetList();
    ASSERT_EQ(rows.size(), 17u);
    UIStaffScrollerController& controller = *view->uiStaffScrollerController.Get();
    // The scroller counts rows of four, not members: 17 members fill four rows and start a fifth.
    EXPECT_EQ(controller.scroller->NumberOfCells(), 5);

    UIStaffScrollerCell* first = CellAt(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->txtName->text(), rows[0]->localName.GetLocalizedString());
    EXPECT_EQ(first->icon->sprite(), rows[0]->icon);

    // The last row holds the seventeenth member alone; its other three cells keep their place, empty.
    controller.FocusProduct(rows.back()->id);
    // The frame after the focus call lets the list scroll, so that the cells of row 4 exist when
    // they are looked up.
    engine::Runtime::Step();
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        // Slots 0 to 3 map to indices 16 to 19. Only 16 is a table row, so the other three must
        // hide their container while the cell object itself stays.
        UIStaffScrollerCell* cell = CellAt(16 + slot);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->goUIContainer->activeSelf(), slot == 0);
    }
}

TEST_F(UIStaffPanelTest, ACellShowsThePriceWhileNotHiredTheOutlineOnceHiredAndTheLockWhileItsConditionsFail) {
    ShowStaffTab();
    // Index 0 sits in the first row, which is in view because the tab was opened without a focus.
    UIStaffScrollerCell& cleaner = *CellAt(0);
    // A fresh start has no experience: the cleaner wants 30.
    EXPECT_TRUE(cleaner.IsLock());
    EXPECT_TRUE(cleaner.goLock->activeSelf());
    EXPECT_FALSE(cleaner.existMark->enabled());
    ASSERT_TRUE(cleaner.uiPrice->gameObject().activeSelf());
    // Grade 0 carries the price of the hire itself; later grades carry the price of the upgrade
    // that reaches them.
    EXPECT_EQ(cleaner.uiPrice->Item(), Row(kCleaner).GetGradeData(0)->price);

    // A tap on the locked cell says why and opens no panel.
    ASSERT_TRUE(Click(CellPath(0) + "/Card"));
    EXPECT_EQ(TopName(), "SimpleNotification");
    // The notice must show the cell's own reason, so both texts come from the same conditions and
    // cannot drift apart.
    EXPECT_EQ(TextAt("PlayCanvas/SimpleNotification/Box/Notification"), cleaner.LockdownReason());
    // This clears the item panel along with the notice, so the tab has to be opened again before
    // the hired state can be checked.
    ClearStack();

    ShowStaffTab();
    // The experience comes before the hire so that the cell's conditions hold and the lock is
    // expected to be gone.
    GiveExp(30);
    Hire(kCleaner);
    // The storage's update redraws the shown cell at once: hired members show no price.
    UIStaffScrollerCell& hired = *CellAt(0);
    // No frame runs between the hire and these checks, so they fail if the redraw is put off to a
    // later frame.
    EXPECT_TRUE(hired.existMark->enabled());
    EXPECT_FALSE(hired.uiPrice->gameObject().activeSelf());
    EXPECT_FALSE(hired.goLock->activeSelf());
    EXPECT_FALSE(hired.IsLock());
}

TEST_F(UIStaffPanelTest, ShowingWithAFocusCentresThatMembersRowAndAnUnknownIdLeavesTheListAtTheTop) {
    struct Case {
        int focusID;
        bool centred;
    };
    // Zero, a negative id and an id missing from the table all count as no focus. Member 401008 is
    // at index 7, and 7 / 4 puts it in Row 1.
    for (const Case& c : std::vector<Case>{{0, false}, {-3, false}, {999999, false}, {401008, true}}) {
        SCOPED_TRACE(c.focusID);
        // Each case gets a host of its own, so a scroll position left by the case before cannot
        // satisfy the check.
        engine::GameObject* host = TabHost();
        engine::RectTransform::Ensure(*host).SetSizeDelta({1000.0f, 600.0f});
        UIItemStaffView* view = ShowStaffViewIn(host, c.focusID);
        engine::RecyclingScrollList& list = *view->uiStaffScrollerController->scroller.Get();
        if (!c.centred) {
            EXPECT_FLOAT_EQ(list.ScrollPosition(), 0.0f);
        } else {
            // The eighth member sits in the second row, whose centre is brought to the view's centre.
            engine::GameObject* row = FindPath("TabCanvas/TabHost/StaffView/Scroller/Content/Row 1");
            // (the tab alone, in a host low enough that the second row can be centred)
            ASSERT_NE(row, nullptr);
            // Corners 0 and 1 lie at the two ends of one vertical edge, so the mean of their y
            // values is the vertical centre. Corners at 100 and 300 would give 200, compared with
            // a tolerance of one unit.
            const auto rowCorners = engine::RectTransform::Of(*row)->GetScreenCorners();
            const auto viewCorners = engine::RectTransform::Of(list.gameObject())->GetScreenCorners();
            EXPECT_NEAR((rowCorners[0].y + rowCorners[1].y) * 0.5f, (viewCorners[0].y + viewCorners[1].y) * 0.5f, 1.0f);
        }
        engine::Object::Destroy(host);
        // The frame lets the destroyed host go before the next case builds another one under the
        // same path.
        engine::Runtime::Step();
    }
}

TEST_F(UIStaffPanelTest, TheUnseenContentsMarkOfACellFollowsTheBadgeService) {
    // The focus brings row 1 into view; without it the cell at index 5 would depend on the size of
    // the list's viewport.
    ShowStaffTab(kLilyRow);
    UIStaffScrollerCell& lily = *CellAt(5);
    ASSERT_EQ(lily.Data()->tbUnit->id, kLilyRow);
    EXPECT_FALSE(lily.goNotificationMark->activeSelf());
    InGameNotificationManager& marks = *InGameNotificationManager::Instance();
    // The second argument is the story content and the third the dress content, with 0 for none,
    // as the dress and story test further down shows. One of them is enough to mark the cell.
    marks.AddStaffContents(kLilyRow, 0, 402006);
    EXPECT_TRUE(lily.goNotificationMark->activeSelf());
    // Index 4 is the neighbour in the same row, which shows that the mark belongs to a single
    // member and not to the whole row.
    EXPECT_FALSE(CellAt(4)->goNotificationMark->activeSelf());
    marks.RemoveStaffContents(kLilyRow, 0, 402006);
    EXPECT_FALSE(lily.goNotificationMark->activeSelf());
}

TEST_F(UIStaffPanelTest, HiringByClickSpendsThePriceSpawnsTheMemberClosesThePanelAndPointsTheCameraAtIt) {
    // Lily works in the flower workshop, which must be open, from 30 experience.
    GiveExp(30);
    Storages().World().OpenArea(Managed::AreaCode::FlowerWorkshop);
    // The balance is taken before the click, so the later check proves that exactly the hire price
    // was spent.
    const std::int64_t coins = Coins();
    const std::int64_t price = Row(kLilyRow).GetGradeData(0)->price.amount;
    // The test gives no coins, so it depends on the starting balance covering the price and stops
    // here if a table change breaks that.
    ASSERT_GE(coins, price);
    ShowStaffTab(kLilyRow);
    EXPECT_EQ(TopName(), "ItemPanel");
    ASSERT_TRUE(Click(CellPath(5) + "/Card"));
    // If the tap was refused, the cell's lock reason is printed, which names the condition that
    // failed.
    ASSERT_EQ(TopName(), "StaffPanel") << CellAt(5)->LockdownReason();
    RunTransition();
    ASSERT_TRUE(Reachable(kStaffPanelPrice));
    EXPECT_EQ(TopName(), "StaffPanel");
    EXPECT_EQ(Panel().state(), UIStaffPanel::State::NotExist);
    EXPECT_EQ(Panel().txtName->text(), Row(kLilyRow).localName.GetLocalizedString());
    EXPECT_EQ(Panel().txtButtonLabel->text(), Panel().localHire.GetLocalizedString());
    // The conditions text is empty only because the experience and the open workshop were set up
    // before the panel was shown.
    EXPECT_TRUE(Panel().txtConditions->text().empty());

    ASSERT_TRUE(Click(kStaffPanelPrice));
    // The storage has an entry only for hired members, so a non-null pointer is the proof of the
    // hire.
    const StaffStorage::MemberData* member = Storages().Staff().GetStaff(kLilyRow);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->grade, 0);
    EXPECT_EQ(member->dressID, 0);
    EXPECT_EQ(Coins(), coins - price);
    LoadedObjectManager& objects = *LoadedObjectManager::Instance();
    EXPECT_TRUE(objects.IsSpawnedStaff(Staff::Code::FW_Workbench1));
    // Both the staff panel and the item panel close (the hire may start a dialogue).
    for (const auto& opened : Hub().Opened()) {
        // The stack is searched instead of being expected empty, because a dialogue started by the
        // hire may already be on it.
        EXPECT_NE(opened.Get(), &Panel());
        EXPECT_NE(opened.Get(), Hub().item.Get());
    }
    // The counts in the log fix the order of closing: the staff panel goes first and leaves one
    // panel, then the item panel leaves none. The wording must match the log exactly.
    EXPECT_TRUE(Logged("PlayUIManager::OpenStaff: Closed. stackCount=1"));
    EXPECT_TRUE(Logged("PlayUIManager::OpenItem: Closed. stackCount=0"));
    RunTransition();
    if (DialogueManager::Instance()->IsOnDialogue()) {
        // The camera goes to the workshop, whose first visit plays its dialogue.
        ASSERT_TRUE(FinishDialogue());
    }
    // This holds only once the dialogue is finished, which is why that branch comes before it.
    EXPECT_EQ(Hub().NumberOpenPanels(), 0);
    RunTransition();
    // The member's own position decides which area the camera should be in, so the check does not
    // depend on a fixed area code.
    const auto position = objects.FindStaffPosition(Staff::Code::FW_Workbench1);
    ASSERT_TRUE(position.has_value());
    WorldManager& world = *WorldManager::Instance();
    ASSERT_NE(world.GetArea(position->x, position->y), nullptr);
    EXPECT_EQ(world.CurrentArea(), world.GetArea(position->x, position->y)->AreaCode());
}

TEST_F(UIStaffPanelTest, TheParameterTextShowsTheCycleAndParametersWithTheNextGradesValuesBesideThem) {
    const StaffTableUnit& lily = Row(kLilyRow);
    const LocalizationDataTable& texts = Tables().LocalData();
    struct Case {
        int hiredAtGrade; // -1: not hired
        UIStaffPanel::State state;
    };
    // The cases share one storage and nothing takes a hire back, so they must run from not hired,
    // through grade 0, to the last grade.
    for (const Case& c : std::vector<Case>{{-1, UIStaffPanel::State::NotExist},
                                           {0, UIStaffPanel::State::Upgradable},
                                           {lily.MaxGrade(), UIStaffPanel::State::MaxGrade}}) {
        SCOPED_TRACE(c.hiredAtGrade);
        if (c.hiredAtGrade >= 0) {
            // The second case hires and the third finds the member already there, so only the
            // missing grades are added.
            if (!Storages().Staff().ExistStaff(kLilyRow))
                Hire(kLilyRow);
            while (Storages().Staff().GetStaffGrade(kLilyRow) < c.hiredAtGrade)
                Storages().Staff().UpgradeStaff(kLilyRow, lily.MaxGrade());
        }
        OpenPanel(kLilyRow);
        // Upgradable means that a further grade exists, not that it can be bought: the member is
        // hired here without the experience for the next grade.
        EXPECT_EQ(Panel().state(), c.state);
        // An unhired member is shown with the values of grade 0, so -1 becomes 0.
        const int grade = std::max(0, c.hiredAtGrade);
        const Staff::Grade& current = *lily.GetGradeData(grade);
        // An unhired member shows no next values either, although grade 1 exists in the table;
        // only the Upgradable state does.
        const Staff::Grade* next = c.state == UIStaffPanel::State::Upgradable ? lily.GetGradeData(grade + 1) : nullptr;
        // The lines come in a fixed order: working time, break time, then the parameters. A next
        // time of 0 stands for no next grade.
        std::string expected =
            Line(texts.StaffCycle(true, current.cycle.workingTime, next != nullptr ? next->cycle.workingTime : 0)) +
            "\n" + Line(texts.StaffCycle(false, current.cycle.breakTime, next != nullptr ? next->cycle.breakTime : 0));
        // The current grade sets the order of the parameters, and the next grade's value is
        // matched by code and not by position.
        for (const Staff::Parameter& parameter : current.parameters)
            expected +=
                "\n" +
                Line(texts.StaffParameter(&parameter, next != nullptr ? next->GetParameter(parameter.code) : nullptr));
        EXPECT_EQ(Panel().txtParameter->text(), expected);
        // The next grade's values come after the arrow, and only while there is a next grade.
        EXPECT_EQ(expected.find(SpriteTag::GetTag(SpriteTag::Code::NextSymbol)) != std::string::npos, next != nullptr);
        ClearStack();
    }
}

TEST_F(UIStaffPanelTest, UpgradingByClickRaisesTheGradeUpToTheLastWhereThePanelTurnsToOK) {
    // Experience and coins are far more than needed, so the grade limit is the only thing that can
    // end the upgrades.
    GiveExp(1000000);
    GiveCoins(10000000);
    Hire(kLilyRow);
    const StaffTableUnit& lily = Row(kLilyRow);
    OpenPanel(kLilyRow);
    // The loop variable is the grade being reached: the first click moves from 0 to 1 and pays the
    // price stored with grade 1.
    for (int grade = 1; grade <= lily.MaxGrade(); ++grade) {
        SCOPED_TRACE(grade);
        ASSERT_EQ(Panel().state(), UIStaffPanel::State::Upgradable);
        EXPECT_EQ(Panel().txtButtonLabel->text(), Panel().localUpgrade.GetLocalizedString());
        EXPECT_EQ(Panel().btnPrice->Item(), lily.GetGradeData(grade)->price);
        const std::int64_t coins = Coins();
        ASSERT_TRUE(Click(kStaffPanelPrice));
        EXPECT_EQ(Storages().Staff().GetStaffGrade(kLilyRow), grade);
        EXPECT_EQ(Coins(), coins - lily.GetGradeData(grade)->price.amount);
        // An upgrade keeps the panel open on the member.
        EXPECT_EQ(TopName(), "StaffPanel");
    }
    EXPECT_EQ(Panel().state(), UIStaffPanel::State::MaxGrade);
    // At the last grade there is nothing left to buy, so the OK button takes the place of the
    // price button.
    EXPECT_FALSE(Panel().btnPrice->gameObject().activeSelf());
    EXPECT_TRUE(Reachable(kStaffPanelOK));
    EXPECT_TRUE(Panel().txtConditions->text().empty());
    ASSERT_TRUE(Click(kStaffPanelOK));
    // The panel was opened straight from the hub with no item panel beneath it, so OK must leave
    // the stack empty.
    EXPECT_EQ(Hub().NumberOpenPanels(), 0);
}

TEST_F(UIStaffPanelTest, TheShortfallLineShowsOnlyWhileTheMemberIsNotHired) {
    const StaffTableUnit& lily = Row(kLilyRow);
    const LocalizationDataTable& texts = Tables().LocalData();
    // Enough experience keeps the conditions out of the way, so only the lack of coins shapes the
    // panel.
    GiveExp(1000000);
    // Not hired has to come first, because the hire in the second pass stays in the storage.
    for (const bool hired : {false, true}) {
        SCOPED_TRACE(hired);
        if (hired)
            Hire(kLilyRow);
        // A hired member is quoted the price of grade 1, an unhired one the price of grade 0.
        const std::int64_t price = lily.GetGradeData(hired ? 1 : 0)->price.amount;
        SpendAllCoins();
        // The balance is emptied first so that the shortfall is exact: with a price of 1000 the
        // player holds 750 and lacks 250.
        GiveCoins(price - 250);
        OpenPanel(kLilyRow);
        EXPECT_EQ(Panel().btnPrice->InsufficientAmount(), 250);
        // The price button reports the shortfall in both cases; only the text line is left empty
        // once the member is hired.
        EXPECT_EQ(Panel().txtInsufficient->text(), hired ? std::string() : texts.Insufficient(250));
        ClearStack();
    }
}

TEST_F(UIStaffPanelTest, ARefusedTapSpendsNothingAndSaysWhy) {
    const StaffTableUnit& lily = Row(kLilyRow);
    const LocalizationDataTable& texts = Tables().LocalData();
    // Hired at grade 0 with no experience: the next grade's conditions fail, and the price still shows.
    Hire(kLilyRow);
    // Plenty of coins means that the refusal below can come only from the conditions.
    GiveCoins(10000000);
    OpenPanel(kLilyRow);
    ASSERT_FALSE(Panel().txtConditions->text().empty());
    EXPECT_TRUE(Panel().btnPrice->gameObject().activeSelf());
    const std::int64_t coins = Coins();
    ASSERT_TRUE(Click(kStaffPanelPrice));
    EXPECT_EQ(TopName(), "SimpleNotification");
    EXPECT_EQ(TextAt("PlayCanvas/SimpleNotification/Box/Notification"), Panel().txtConditions->text());
    // Coins and grade are both checked, so a tap that paid without upgrading, or upgraded without
    // paying, would fail.
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Storages().Staff().GetStaffGrade(kLilyRow), 0);
    ClearStack();

    // Conditions met, too few coins: the notice names the coin, and the panel stays.
    GiveExp(1000000);
    // The coins go after the conditions are met, so the second refusal can only be about the
    // price.
    SpendAllCoins();
    OpenPanel(kLilyRow);
    ASSERT_TRUE(Panel().txtConditions->text().empty());
    ASSERT_TRUE(Click(kStaffPanelPrice));
    const ManagedTableUnit* coin = Data().GetManagedTableUnit(Managed::Code::Currency, 1);
    EXPECT_EQ(TextAt("PlayCanvas/SimpleNotification/Box/Notification"),
              texts.NotEnough(coin->localName.GetLocalizedString()));
    EXPECT_EQ(Storages().Staff().GetStaffGrade(kLilyRow), 0);
    // The stack runs from bottom to top: the staff panel is at index 0 and the notice lies above
    // it.
    ASSERT_EQ(Hub().NumberOpenPanels(), 2);
    EXPECT_EQ(Hub().Opened()[0].Get(), &Panel());
    static_cast<void>(lily);
}

TEST_F(UIStaffPanelTest, TheDressAndStoryButtonsWaitForTheHireWhileTheirBadgesAreDrawn) {
    InGameNotificationManager& marks = *InGameNotificationManager::Instance();
    // The story and dress badges are both set before opening, so the panel has to pick them up as
    // it is drawn.
    marks.AddStaffContents(kLilyRow, 403006, 402006);
    OpenPanel(kLilyRow);
    EXPECT_FALSE(Panel().btnDress->IsInteractable());
    EXPECT_FALSE(Panel().btnStory->IsInteractable());
    EXPECT_TRUE(Panel().goDressNotificationMark->activeSelf());
    EXPECT_TRUE(Panel().goStoryNotificationMark->activeSelf());
    // Click reports false because the button is not interactable, and the panel count confirms
    // that nothing opened behind it.
    EXPECT_FALSE(Click("PlayCanvas/StaffPanel/Frame/Body/Dress"));
    EXPECT_EQ(Hub().NumberOpenPanels(), 1);

    // Looking at the story clears its badge on the panel at once.
    marks.RemoveStaffContents(kLilyRow, 403006, 0);
    // Only the story content was removed, so the dress badge must stay lit; each badge follows its
    // own content.
    EXPECT_FALSE(Panel().goStoryNotificationMark->activeSelf());
    EXPECT_TRUE(Panel().goDressNotificationMark->activeSelf());
}

} // namespace

namespace {

using UnknownRowTest = ManagementPanelTest;

// A purchase panel asked for a row the tables do not have opens nothing and hands its opener the close at once,
// so that the stack is not left holding a panel that cannot close.
TEST_F(UnknownRowTest, AnUnknownIdOpensNoPurchasePanelAndTheCallerHearsAtOnce) {
    // Both panels share one rule, so each is asked for the same missing id. The callback takes the
    // counter by reference and has to fire inside the open call.
    for (const bool staffPanel : {true, false}) {
        SCOPED_TRACE(staffPanel ? "staff" : "area product");
        int heard = 0;
        const auto cbClose = [&heard](const std::any&) { ++heard; };
        if (staffPanel)
            Hub().OpenStaff(999999, cbClose);
        else
            Hub().OpenAreaProduct(999999, cbClose);
        // Exactly one call is expected: none would leave the opener waiting, and a second would
        // tell it of the close twice.
        EXPECT_EQ(heard, 1);
        EXPECT_EQ(Hub().NumberOpenPanels(), 0);
        // The transition runs before the objects are checked, so a panel that became active late
        // would be caught too.
        RunTransition();
        EXPECT_FALSE(Hub().staff->gameObject().activeSelf());
        EXPECT_FALSE(Hub().areaProduct->gameObject().activeSelf());
    }
}

} // namespace

namespace {

using PurchasePanelLanguageTest = ManagementPanelTest;

// The purchase panels' fixed button labels follow a change of language made while the game runs, on hidden panels
// as on shown ones.
TEST_F(PurchasePanelLanguageTest, TheFixedButtonLabelsFollowAChangeOfLanguage) {
    struct Case {
        const char* name;
        engine::Button* button;
        const char* key;
    };
    // The test opens neither panel, so these buttons belong to hidden panels and the labels must
    // change without a redraw on show.
    const std::vector<Case> cases = {
        {"staff Dress", Hub().staff->btnDress.Get(), "Staff/Panel/Dress"},
        {"staff Story", Hub().staff->btnStory.Get(), "Staff/Panel/Story"},
        {"staff OK", Hub().staff->btnOK.Get(), "Staff/Panel/OK"},
        {"area product OK", Hub().areaProduct->btnOK.Get(), "Product/Panel/OK"},
    };
    // The selected locale is shared by the whole process, so it is remembered here and put back at
    // the end for the tests that follow.
    const std::string before = engine::Localization::SelectedLocale();
    for (const char* locale : {"ko", "zh-Hans", "id-ID", "en"}) {
        // A false result is accepted when the wanted locale is already the selected one, which can
        // happen on the first pass.
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(locale) ||
                    engine::Localization::SelectedLocale() == locale);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(locale) + ": " + c.name);
            ASSERT_NE(c.button, nullptr);
            // The argument true includes inactive children in the search, which hidden panels
            // need.
            const engine::Text* label = c.button->gameObject().GetComponentInChildren<engine::Text>(true);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), engine::Localization::GetLocalizedString("UI", c.key));
        }
    }
    engine::Localization::SetSelectedLocale(before);
}

} // namespace
