/*
 * Drives the aquarium display popup by clicking its grid cells and submit button, then compares
 * what the popup, its cells, the tank storage and the product amounts report. A typical run holds
 * some fish products, opens the popup, clicks cells to mark kinds and submits, which moves one
 * fish of each marked kind from the held products into the tank. Amounts are set before the popup
 * opens, since the tests read the list as it was filled at opening. Setup brings held aquarium
 * products to zero and empties the tank, so the counts come from the test itself.
 */
#include "ui/LocalizedUIText.h"
#include "ui/ProducePanelTestFixture.h"

#include "game/data/settings/AppSettingContainer.h"
#include "game/objects/aquarium/FishInTank.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/ui/aquarium/UIAquariumDisplayPopup.h"
#include "game/ui/aquarium/UIAquariumDisplayScrollerCell.h"
#include "game/ui/aquarium/UIAquariumDisplayScrollerController.h"
#include "game/ui/aquarium/UIAquariumDisplayScrollerView.h"

#include "vantor/Localization/LocalizationData.h"

#include <string>
#include <vector>

namespace {

constexpr int kGoldfish = 200501;
constexpr int kGuppy = 200502;
constexpr int kNeonTetra = 200503;
constexpr const char* kPopup = "PlayCanvas/AquariumDisplayPopup";
constexpr const char* kSubmit = "PlayCanvas/AquariumDisplayPopup/Frame/Body/Submit";
// Rows and cells are found by name below this path; CellPath builds the rest.
constexpr const char* kAquariumGrid = "PlayCanvas/AquariumDisplayPopup/Frame/Body/List/Scroller/Content";

class UIAquariumDisplayPopupTest : public ProducePanelTest {
protected:
    // Products without a storage entry are skipped, so zeroing the amounts asks nothing of kinds
    // the start does not hold.
    void SetUp() override {
        ProducePanelTest::SetUp();
        // Only what a test holds is listed.
        if (const auto* rows = Tables().AreaProduct().GetList(Managed::AreaCode::Aquarium))
            for (const auto& row : *rows)
                if (Storages().AreaProduct().GetItem(row->id) != nullptr)
                    HoldProduct(row->id, 0);
        EmptyTank();
    }

    static UIAquariumDisplayPopup& Popup() { return *Hub().aquariumDisplay.Get(); }
    static UIAquariumDisplayScrollerController& List() {
        return *Popup().view->uiAquariumDisplayScrollerController.Get();
    }
    static WorldStorage& World() { return Storages().World(); }

    // Opened as the aquarium menu's entry would open it: no arguments but the callback.
    void OpenPopup() {
        // The wait for the close button comes before the transition is run out, so clicks that
        // follow meet a popup that already takes input.
        Popup().Open(nullptr);
        ASSERT_TRUE(RunUntilReachable(std::string(kPopup) + "/Frame/Close"));
        RunTransition();
    }
    // Maps a flat list index to the grid, three cells to a row: index 4 gives Row 1, Cell 1.
    static std::string CellPath(int index) {
        return std::string(kAquariumGrid) + "/Row " + std::to_string(index / 3) + "/Cell " + std::to_string(index % 3);
    }
    // Walks a copy of the tank's list, because RemoveFishInTank changes the stored one during the
    // loop. Removal goes by dataID, which tells apart several fish of one kind.
    static void EmptyTank() {
        const std::vector<WorldStorage::FishData> fish = World().GetFishInTank();
        for (const WorldStorage::FishData& one : fish)
            World().RemoveFishInTank(one.dataID);
    }
    static int MaxFish() { return Data().Settings()->Play().fishTank.maxFish; }
    // Product ids in the tank's stored order, so a comparison checks the order of entry as well as
    // the kinds.
    static std::vector<int> TankKinds() {
        std::vector<int> kinds;
        for (const WorldStorage::FishData& fish : World().GetFishInTank())
            kinds.push_back(fish.areaProductID);
        return kinds;
    }
};

TEST_F(UIAquariumDisplayPopupTest, OneFishOfEachMarkedKindSwimsInTheTankInTheOrderMarked) {
    HoldProduct(kGoldfish, 3);
    HoldProduct(kGuppy, 1);
    HoldProduct(kNeonTetra, 2);
    OpenPopup();
    ASSERT_EQ(List().CurrentData().size(), 3u);
    // The goldfish is marked, taken back and marked again: it moves to the end.
    for (int cell : {0, 1, 2, 0, 0})
        ASSERT_TRUE(Click(CellPath(cell)));
    // By kind, the marks grow to goldfish, guppy, tetra; the fourth click leaves guppy, tetra and
    // the fifth appends the goldfish. Clicking a marked cell therefore unmarks it, and a new mark
    // goes last instead of returning to its old place.
    EXPECT_EQ(Popup().UsedFishList(), (std::vector<int>{kGuppy, kNeonTetra, kGoldfish}));
    ASSERT_TRUE(Click(kSubmit));
    RunTransition();

    EXPECT_FALSE(Popup().gameObject().activeSelf());
    EXPECT_EQ(TankKinds(), (std::vector<int>{kGuppy, kNeonTetra, kGoldfish}));
    // A stored fish needs a matching object in the scene too, looked up by the dataID of the
    // single fish and not by its product id.
    for (const WorldStorage::FishData& fish : World().GetFishInTank()) {
        SCOPED_TRACE(fish.areaProductID);
        EXPECT_EQ(fish.life, UIAquariumDisplayPopup::FishLife(fish.areaProductID));
        EXPECT_GT(fish.life, 0);
        EXPECT_NE(LoadedObjectManager::Instance()->FindFishInTank(fish.dataID), nullptr) << "the fish swims";
    }
    // One fish leaves each held amount however many are held: 3 becomes 2, 1 becomes 0 and 2
    // becomes 1.
    EXPECT_EQ(Storages().AreaProduct().GetItemAmount(kGoldfish), 2);
    EXPECT_EQ(Storages().AreaProduct().GetItemAmount(kGuppy), 0);
    EXPECT_EQ(Storages().AreaProduct().GetItemAmount(kNeonTetra), 1);

    // The guppy's last fish went in: it is no longer listed, and nothing is marked at the new opening.
    OpenPopup();
    std::vector<int> listed;
    for (const UIAquariumDisplayScrollerData& entry : List().CurrentData())
        listed.push_back(entry.tbUnit->id);
    EXPECT_EQ(listed, (std::vector<int>{kGoldfish, kNeonTetra}));
    EXPECT_TRUE(Popup().UsedFishList().empty());
    EXPECT_FALSE(Reachable(kSubmit)) << "submit is off until a fish is marked";
}

TEST_F(UIAquariumDisplayPopupTest, TheTankTakesUpToItsMostAndRefusesOneMoreAsAWhole) {
    // The limit comes from the settings, so the cases are built relative to it. At least 3 is
    // needed for most - 3 to be a valid count of fish.
    const int most = MaxFish();
    ASSERT_GE(most, 3);
    struct Case {
        int inTank;
        int marked;
        bool accepted;
    };
    // With a limit of 10, 8 + 2 reaches 10 and is accepted, while 9 + 2 makes 11 and is refused
    // even though one of the two would fit.
    for (const Case& c : std::vector<Case>{
             {0, 3, true}, {most - 2, 2, true}, {most - 1, 2, false}, {most, 1, false}, {most - 3, 3, true}}) {
        SCOPED_TRACE(std::to_string(c.inTank) + " in the tank, " + std::to_string(c.marked) + " marked");
        // Tank and amounts are set anew for each case, as the popup and the storages carry over
        // from the one before.
        EmptyTank();
        for (int i = 0; i < c.inTank; ++i)
            World().AddFishInTank(kGoldfish, 3);
        for (int id : {kGoldfish, kGuppy, kNeonTetra})
            HoldProduct(id, 2);
        OpenPopup();
        for (int cell = 0; cell < c.marked; ++cell)
            ASSERT_TRUE(Click(CellPath(cell)));
        ASSERT_TRUE(Click(kSubmit));
        RunTransition();
        if (c.accepted) {
            EXPECT_EQ(World().GetFishInTankCount(), c.inTank + c.marked);
            EXPECT_FALSE(Popup().gameObject().activeSelf());
            // The goldfish sits in cell 0, which every case marks, so its amount alone shows
            // whether fish were taken: 1 after an accepted choice, 2 after a refused one.
            EXPECT_EQ(Storages().AreaProduct().GetItemAmount(kGoldfish), 1);
        } else {
            EXPECT_EQ(World().GetFishInTankCount(), c.inTank) << "no fish of the choice goes in";
            EXPECT_EQ(Storages().AreaProduct().GetItemAmount(kGoldfish), 2);
            EXPECT_EQ(Top(), Hub().notification.Get());
            EXPECT_EQ(Hub().notification->txtNotification->text(), UIText("Aquarium/Display/CantDisplay"));
            EXPECT_TRUE(Popup().gameObject().activeSelf()) << "the popup stays with its marks";
            EXPECT_EQ(Popup().UsedFishList().size(), static_cast<std::size_t>(c.marked));
        }
        // A refusal leaves the notice and the popup open, so both go before the next case opens
        // the popup again.
        ClearStack();
        Popup().Close();
        RunTransition();
    }
}

TEST_F(UIAquariumDisplayPopupTest, TheSubmitIsOnOnlyWhileAFishIsMarkedAndMarksFollowTheKindShown) {
    HoldProduct(kGoldfish, 1);
    HoldProduct(kGuppy, 1);
    OpenPopup();
    EXPECT_FALSE(Reachable(kSubmit));
    ASSERT_TRUE(Click(CellPath(1)));
    EXPECT_TRUE(Reachable(kSubmit));
    // The component is kept across the next steps, so the same cell can be filled with other data
    // while the popup's marks stay as they are.
    auto* guppyCell = FindPath(CellPath(1))->GetComponent<UIAquariumDisplayScrollerCell>();
    ASSERT_NE(guppyCell, nullptr);
    EXPECT_EQ(guppyCell->Id(), kGuppy);
    EXPECT_TRUE(guppyCell->IsMarked());
    // A cell filled again asks the popup for the mark of the kind it now shows.
    guppyCell->SetData(&List().CurrentData()[0]);
    EXPECT_FALSE(guppyCell->IsMarked());
    guppyCell->SetData(&List().CurrentData()[1]);
    EXPECT_TRUE(guppyCell->IsMarked());
    ASSERT_TRUE(Click(CellPath(1)));
    EXPECT_FALSE(Reachable(kSubmit)) << "taking the only mark back turns the submit off";
    EXPECT_TRUE(Popup().UsedFishList().empty());

    // Leaves a mark standing at the close, so the later opening can prove that it was dropped and
    // not merely never set.
    ASSERT_TRUE(Click(CellPath(0)));
    ASSERT_TRUE(Click(std::string(kPopup) + "/Frame/Close"));
    RunTransition();
    EXPECT_EQ(World().GetFishInTankCount(), 0) << "closing puts nothing in the tank";
    // The action is static and outlives any one opening; it has to be empty once the popup is
    // closed.
    EXPECT_FALSE(UIAquariumDisplayPopup::UpdateDisplayFishListAction) << "the cells reach no hidden popup";
    OpenPopup();
    EXPECT_TRUE(Popup().UsedFishList().empty());
    EXPECT_FALSE(FindPath(CellPath(0))->GetComponent<UIAquariumDisplayScrollerCell>()->IsMarked());
}

TEST_F(UIAquariumDisplayPopupTest, WithNoFishHeldTheListIsEmptyAndSaysSo) {
    OpenPopup();
    EXPECT_TRUE(List().CurrentData().empty());
    EXPECT_EQ(List().emptyText->text(), UIText("Aquarium/Display/NoAmount"));
    // TotalData keeps the area's whole product list even when nothing is held; CurrentData is the
    // part with an amount.
    EXPECT_EQ(List().TotalData().size(), Tables().AreaProduct().GetList(Managed::AreaCode::Aquarium)->size());
    Popup().Close();
    RunTransition();
    HoldProduct(kNeonTetra, 4);
    OpenPopup();
    // The same popup is opened a second time, so the empty text has to be cleared and not just
    // left unset.
    ASSERT_EQ(List().CurrentData().size(), 1u);
    EXPECT_EQ(List().emptyText->text(), "");
    auto* cell = FindPath(CellPath(0))->GetComponent<UIAquariumDisplayScrollerCell>();
    EXPECT_EQ(cell->amount->text(), "4");
    EXPECT_FALSE(FindPath(CellPath(1) + "/Card")->activeSelf()) << "a cell past the list hides its card";
}

TEST_F(UIAquariumDisplayPopupTest, AFishsLifeIsItsFirstGradesFishLifeTruncated) {
    const auto row = Tables().AreaProduct().GetUnit(kGuppy);
    ASSERT_TRUE(row);
    // Points into the table's own row, not a copy, so writing through it changes what FishLife
    // reads next.
    AreaProduct::Parameter* life = nullptr;
    for (AreaProduct::Parameter& parameter : row->grades.at(0).parameters)
        if (parameter.code == AreaProduct::Parameter::Code::FishLife)
            life = &parameter;
    ASSERT_NE(life, nullptr);
    const float kept = life->value;
    struct Case {
        float value;
        int expected;
    };
    // The fraction is cut off and not rounded: 3.99 gives 3, and 0.5 gives 0.
    for (const Case& c : std::vector<Case>{{3.0f, 3}, {3.99f, 3}, {0.5f, 0}, {12.2f, 12}}) {
        life->value = c.value;
        EXPECT_EQ(UIAquariumDisplayPopup::FishLife(kGuppy), c.expected) << c.value;
    }
    // Rounding would give 5 here, so the expected 4 shows that a submitted fish gets the truncated
    // life too.
    life->value = 4.7f;
    HoldProduct(kGuppy, 1);
    OpenPopup();
    ASSERT_TRUE(Click(CellPath(0)));
    ASSERT_TRUE(Click(kSubmit));
    RunTransition();
    // The table value is put back before the tank is checked. The fish keeps the life it got on
    // entry, so its 4 does not depend on the row any more.
    life->value = kept;
    ASSERT_EQ(World().GetFishInTankCount(), 1);
    EXPECT_EQ(World().GetFishInTank().front().life, 4);
}

} // namespace
