/*
 * Opens the collection book and its card through the hub, by clicks and direct calls, and compares
 * what they show with the tables and storages. The fixture's helpers wait until a panel's close
 * button can be reached, then let the transition end. Rows of a table-driven test share one loaded
 * scene: the panel stack is cleared between them, but storage changes stay unless a test undoes
 * them, so row order often matters. The last test reaches the same panels from the main panel with
 * clicks alone.
 */
#include "ui/ManagementPanelTestFixture.h"

#include "game/scenes/DialogueManager.h"
#include "game/scenes/InGameNotificationManager.h"
#include "game/tables/ItemFragmentTableUnit.h"
#include "game/ui/UIManagedItemButton.h"
#include "game/ui/collection/UICollectionPanel.h"
#include "game/ui/collection/UICollectionPopup.h"
#include "game/ui/collection/UICollectionScrollerCell.h"
#include "game/ui/collection/UICollectionScrollerController.h"
#include "game/ui/collection/UICollectionScrollerRow.h"
#include "game/ui/collection/UICollectionScrollerView.h"
#include "game/ui/reward/UIRewardPopup.h"
#include "services/PublisherSdk.h"

#include "engine/localization/Localization.h"

#include <algorithm>
#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using BookCategory = UICollectionPanelTypes::Category;

constexpr int kMartha = 601001; // the first flower buyer, met at the start; her story is 602001
constexpr int kToby = 601002;   // a flower buyer who buys Daisy, unlocked at 30 experience
constexpr int kRocco = 601011;  // a chatty visitor, not a buyer; his gift is his story
constexpr int kLastVisitor = 601021;
constexpr int kBunny = 701002;
constexpr int kLastAnimal = 701014;
// Id of the row the fixture adds itself. Cleanup erases consumables by this id alone, so it must
// not match a row that has to stay in the table.
constexpr int kBunnyPiece = 800599;
constexpr int kGem = 101;
constexpr const char* kBook = "PlayCanvas/CollectionPanel";
constexpr const char* kCard = "PlayCanvas/CollectionPopup";
constexpr const char* kBookGrid = "PlayCanvas/CollectionPanel/Frame/Body/List/Scroller/Content";

class UICollectionPanelTest : public ManagementPanelTest {
protected:
    // A fatal assertion in the base SetUp only returns from that function, so the failure is
    // checked again here before going on. The zero video length lets an advert end within the few
    // frames the gift test runs.
    void SetUp() override {
        ManagementPanelTest::SetUp();
        if (::testing::Test::HasFatalFailure())
            return;
        Services::PublisherSdk::Get().SetVideoDuration(std::chrono::milliseconds(0));
        Services::PublisherSdk::Get().SetAdMode(Services::PublisherSdk::AdMode::Reward);
    }
    // GoogleTest calls this even when SetUp failed, which is why RemoveBunnyPieces copes with
    // missing data. The piece row is taken out before the base fixture tears down.
    void TearDown() override {
        RemoveBunnyPieces();
        ManagementPanelTest::TearDown();
    }

    static UICollectionPanel& Book() { return *Hub().collectionPanel.Get(); }
    static UICollectionPopup& Card() { return *Hub().collectionPopup.Get(); }
    static UICollectionScrollerController& Grid() { return *Book().view->uiVisitorCollectionScrollerController.Get(); }
    static InGameNotificationManager& Marks() { return *InGameNotificationManager::Instance(); }

    // The assertion leaves only this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
    // to stop the test as well. A focusID of 0 asks for no focus.
    void OpenBook(BookCategory category, int focusID = 0) {
        Hub().OpenCollectionPanel(category, focusID, nullptr);
        ASSERT_TRUE(RunUntilReachable(std::string(kBook) + "/Frame/Close"));
        RunTransition();
    }
    // isExist is handed on as given and not checked against the storage, so the caller must pass
    // the state it has set up.
    void OpenCard(int id, Managed::Code code, bool isExist) {
        Hub().OpenCollectionPopup(id, code, isExist, nullptr);
        ASSERT_TRUE(RunUntilReachable(std::string(kCard) + "/Frame/Close"));
        RunTransition();
    }
    // Looks at the whole parent chain, so an object that is active itself but sits under a hidden
    // parent counts as not shown. Null counts as not shown too.
    static bool Shown(const engine::GameObject* object) { return object != nullptr && object->activeInHierarchy(); }

    // The cell showing the entry at `index` of the shown list, laid out or not.
    static UICollectionScrollerCell* CellAt(int index) {
        // Entries fill the rows from left to right: with 3 cells per row, for example, index 7 is
        // cell 1 of row 2. The index must be a position in the shown list. A null row view stays
        // null through the cast and gives a null cell.
        auto* row = dynamic_cast<UICollectionScrollerRow*>(
            Grid().scroller->GetCellViewAtDataIndex(index / Grid().numberOfCellsPerRow));
        return row != nullptr ? row->cells[static_cast<std::size_t>(index % Grid().numberOfCellsPerRow)].Get()
                              : nullptr;
    }
    // Searches the list of the tab shown now, so the same id can have a position on one tab and
    // give -1 on the other.
    static int IndexOf(int id) {
        const auto& shown = Grid().CurrentData();
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown[i].id == id)
                return static_cast<int>(i);
        return -1;
    }

    // No shipped animal can be pieced together: the bunny gets a piece row of ten for the test.
    static void AddBunnyPieces() {
        // Each call appends another row, so a test that calls this repeatedly removes the old row
        // first. The endProduct ties the pieces to the bunny, and maxNum is the 10 expected in
        // "3/10" and as the slider's maximum.
        auto piece = std::make_shared<ItemPieceTableUnit>();
        piece->code = Managed::Code::Consumables;
        piece->id = kBunnyPiece;
        piece->consumablesCode = Managed::ConsumablesCode::ItemPiece;
        piece->endProduct = Managed::Identity(Managed::Code::Animal, kBunny);
        piece->maxNum = 10;
        for (auto& category : Tables().Consumables().categoryList)
            if (category.category == ConsumablesTable::Category::ItemPiece)
                category.list.push_back(piece);
    }
    static void RemoveBunnyPieces() {
        AppDataManager* data = AppDataManager::Instance();
        // TearDown can come here when the scene or its tables were never loaded; there is nothing
        // to remove then.
        if (data == nullptr || data->Tables() == nullptr)
            return;
        // Goes through all the categories and matches on the id, so repeated calls, or a call with
        // no row added, do no harm. Null rows are kept.
        for (auto& category : data->Tables()->Consumables().categoryList)
            std::erase_if(category.list, [](const auto& row) { return row && row->id == kBunnyPiece; });
    }
    // Sets the amount held instead of adding to it: whatever is held is spent first, then the
    // wanted amount is collected. With 4 held, HoldPieces(3) spends 4 and collects 3. Zero amounts
    // skip their call.
    static void HoldPieces(std::int64_t amount) {
        const std::int64_t held = Storages().Consumables().GetAmount(kBunnyPiece);
        if (held > 0)
            Data().ConsumeManagedItem(Managed::Code::Consumables, kBunnyPiece, held, Managed::ConsumeWhere::None);
        if (amount > 0)
            Data().CollectManagedItem(Managed::Code::Consumables, kBunnyPiece, amount, Managed::CollectHow::None);
    }
    static std::int64_t Gems() { return Data().GetCollectedAmount(Managed::Code::Currency, kGem); }
    static std::string UI(const char* key) { return engine::Localization::GetLocalizedString("UI", key); }
};

// A locked entry with a piece row shows the pieces held against those needed, and follows the storage while shown;
// a locked entry without one shows the lock alone, and a collected one shows neither lock nor pieces.
TEST_F(UICollectionPanelTest, LockedEntriesShowTheirPiecesAgainstTheNumberNeeded) {
    struct Case {
        const char* name;
        // Whether the bunny has a piece row during this round; held is the number of pieces before
        // the book opens, and count is compared only when the slider is expected.
        bool pieceRow;
        std::int64_t held;
        bool collected;
        bool lock;
        bool slider;
        const char* count;
    };
    // The collected row has to come last: the bunny it adds to the storage is not taken out again,
    // so a row after it would no longer find a locked entry.
    const std::vector<Case> cases = {
        {"no piece row", false, 0, false, true, false, ""},
        {"none held", true, 0, false, true, true, "0/10"},
        {"three of ten", true, 3, false, true, true, "3/10"},
        {"collected", true, 3, true, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing before adding leaves exactly one piece row, whatever the round before left
        // behind.
        RemoveBunnyPieces();
        if (c.pieceRow)
            AddBunnyPieces();
        // Needed in each round because the live update below collects one extra piece: the "three
        // of ten" round ends with 4 held, and the next one must start from 3.
        HoldPieces(c.held);
        if (c.collected) {
            ASSERT_TRUE(Storages().Animal().AddItem(kBunny, Managed::CollectHow::None));
        }
        ASSERT_NO_FATAL_FAILURE(OpenBook(BookCategory::Animal));
        UICollectionScrollerCell* cell = CellAt(IndexOf(kBunny));
        ASSERT_NE(cell, nullptr);
        // Confirms that the row and cell arithmetic landed on the bunny before its widgets are
        // judged.
        ASSERT_EQ(cell->cellData()->id, kBunny);
        EXPECT_EQ(Shown(cell->lockImage.Get()), c.lock);
        EXPECT_EQ(Shown(&cell->pieceSlider->gameObject()), c.slider);
        if (c.slider) {
            EXPECT_EQ(cell->pieceSlider->maxValue(), 10.0f);
            EXPECT_EQ(cell->pieceSlider->value(), static_cast<float>(c.held));
            EXPECT_EQ(cell->txtPieces->text(), c.count);
            // One more piece while the book is shown.
            Data().CollectManagedItem(Managed::Code::Consumables, kBunnyPiece, 1, Managed::CollectHow::None);
            // No frame is run after the piece is collected, so the cell has to follow the storage
            // within that call. Starting from 3, the slider must read 4 and the text "4/10".
            EXPECT_EQ(cell->pieceSlider->value(), static_cast<float>(c.held + 1));
            EXPECT_EQ(cell->txtPieces->text(), std::to_string(c.held + 1) + "/10");
        }
        ClearStack();
    }
}

// What the card shows for each kind of entry and state.
TEST_F(UICollectionPanelTest, TheCardShowsWhatTheEntryOffers) {
    struct Case {
        const char* name;
        int id;
        Managed::Code code;
        std::function<void()> setUp;
        // Stands for both the lock image and the lock description, which must appear together.
        bool lock;
        bool conditions;
        bool reward;
        // Compared only when reward is true, and it also picks the guide text expected under the
        // gift; storyInteractable likewise counts only when story is true.
        bool rewardInteractable;
        bool story;
        bool storyInteractable;
        bool favourite;
    };
    VisitorStorage& visitors = Storages().Visitor();
    // Toby's rows build on each other, since nothing is undone between them: he is unknown, then
    // met, then his gift is taken, then he owns a story. That is why the story row expects no
    // gift. Moving a row changes what the later ones should show. The bunny's two rows depend on
    // their order in the same way.
    const std::vector<Case> cases = {
        {"a visitor not met: the gift greyed out, the conditions, no story", kToby, Managed::Code::Visitor, [] {}, true,
         true, true, false, false, false, true},
        {"a visitor met: the gift to take, the story not owned", kToby, Managed::Code::Visitor,
         [&visitors] { ASSERT_TRUE(visitors.AddItem(kToby, Managed::CollectHow::None)); }, false, false, true, true,
         true, false, true},
        {"a visitor met whose gift was taken", kToby, Managed::Code::Visitor,
         [&visitors] { ASSERT_TRUE(visitors.SetShared(kToby)); }, false, false, false, false, true, false, true},
        {"a visitor met whose story is owned", kToby, Managed::Code::Visitor,
         [&visitors] { ASSERT_TRUE(visitors.AddStory(602002, Managed::CollectHow::None)); }, false, false, false, false,
         true, true, true},
        {"a visitor met who buys no flowers", kRocco, Managed::Code::Visitor,
         [&visitors] { ASSERT_TRUE(visitors.AddItem(kRocco, Managed::CollectHow::None)); }, false, false, true, true,
         true, false, false},
        {"an animal not met", kBunny, Managed::Code::Animal, [] {}, true, true, false, false, false, false, false},
        {"an animal met", kBunny, Managed::Code::Animal,
         [] { ASSERT_TRUE(Storages().Animal().AddItem(kBunny, Managed::CollectHow::None)); }, false, false, false,
         false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The assertions in these lambdas return only from the lambda, so the wrapper is what ends
        // the test when a setup step fails.
        ASSERT_NO_FATAL_FAILURE(c.setUp());
        // Read after the setup step and from the storage that fits the code, so the card is told
        // the state this row has just made.
        const bool exist =
            c.code == Managed::Code::Visitor ? visitors.ExistVisitor(c.id) : Storages().Animal().ExistAnimal(c.id);
        ASSERT_NO_FATAL_FAILURE(OpenCard(c.id, c.code, exist));
        // The expected texts and icon come from the table row, so the checks hold in whichever
        // language is loaded.
        const ManagedTableUnit* row = Data().GetManagedTableUnit(c.code, c.id);
        EXPECT_EQ(Card()._name->text(), row->localName.GetLocalizedString());
        EXPECT_EQ(Card()._description->text(), row->localDescription.GetLocalizedString());
        EXPECT_EQ(Card()._image->sprite(), row->icon);
        EXPECT_EQ(Shown(Card().lockImage.Get()), c.lock);
        EXPECT_EQ(Shown(Card().lockDescription.Get()), c.lock);
        EXPECT_EQ(!Card()._unlockCondition->text().empty(), c.conditions) << Card()._unlockCondition->text();
        EXPECT_EQ(Shown(Card().goReward.Get()), c.reward);
        if (c.reward) {
            EXPECT_EQ(Card().btnReward->Interactable(), c.rewardInteractable);
            // Looking the id up in the visitor table works because only visitor rows expect a
            // gift.
            EXPECT_EQ(Card().uiReward->Item().amount, Tables().Visitor().GetUnit(c.id)->sharedReward.amount);
            EXPECT_EQ(Card().txtRewardGuide->text(),
                      UI(c.rewardInteractable ? "Collection/Popup/RewardReady" : "Collection/Popup/RewardLocked"));
        }
        // The card's own reward value must agree with the gift on screen, so a hidden gift also
        // means an empty value.
        EXPECT_EQ(Card().reward().has_value(), c.reward);
        EXPECT_EQ(Shown(&Card().btnVisitorStory->gameObject()), c.story);
        if (c.story) {
            EXPECT_EQ(Card().btnVisitorStory->IsInteractable(), c.storyInteractable);
        }
        EXPECT_EQ(!Card().txtFavoriteThing->text().empty(), c.favourite);
        if (c.favourite) {
            // Toby is the visitor in each row that expects a favourite, so one flower serves for
            // all of them.
            const ManagedTableUnit* daisy = Data().GetManagedTableUnit(Managed::Code::AreaProduct, 200101);
            EXPECT_NE(Card().txtFavoriteThing->text().find(daisy->localName.GetLocalizedString()), std::string::npos)
                << "Toby's flower is named";
            // A "{0}" left in the text would mean the pattern was shown without the flower's name
            // put in.
            EXPECT_EQ(Card().txtFavoriteThing->text().find("{0}"), std::string::npos);
        }
        ClearStack();
    }
}

// The gift is taken once: after the advert the visitor is marked, the gems are given and shown, and the card closes;
// reopened, it offers no gift. A visitor without a stored record gets nothing, and the card still closes.
TEST_F(UICollectionPanelTest, TheGiftIsGrantedOnceAfterTheAdvert) {
    struct Case {
        const char* name;
        bool confirm;
        // Removes the visitor's record while the card is already open, so the card offers a gift
        // that the storage can no longer mark as taken.
        bool recordRemoved;
        std::int64_t gained;
        bool rewardPopup;
        bool cardClosed;
        bool shared;
    };
    // The refused row leaves Toby stored with his gift untaken, and the next row uses that record.
    // The advert row marks the gift as taken and then removes the record, so the last row starts
    // with a fresh one.
    const std::vector<Case> cases = {
        {"the ask refused", false, false, 0, false, false, false},
        {"the advert watched", true, false, 5, true, true, true},
        {"the record gone before the advert", true, true, 0, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VisitorStorage& visitors = Storages().Visitor();
        if (!visitors.ExistVisitor(kToby)) {
            ASSERT_TRUE(visitors.AddItem(kToby, Managed::CollectHow::None));
        }
        // A record already marked would make the gift missing from the start, and the row would
        // prove nothing about the advert.
        ASSERT_FALSE(visitors.GetItem(kToby)->isShared);
        // Taken anew in each row, because gems gained earlier stay in the storage: the advert
        // row's 5 must not count towards the last row's 0.
        const std::int64_t before = Gems();
        ASSERT_NO_FATAL_FAILURE(OpenCard(kToby, Managed::Code::Visitor, true));
        if (c.recordRemoved) {
            // Comes after the card is open and before the gift is clicked; removed earlier, the
            // record would not have been there when the card opened.
            ASSERT_TRUE(visitors.RemoveItem(kToby, Managed::ConsumeWhere::None));
        }
        ASSERT_TRUE(Click(std::string(kCard) + "/Frame/Body/Reward/Item"));
        ASSERT_TRUE(RunUntilReachable("PlayCanvas/Confirm/Box/OK"));
        RunTransition();
        EXPECT_EQ(Hub().confirm->txtNotification->text(), Tables().LocalData().AdShowForCollectionReward());
        ASSERT_TRUE(Click(c.confirm ? "PlayCanvas/Confirm/Box/OK" : "PlayCanvas/Confirm/Box/Cancel"));
        // With the video length set to zero in SetUp, five frames are enough for the advert to end
        // and the gift to be handled.
        engine::Runtime::RunFrames(5);
        EXPECT_EQ(Gems() - before, c.gained);
        EXPECT_EQ(Hub().rewardPopup->isActiveAndEnabled(), c.rewardPopup);
        // After so few frames the card may still be sliding out, so moving counts as closed. The
        // refused row therefore needs the card both active and at rest.
        EXPECT_EQ(!Card().isActiveAndEnabled() || Card().IsOnMoving(), c.cardClosed);
        // The null test covers the row whose record was removed: no record means not shared.
        EXPECT_EQ(visitors.GetItem(kToby) != nullptr && visitors.GetItem(kToby)->isShared, c.shared);
        ClearStack();
        if (c.shared) {
            ASSERT_NO_FATAL_FAILURE(OpenCard(kToby, Managed::Code::Visitor, true));
            EXPECT_FALSE(Shown(Card().goReward.Get())) << "taken once";
            // A second SetShared on the same record must report failure, which guards the storage
            // side of "once" as the hidden gift guards the card's side.
            EXPECT_FALSE(visitors.SetShared(kToby));
            ClearStack();
            // Drops the marked record, so that the next row can add Toby again with his gift
            // untaken.
            ASSERT_TRUE(visitors.RemoveItem(kToby, Managed::ConsumeWhere::None));
        }
    }
}

// The share button is not offered in this edition: it shows the not-ready notice and leaves the gift to be taken.
TEST_F(UICollectionPanelTest, SharingShowsTheNoticeAndKeepsTheGift) {
    ASSERT_TRUE(Storages().Visitor().AddItem(kToby, Managed::CollectHow::None));
    ASSERT_NO_FATAL_FAILURE(OpenCard(kToby, Managed::Code::Visitor, true));
    ASSERT_TRUE(Click(std::string(kCard) + "/Frame/Body/Share/Button"));
    ASSERT_TRUE(RunUntilReachable("PlayCanvas/NotReadyPopup/Box/OK"));
    // The same flag marks the gift as taken, so it must still be false after the share button was
    // pressed.
    EXPECT_FALSE(Storages().Visitor().GetItem(kToby)->isShared);
    RunTransition();
    ASSERT_TRUE(Click("PlayCanvas/NotReadyPopup/Box/OK"));
    RunTransition();
    EXPECT_TRUE(Shown(Card().goReward.Get()));
    EXPECT_TRUE(Reachable(std::string(kCard) + "/Frame/Body/Reward/Item")) << "the gift can still be taken";
}

// A focus brings the entry's row to the top one frame after the tab is shown; none, or an id not listed, leaves the
// list at its top.
TEST_F(UICollectionPanelTest, AFocusBringsTheEntrysRowToTheTop) {
    struct Case {
        const char* name;
        BookCategory category;
        int focus;
        // A value of -1 means the row is worked out from the focused id; 0 means the list must
        // stay at its top.
        int topRow;
    };
    const std::vector<Case> cases = {
        {"no focus", BookCategory::Visitor, 0, 0},
        {"the last visitor", BookCategory::Visitor, kLastVisitor, -1},
        {"an id not listed", BookCategory::Visitor, 999, 0},
        {"an animal's id on the visitor tab", BookCategory::Visitor, kLastAnimal, 0},
        {"the last animal", BookCategory::Animal, kLastAnimal, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Calls the hub directly instead of OpenBook, because the tab is checked before a frame
        // has run and the frames for the focus are counted by hand.
        Hub().OpenCollectionPanel(c.category, c.focus, nullptr);
        EXPECT_EQ(Grid().CurrentType(), c.category);
        // The focus is applied one frame after the tab is shown, so three frames leave room for
        // it.
        engine::Runtime::RunFrames(3);
        // The lookup runs only for rows marked -1, so an id that is not listed never reaches the
        // division. With 3 cells per row, for example, an entry at index 20 is in row 6.
        const int expectedRow = c.topRow >= 0 ? c.topRow : IndexOf(c.focus) / Grid().numberOfCellsPerRow;
        if (c.topRow < 0) {
            // A focused entry in row 0 would pass without any scrolling, so the target has to lie
            // further down for the row to prove something.
            ASSERT_GT(expectedRow, 0);
            EXPECT_GT(Grid().scroller->ScrollPosition(), 0.0f);
        } else {
            EXPECT_EQ(Grid().scroller->ScrollPosition(), 0.0f);
        }
        EXPECT_NE(Grid().scroller->GetCellViewAtDataIndex(expectedRow), nullptr) << "the row is laid out";
        ClearStack();
    }
}

// The tabs: each lists every entry of its table in table order, a click switches and logs the change, and the book
// reopens on the tab it is asked for.
TEST_F(UICollectionPanelTest, TheTabsListEveryVisitorAndEveryAnimal) {
    // Reads the grid afresh at each call, so the same lambda serves before and after a tab switch.
    const auto ids = [] {
        std::vector<int> shown;
        for (const UICollectionScrollerData& entry : Grid().CurrentData())
            shown.push_back(entry.id);
        return shown;
    };
    const auto tableIds = [](const auto& rows) {
        std::vector<int> list;
        for (const auto& row : rows)
            list.push_back(row->id);
        return list;
    };
    // This order fixes the tab numbers used below: categories[0] is the visitor tab, and "Tab 1"
    // is the animal tab.
    EXPECT_EQ(UICollectionScrollerView::GetCollectionType(),
              (std::vector<BookCategory>{BookCategory::Visitor, BookCategory::Animal}));
    ASSERT_NO_FATAL_FAILURE(OpenBook(BookCategory::Visitor));
    EXPECT_EQ(ids(), tableIds(Tables().Visitor().GetList()));
    EXPECT_TRUE(Book().categories[0].uiToggle->isOn());
    // Cleared so that the toggle lines checked below come from this click and not from opening the
    // book.
    logLines.clear();
    ASSERT_TRUE(Click(std::string(kBook) + "/Frame/Body/Tabs/Tab 1"));
    EXPECT_EQ(Grid().CurrentType(), BookCategory::Animal);
    EXPECT_EQ(ids(), tableIds(Tables().Animal().GetList()));
    // One click changes two toggles, the animal tab going on and the visitor tab going off, and
    // each change must write its own line.
    EXPECT_TRUE(Logged("UICollectionPanel::OnToggleValueChanged: type(Animal), isOn(True), AnyTogglesOn(True)"));
    EXPECT_TRUE(Logged("UICollectionPanel::OnToggleValueChanged: type(Visitor), isOn(False)"));
    for (const auto& entry : Grid().CurrentData())
        EXPECT_EQ(entry.ManagedCode, Managed::Code::Animal);
    ClearStack();
    EXPECT_TRUE(Logged("PlayUIManager::OpenCollectionPanel: Closed. stackCount=0"));
    EXPECT_FALSE(Logged("PlayUIManager::OpenCollectionPanel: stackCount")) << "this entry writes no open line";

    ASSERT_NO_FATAL_FAILURE(OpenBook(BookCategory::Visitor));
    EXPECT_EQ(Grid().CurrentType(), BookCategory::Visitor) << "the asked tab, not the last one";
    ClearStack();
    // The book reloads from the top, on the tab shown last, when asked for no tab.
    ASSERT_NO_FATAL_FAILURE(OpenBook(BookCategory::None));
    EXPECT_EQ(Grid().CurrentType(), BookCategory::Visitor);

    // A category without a table is logged and lists nothing; the others still list theirs.
    logLines.clear();
    // The category without a table goes first, so a load that gave up on it would not reach the
    // two that follow.
    Grid().LoadData({BookCategory::None, BookCategory::Animal, BookCategory::Visitor});
    EXPECT_TRUE(Logged("LoadData:: Wrong CollectionType"));
    Grid().ReloadType(BookCategory::None);
    EXPECT_TRUE(Grid().CurrentData().empty());
    Grid().ReloadType(BookCategory::Visitor);
    EXPECT_EQ(ids(), tableIds(Tables().Visitor().GetList()));
}

// A card asked for an entry that no table has is refused: the opener hears it at once and nothing stays stacked.
TEST_F(UICollectionPanelTest, AnUnknownEntryIsRefused) {
    struct Case {
        int id;
        Managed::Code code;
    };
    // Three ways to miss: an id no table has, a visitor's id asked for as an animal, and an
    // animal's id with no kind given. The last two show that the id alone is not enough to find a
    // row.
    for (const Case& c : std::vector<Case>{
             {999, Managed::Code::Visitor}, {kToby, Managed::Code::Animal}, {kBunny, Managed::Code::None}}) {
        SCOPED_TRACE(c.id);
        logLines.clear();
        int calls = 0;
        Hub().OpenCollectionPopup(c.id, c.code, false, [&calls](const std::any&) { ++calls; });
        // Checked before any frame runs, so the callback has to come from within the open call
        // itself.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(Hub().NumberOpenPanels(), 0);
        EXPECT_FALSE(Hub().IsOpenedCollectionPopup());
        EXPECT_TRUE(Logged("UICollectionPopup::Open: no row"));
        EXPECT_TRUE(Logged("PlayUIManager::OpenCollectionPopup: Closed. stackCount=0"));
        RunTransition();
    }
    // A known one opens, and a second call while it shows is dropped.
    int calls = 0;
    // Both calls share one counter. It must end at 1, from closing the first card; 2 would mean
    // that the dropped call's callback ran as well.
    Hub().OpenCollectionPopup(kMartha, Managed::Code::Visitor, true, [&calls](const std::any&) { ++calls; });
    EXPECT_TRUE(Hub().IsOpenedCollectionPopup());
    Hub().OpenCollectionPopup(kToby, Managed::Code::Visitor, false, [&calls](const std::any&) { ++calls; });
    EXPECT_EQ(Card().id(), kMartha);
    ClearStack();
    EXPECT_EQ(calls, 1);
}

// Marks: a new animal's mark goes once its card has been seen; a visitor's mark stays while its story is unseen and
// goes when the story is replayed, which plays in the dialogue overlay with the book and card out of its way.
TEST_F(UICollectionPanelTest, MarksClearWhenWhatTheyPointAtIsSeen) {
    ASSERT_TRUE(Storages().Animal().AddItem(kBunny, Managed::CollectHow::None));
    Marks().AddAnimal(kBunny);
    ASSERT_NO_FATAL_FAILURE(OpenBook(BookCategory::Animal));
    // The tab's mark stands for the entries below it. The bunny's is the only animal mark set
    // here, so the tab's mark must vanish together with the cell's.
    EXPECT_TRUE(Shown(Book().categories[1].goNotificationMark.Get()));
    UICollectionScrollerCell* bunny = CellAt(IndexOf(kBunny));
    ASSERT_NE(bunny, nullptr);
    EXPECT_TRUE(Shown(bunny->goNotificationMark.Get()));
    // The bunny is the second entry of the animal list, hence cell 1 of row 0; the id check after
    // the click confirms it.
    ASSERT_TRUE(Click(std::string(kBookGrid) + "/Row 0/Cell 1"));
    ASSERT_TRUE(RunUntilReachable(std::string(kCard) + "/Frame/Close"));
    EXPECT_EQ(Card().id(), kBunny);
    RunTransition();
    ASSERT_TRUE(Click(std::string(kCard) + "/Frame/Close"));
    EXPECT_FALSE(Marks().IsAnimalExists(kBunny));
    EXPECT_FALSE(Shown(bunny->goNotificationMark.Get()));
    EXPECT_FALSE(Shown(Book().categories[1].goNotificationMark.Get()));
    ClearStack();

    VisitorStorage& visitors = Storages().Visitor();
    ASSERT_TRUE(visitors.AddItem(kToby, Managed::CollectHow::None));
    // The card's story button can be pressed only when the visitor's story is owned, so the replay
    // further down depends on this.
    ASSERT_TRUE(visitors.AddStory(602002, Managed::CollectHow::None));
    Marks().AddVisitor(kToby, true);
    ASSERT_NO_FATAL_FAILURE(OpenCard(kToby, Managed::Code::Visitor, true));
    EXPECT_TRUE(Shown(Card().goNotificationMark.Get()));
    ASSERT_TRUE(Click(std::string(kCard) + "/Frame/Close"));
    EXPECT_TRUE(Marks().IsVisitorExists(kToby)) << "the story is still unseen";
    RunTransition();

    // Opens the book first and the card over it, so that the replay has two panels to move out of
    // its way.
    ASSERT_NO_FATAL_FAILURE(OpenBook(BookCategory::Visitor));
    ASSERT_NO_FATAL_FAILURE(OpenCard(kToby, Managed::Code::Visitor, true));
    ASSERT_TRUE(Click(std::string(kCard) + "/Frame/Body/Story"));
    // Both marks must be gone as soon as the replay has been started, before the dialogue has been
    // read to its end.
    EXPECT_FALSE(Marks().IsVisitorStoryExists(kToby));
    EXPECT_FALSE(Marks().IsVisitorExists(kToby));
    ASSERT_TRUE(DialogueManager::Instance()->IsOnDialogue());
    EXPECT_EQ(DialogueManager::Instance()->CurrentDialogue()->id,
              Tables().VisitorStory().GetUnitWithVisitorID(kToby)->dialogueID);
    RunTransition();
    EXPECT_FALSE(Book().isActiveAndEnabled());
    EXPECT_FALSE(Card().isActiveAndEnabled());
    ASSERT_TRUE(FinishDialogue()) << "the replay is read by clicks";
    // Neither the book nor the card returns to the stack once the replay is over.
    EXPECT_EQ(Hub().NumberOpenPanels(), 0);
}

using CollectionReachTest = ManagementPanelTest;

// From the main panel with the mouse: the book on its visitor tab, the first visitor's card, and back.
TEST_F(CollectionReachTest, TheBookAndACardAreReachedFromTheMainPanel) {
    // Runs on the plain management fixture, without the advert settings and the piece row used
    // above. Each step waits until its target can be reached or the transition has ended, because
    // a click on a covered or moving widget could miss.
    ASSERT_TRUE(RunUntilReachable("PlayCanvas/MainPanel/Collection"));
    ASSERT_TRUE(Click("PlayCanvas/MainPanel/Collection"));
    ASSERT_TRUE(RunUntilReachable(std::string(kBook) + "/Frame/Close"));
    UICollectionPanel& book = *Hub().collectionPanel.Get();
    EXPECT_EQ(book.view->uiVisitorCollectionScrollerController->CurrentType(), BookCategory::Visitor);
    RunTransition();
    // The first cell of the visitor tab is Martha, the first row of the visitor table.
    ASSERT_TRUE(Click(std::string(kBookGrid) + "/Row 0/Cell 0"));
    ASSERT_TRUE(RunUntilReachable(std::string(kCard) + "/Frame/Close"));
    EXPECT_EQ(Hub().collectionPopup->id(), kMartha);
    EXPECT_FALSE(Hub().collectionPopup->_name->text().empty());
    // The card opens over the book, which stays on the stack below it.
    EXPECT_EQ(Hub().NumberOpenPanels(), 2);
    RunTransition();
    ASSERT_TRUE(Click(std::string(kCard) + "/Frame/Close"));
    RunTransition();
    ASSERT_TRUE(Click(std::string(kBook) + "/Frame/Close"));
    RunTransition();
    EXPECT_EQ(Hub().NumberOpenPanels(), 0);
    // The counts show the closing order: the card goes first and leaves the book, giving 1, then
    // the book goes and gives 0.
    EXPECT_TRUE(Logged("PlayUIManager::OpenCollectionPopup: Closed. stackCount=1"));
    EXPECT_TRUE(Logged("PlayUIManager::OpenCollectionPanel: Closed. stackCount=0"));
}

} // namespace
