/*
 * Drives the factory popup from opening a recipe category to pressing Make, and checks that a make
 * either goes through whole or changes nothing. Each test sets crops, consumables and coins to
 * exact amounts, selects a recipe through its grid cell or directly, and then compares the
 * storages with the material slots, the make button and the notice shown. Staff hired and
 * facilities built stay for the rest of a test, so cases that need them absent come first.
 */
#include "ui/ProducePanelTestFixture.h"

#include "game/tables/ItemMakingTable.h"
#include "game/tables/ItemMakingTableUnit.h"
#include "game/ui/UIManagedItem.h"
#include "game/ui/UIPriceButton.h"
#include "game/ui/factory/UIFactoryPopup.h"
#include "game/ui/factory/UIFactoryScrollerCell.h"
#include "game/ui/factory/UIFactoryScrollerController.h"

#include "vantor/Localization/LocalizationData.h"

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kBait = 800301;
constexpr int kFactoryRose = 800101;
constexpr int kWheat = 200401;
constexpr int kCorn = 200402;
// Turns 2 wheat, 1 corn and a fee of 20 coins into 3 bait. The amounts in the tests below are
// chosen around these numbers.
constexpr int kBaitRecipe = 101;
constexpr int kShed = 300409;
// Cells are reached by adding their row and place, both counted from 0, as in "/Row 0/Cell 0".
constexpr const char* kFactoryGrid = "PlayCanvas/FactoryPopup/Frame/Body/List/Scroller/Content";
constexpr const char* kMake = "PlayCanvas/FactoryPopup/Frame/Body/Info/Make";

// Gives the tests the popup, a way to open it on the bait recipe, and the staff and building that
// a make may depend on.
class UIFactoryPopupTest : public ProducePanelTest {
protected:
    static UIFactoryPopup& Popup() { return *Hub().factory.Get(); }

    // Leaves the popup open with the bait recipe selected, so its slots and make button reflect
    // what is held at that moment; set the amounts before calling it. A failed assertion here ends
    // only this helper.
    void OpenBait() {
        Hub().OpenFactoryPanel(ItemMaking::Category::FishingBait, nullptr);
        ASSERT_TRUE(Opened("PlayCanvas/FactoryPopup/Frame/Close"));
        // The bait recipe is the first cell.
        ASSERT_TRUE(Click(std::string(kFactoryGrid) + "/Row 0/Cell 0"));
        ASSERT_EQ(Popup().SelectedID(), kBaitRecipe);
    }
    // Without this staff member, making bait ends in the notice about the missing facility.
    static void HireInformationStaff() {
        Storages().Staff().AddStaff(Data().GetStaffID(Staff::Code::AQ_Information), Managed::CollectHow::None);
    }
    static void BuildShed() { Data().CollectManagedItem(Managed::Code::Facility, kShed, 1, Managed::CollectHow::None); }
    static std::string Text(const char* key) {
        return Vantor::Localization::LocalizationData(Vantor::Localization::LocalizationTable::UI, key)
            .GetLocalizedString();
    }
};

TEST_F(UIFactoryPopupTest, EachMaterialShowsItsAmountRedWhenShortGreenWhenEnoughAndGatesTheButton) {
    struct Case {
        std::int64_t wheat;
        bool wheatEnough;
        bool makeable;
    };
    // One corn is all the recipe needs, so the wheat alone decides whether the button can be
    // pressed.
    HoldProduct(kCorn, 1);
    // The recipe asks for 2 wheat: 1 is short, 2 is just enough, and 9 shows that a surplus is
    // accepted too.
    for (const Case& c : std::vector<Case>{{1, false, false}, {2, true, true}, {9, true, true}}) {
        SCOPED_TRACE(c.wheat);
        HoldProduct(kWheat, c.wheat);
        OpenBait();
        ASSERT_EQ(Popup().UIMaterialCells.size(), 3u);
        EXPECT_EQ(Popup().UIMaterialCells[0].isEnough, c.wheatEnough);
        EXPECT_TRUE(Popup().UIMaterialCells[1].isEnough);
        EXPECT_EQ(Popup().UIMaterialCells[0].item->txtAmount->text(), UIManagedItem::OwnedAgainstRequired(c.wheat, 2));
        EXPECT_FALSE(Popup().UIMaterialCells[2].item->gameObject().activeSelf()) << "two materials, two slots";
        EXPECT_EQ(Popup().makeButton->Interactable(), c.makeable);
        ClearStack();
    }
}

TEST_F(UIFactoryPopupTest, MakingPassesTheGatesInOrderBeforeAnythingIsSpent) {
    // The notice names the gate expected to stop the make; null means that the make goes through.
    struct Case {
        const char* name;
        bool staff;
        bool full;
        std::int64_t coins;
        const char* notice;
    };
    for (const Case& c : std::vector<Case>{
             // The staff gate comes first: no room either, yet only the facility notice shows.
             {"no information staff", false, true, 100, "NoHarvesterFacility"},
             {"no room", true, true, 100, "InventoryFull"},
             {"cost short", true, false, 19, "NotEnough"},
             {"everything", true, false, 20, nullptr},
         }) {
        SCOPED_TRACE(c.name);
        if (c.staff)
            HireInformationStaff();
        BuildShed();
        // The rose is only filler and must be back at 0 before the total is read below, because
        // HoldConsumable sets an amount and does not add to it. With room for 50 and 3 things
        // held, the filler becomes 48 and the total 51.
        HoldConsumable(kFactoryRose, 0);
        HoldProduct(kWheat, 2);
        HoldProduct(kCorn, 1);
        // One thing more than the inventory holds: a make that adds nothing net is still refused.
        if (c.full)
            HoldConsumable(kFactoryRose, CumulativeParameters::Instance()->FA_Inventory_Capacity() -
                                      CumulativeParameters::Instance()->GetInventoryTotalAmount() + 1);
        HoldConsumable(kBait, 0);
        // The fee is 20, so 19 is one coin short and 20 pays it exactly, leaving 0.
        HoldCoins(c.coins);
        OpenBait();
        logLines.clear();
        ASSERT_TRUE(Click(kMake));
        RunTransition();
        const LocalizationDataTable& texts = Tables().LocalData();
        if (c.notice == nullptr) {
            EXPECT_EQ(Storages().Consumables().GetAmount(kBait), 3);
            EXPECT_EQ(Storages().AreaProduct().GetItemAmount(kWheat), 0);
            EXPECT_EQ(Storages().AreaProduct().GetItemAmount(kCorn), 0);
            EXPECT_EQ(Coins(), 0);
            EXPECT_TRUE(Logged("OpenRewardPopup"));
            // The open popup must show the new amounts after a make, here 0 wheat against the 2
            // required.
            EXPECT_EQ(Popup().UIMaterialCells[0].item->txtAmount->text(), UIManagedItem::OwnedAgainstRequired(0, 2));
        } else {
            const std::string notice =
                std::string(c.notice) == "NoHarvesterFacility" ? texts.NoHarvesterFacility()
                : std::string(c.notice) == "InventoryFull"
                    ? texts.InventoryFull()
                    : texts.NotEnough(Tables().Currency().GetUnit(1)->localName.GetLocalizedString());
            // A notice may come up in either of two panels. The assertion has to stay ahead of the
            // cast, which is valid only because the top panel is known to be one of them.
            const Vantor::UI::UIPanel* top = Top();
            ASSERT_TRUE(top == Hub().notification.Get() || top == Hub().simpleNotification.Get()) << TopName();
            EXPECT_EQ(static_cast<const Vantor::UI::UIConfirmPanel*>(top)->txtNotification->text(), notice);
            EXPECT_EQ(Storages().Consumables().GetAmount(kBait), 0);
            EXPECT_EQ(Storages().AreaProduct().GetItemAmount(kWheat), 2);
            EXPECT_EQ(Coins(), c.coins);
        }
        ClearStack();
    }
}

TEST_F(UIFactoryPopupTest, AMaterialGoneSinceTheRecipeWasShownStopsTheMakeWithNothingSpent) {
    HireInformationStaff();
    BuildShed();
    HoldProduct(kWheat, 2);
    HoldProduct(kCorn, 1);
    HoldCoins(100);
    OpenBait();
    ASSERT_TRUE(Popup().makeButton->Interactable());
    // The corn is sold elsewhere while the popup stays open.
    HoldProduct(kCorn, 0);
    // Calls the handler directly with the fee of 20 coins. The button was enabled with the old
    // amounts, so the handler has to count the materials again before it takes anything.
    Popup().OnClickBuy(true, Managed::Item(Managed::Code::Currency, 1, 20));
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(Storages().AreaProduct().GetItemAmount(kWheat), 2);
    EXPECT_EQ(Storages().Consumables().GetAmount(kBait), 0);
    EXPECT_FALSE(Popup().makeButton->Interactable()) << "the slots show the new amounts";
}

// Nothing is selected when a category opens, so the details stay hidden until a cell is tapped.
TEST_F(UIFactoryPopupTest, TheGridShowsTheCategorysRecipesAndOneSelectionAtATime) {
    Hub().OpenFactoryPanel(ItemMaking::Category::Bouquet, nullptr);
    ASSERT_TRUE(Opened("PlayCanvas/FactoryPopup/Frame/Close"));
    EXPECT_EQ(Popup().view->CurrentData().size(), Tables().ItemMaking().GetList(ItemMaking::Category::Bouquet)->size());
    EXPECT_FALSE(Popup().InfoUI->activeSelf());
    // Keeps materials and coins out of the way, so that the button can be pressed and the missing
    // building is what stops the make.
    HoldProduct(kWheat, 3);
    HoldCoins(100);
    // Taps the second cell and then the first, so the later tap must also clear the earlier
    // selection.
    ASSERT_TRUE(Click(std::string(kFactoryGrid) + "/Row 0/Cell 1"));
    ASSERT_TRUE(Click(std::string(kFactoryGrid) + "/Row 0/Cell 0"));
    const auto cell = [](int i) {
        return FindPath(std::string(kFactoryGrid) + "/Row 0/Cell " + std::to_string(i))->GetComponent<UIFactoryScrollerCell>();
    };
    EXPECT_TRUE(cell(0)->Selected());
    EXPECT_FALSE(cell(1)->Selected());
    EXPECT_TRUE(Popup().InfoUI->activeSelf());
    // The bouquet workshop needs the farm's storehouse, which the start has not.
    ASSERT_TRUE(Click(kMake));
    RunTransition();
    EXPECT_EQ(Top(), Hub().notification.Get());
    EXPECT_EQ(Hub().notification->txtNotification->text(), Tables().LocalData().NoHarvesterFacility());
    EXPECT_EQ(Coins(), 100);
}

// Recipes the shipped table does not have: one the factory cannot show is never made, one without materials is
// decided by its cost alone, and one whose second spend is refused (the same crop asked twice) gives back what the
// first took and the fee, and makes nothing.
TEST_F(UIFactoryPopupTest, ARecipeIsMadeOnlyWhenItCanBeShownAndAFailedSpendGivesEverythingBack) {
    using Managed::Item;
    // Each entry asks for 2 wheat and 3 are held. Two such entries each pass when looked at alone,
    // so the button is enabled. The first spend then leaves 1, the second is refused, and the
    // wheat must return to 3.
    const Item wheat(Managed::Code::AreaProduct, kWheat, 2);
    const Item fee(Managed::Code::Currency, 1, 20);
    struct Case {
        // An id of 0 marks the case that adds no row to the table; it is shown by an id that no
        // row has.
        const char* name;
        int id;
        std::vector<Item> materials;
        std::int64_t coins;
        bool makeable;
        std::int64_t baitMade;
        std::int64_t coinsLeft;
    };
    const std::vector<Case> cases = {
        {"not in the table", 0, {}, 100, false, 0, 100},
        {"four materials", 902, {wheat, wheat, wheat, wheat}, 100, false, 0, 100},
        {"a currency as material", 903, {Item(Managed::Code::Currency, 1, 5)}, 100, false, 0, 100},
        {"no materials, the fee held", 904, {}, 100, true, 1, 80},
        {"no materials, the fee short", 905, {}, 10, true, 0, 10},
        {"the second spend refused", 906, {wheat, wheat}, 100, true, 0, 100},
    };
    ItemMakingTable& table = Tables().ItemMaking();
    // A copy of the lists, taken before rows are added, so that the table can be put back as it
    // was at the end.
    const std::vector<ItemMakingTable::CategoryData> shipped = table.categoryDataList;
    for (auto& group : table.categoryDataList)
        if (group.category == ItemMaking::Category::FishingBait)
            for (const Case& c : cases)
                if (c.id != 0) {
                    auto row = std::make_shared<ItemMakingTableUnit>();
                    row->id = c.id;
                    row->category = ItemMaking::Category::FishingBait;
                    row->item = Item(Managed::Code::Consumables, kBait, 1);
                    row->materials = c.materials;
                    row->cost = fee;
                    group.list.push_back(row);
                }
    // Must run again whenever the lists change, so that the table takes in the added rows; the
    // same holds after they are restored.
    ASSERT_TRUE(table.Initialize());
    HireInformationStaff();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoldProduct(kWheat, 3);
        HoldConsumable(kBait, 0);
        HoldCoins(c.coins);
        Hub().OpenFactoryPanel(ItemMaking::Category::FishingBait, nullptr);
        ASSERT_TRUE(Opened("PlayCanvas/FactoryPopup/Frame/Close"));
        // Selects the recipe without a cell, since one of the cases has no row and so no cell to
        // tap.
        Popup().SetInfoUI(ItemMaking::Category::FishingBait, c.id != 0 ? c.id : 999);
        EXPECT_EQ(Popup().makeButton->Interactable(), c.makeable);
        if (c.makeable) {
            ASSERT_TRUE(Click(kMake));
            RunTransition();
        } else {
            // Click reports false for a button that cannot be pressed, so the make is not even
            // started.
            EXPECT_FALSE(Click(kMake));
        }
        EXPECT_EQ(Storages().Consumables().GetAmount(kBait), c.baitMade);
        EXPECT_EQ(Coins(), c.coinsLeft);
        // Still 3 in each case: the recipe either uses no wheat, is never made, or gives back what
        // it took.
        EXPECT_EQ(Storages().AreaProduct().GetItemAmount(kWheat), 3);
        EXPECT_EQ(Logged("OpenRewardPopup"), c.baitMade > 0);
        ClearStack();
        logLines.clear();
    }
    // The table is shared with other tests, which must not find the added recipes.
    table.categoryDataList = shipped;
    ASSERT_TRUE(table.Initialize());
}

} // namespace
