/*
 * Checks the inventory panel and the two popups behind it: tabs and capacity on the panel, using
 * or dropping on the item popup, and the amount on the drop popup. Tests set the holdings first,
 * open a panel through Hub(), click by scene path, and then compare both the widgets and the
 * storages. The panel remembers its tab between openings, so the order of openings within a test
 * matters. Clicks that close or swap popups are followed by RunTransition() or an Opened() check
 * before the result is read.
 */
#include "ui/ProducePanelTestFixture.h"

#include "game/tables/RandomBoxTableUnit.h"
#include "game/ui/UIManagedItem.h"
#include "game/ui/inventory/UIInventoryItemDropPopup.h"
#include "game/ui/inventory/UIInventoryItemPopup.h"
#include "game/ui/inventory/UIInventoryPanel.h"
#include "game/ui/inventory/UIInventoryScrollerController.h"

#include <string>
#include <vector>

namespace {

using InventoryPanelCategory = UIInventoryPopup::Category;
constexpr int kRoseItem = 800101;
constexpr int kWheatItem = 200401;
constexpr int kBox = 810701;
constexpr int kShedItem = 300409;
constexpr const char* kGridItem = "PlayCanvas/InventoryPopup/Frame/Body/List/Scroller/Content";

class UIInventoryPanelTest : public ProducePanelTest {
protected:
    static UIInventoryPanel& Panel() { return *Hub().inventory.Get(); }
    static UIInventoryItemPopup& ItemPopup() { return *Hub().inventoryItemPopup.Get(); }
    static UIInventoryItemDropPopup& DropPopup() { return *Hub().inventoryItemDropPopup.Get(); }
    void OpenPanel(InventoryPanelCategory category) {
        Hub().OpenInventoryPanel(category, nullptr);
        ASSERT_TRUE(Opened("PlayCanvas/InventoryPopup/Frame/Close"));
    }
    // Lists the ids behind the current tab rather than the cells on screen. The tests look for an
    // id with Contains() because other held items may share the tab.
    static std::vector<int> Shown() {
        std::vector<int> ids;
        for (const auto& entry : Panel().view->CurrentData())
            ids.push_back(entry.managedItem.id);
        return ids;
    }
    static bool Contains(const std::vector<int>& ids, int id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
};

TEST_F(UIInventoryPanelTest, TabsListWhatIsHeldAndNoneKeepsTheLastTab) {
    HoldConsumable(kRoseItem, 2);
    HoldProduct(kWheatItem, 5);
    OpenPanel(InventoryPanelCategory::None);
    EXPECT_EQ(Panel().CurrentCategory(), InventoryPanelCategory::Etc) << "the first opening with None shows the rest";
    ClearStack();
    OpenPanel(InventoryPanelCategory::Harvest);
    EXPECT_TRUE(Contains(Shown(), kRoseItem));
    EXPECT_TRUE(Contains(Shown(), kWheatItem));
    EXPECT_FALSE(Panel().emptyCategoryText->gameObject().activeSelf());
    // Tab paths count from zero: Harvest is Tab 0, the same index as in categories below, and
    // Fishing is Tab 1.
    ASSERT_TRUE(Click("PlayCanvas/InventoryPopup/Frame/Body/Tabs/Tab 1"));
    EXPECT_EQ(Panel().CurrentCategory(), InventoryPanelCategory::Fishing);
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(Panel().emptyCategoryText->gameObject().activeSelf()) << "nothing of the fishing tab is held";
    ClearStack();
    OpenPanel(InventoryPanelCategory::None);
    // None picks no tab of its own, so the Fishing tab chosen by the click survives the close and
    // the reopening.
    EXPECT_EQ(Panel().CurrentCategory(), InventoryPanelCategory::Fishing);
    EXPECT_EQ(
        Panel().categories[0].txtLabel->text(),
        Vantor::Localization::LocalizationData(Vantor::Localization::LocalizationTable::UI, "Inventory/Tab/Harvest")
            .GetLocalizedString());
}

TEST_F(UIInventoryPanelTest, TheCapacityTurnsRedOnlyOverTheLimit) {
    // The facility is collected before the capacity is read, so the limit compared below already
    // includes whatever it adds.
    Data().CollectManagedItem(Managed::Code::Facility, kShedItem, 1, Managed::CollectHow::None);
    const std::int64_t capacity = CumulativeParameters::Instance()->FA_Inventory_Capacity();
    ASSERT_GT(capacity, 0);
    struct Case {
        std::int64_t over;
        bool red;
    };
    // Exactly at the limit is still black. The case below the limit comes after the red one, so it
    // also shows that the colour goes back.
    for (const Case& c : std::vector<Case>{{0, false}, {20, true}, {-1, false}}) {
        SCOPED_TRACE(c.over);
        // Wheat from the previous round must be gone before the total is taken, or it would be
        // counted among the other items.
        HoldProduct(kWheatItem, 0);
        const std::int64_t others = CumulativeParameters::Instance()->GetInventoryTotalAmount();
        // Fills the inventory to an exact total whatever else is held. With a capacity of 100, 10
        // other items and over = 20, this holds 110 wheat, and the text reads "120 / 100".
        HoldProduct(kWheatItem, capacity + c.over - others);
        OpenPanel(InventoryPanelCategory::Harvest);
        EXPECT_EQ(Panel().capacityText->text(), std::to_string(capacity + c.over) + " / " + std::to_string(capacity));
        const engine::Color expected =
            c.red ? engine::Color{1.0f, 0.0f, 0.0f, 1.0f} : engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
        EXPECT_EQ(Panel().capacityText->color(), expected);
        ClearStack();
    }
}

TEST_F(UIInventoryPanelTest, ThrowingAwayChoosesAnAmountFromOneToWhatIsHeld) {
    HoldProduct(kWheatItem, 3);
    OpenPanel(InventoryPanelCategory::Harvest);
    ASSERT_TRUE(Click(std::string(kGridItem) + "/Row 0/Cell 0"));
    ASSERT_TRUE(Opened("PlayCanvas/InventoryItemPopup/Frame/Body/Drop"));
    EXPECT_FALSE(ItemPopup().btnUse->gameObject().activeSelf());
    ASSERT_TRUE(Click("PlayCanvas/InventoryItemPopup/Frame/Body/Drop"));
    ASSERT_TRUE(Opened("PlayCanvas/InventoryItemDropPopup/Frame/Body/Drop"));
    struct Step {
        const char* button;
        std::int64_t amount;
    };
    // The steps run in sequence on one popup, each starting from the last amount. The first Minus
    // stays at 1, the third Plus stays at the 3 held, and Max jumps from 2 to 3. The last Minus
    // leaves 2, so the drop below takes 2 of 3 and 1 remains.
    for (const Step& step : std::vector<Step>{
             {"Minus", 1}, {"Plus", 2}, {"Plus", 3}, {"Plus", 3}, {"Minus", 2}, {"Max", 3}, {"Minus", 2}}) {
        SCOPED_TRACE(step.button);
        ASSERT_TRUE(Click(std::string("PlayCanvas/InventoryItemDropPopup/Frame/Body/") + step.button));
        EXPECT_EQ(DropPopup().currentAmount(), step.amount);
        EXPECT_EQ(DropPopup().currentAmountText->text(), std::to_string(step.amount));
    }
    ASSERT_TRUE(Click("PlayCanvas/InventoryItemDropPopup/Frame/Body/Drop"));
    RunTransition();
    EXPECT_EQ(Storages().AreaProduct().GetItemAmount(kWheatItem), 1);
    EXPECT_FALSE(DropPopup().gameObject().activeSelf());
}

TEST_F(UIInventoryPanelTest, ARandomBoxIsSpentThenItsRewardGivenAndAnEmptyBoxIsRefused) {
    const auto box = std::dynamic_pointer_cast<RandomBoxTableUnit>(Tables().Consumables().GetUnit(kBox));
    ASSERT_TRUE(box);
    // The first half needs something to draw, otherwise the box would be refused there as well.
    ASSERT_FALSE(box->randomBox.items.empty());
    HoldConsumable(kBox, 2);
    Hub().OpenInventoryItemPopup(Managed::Item(Managed::Code::Consumables, kBox, 2), nullptr);
    ASSERT_TRUE(Opened("PlayCanvas/InventoryItemPopup/Frame/Body/Use"));
    EXPECT_FALSE(ItemPopup().btnClose->gameObject().activeSelf());
    ASSERT_TRUE(Click("PlayCanvas/InventoryItemPopup/Frame/Body/Use"));
    EXPECT_EQ(Storages().Consumables().GetAmount(kBox), 1);
    EXPECT_TRUE(Logged("OpenRandomBoxResult"));
    ClearStack();

    // A box row with nothing to draw keeps the box and says so.
    const Managed::WeightedDropItems kept = box->randomBox;
    box->randomBox.items.clear();
    Hub().OpenInventoryItemPopup(Managed::Item(Managed::Code::Consumables, kBox, 1), nullptr);
    ASSERT_TRUE(Opened("PlayCanvas/InventoryItemPopup/Frame/Body/Use"));
    ASSERT_TRUE(Click("PlayCanvas/InventoryItemPopup/Frame/Body/Use"));
    RunTransition();
    box->randomBox = kept;
    // Still 1, the box left from the first half: the refusal happens before anything is spent.
    EXPECT_EQ(Storages().Consumables().GetAmount(kBox), 1);
    EXPECT_EQ(Top(), Hub().notification.Get());
    EXPECT_EQ(
        Hub().notification->txtNotification->text(),
        Vantor::Localization::LocalizationData(Vantor::Localization::LocalizationTable::UI, "Inventory/Item/EmptyBox")
            .GetLocalizedString());
}

// Each box opened by mouse: the result's OK brings back the item popup with the boxes left, and the last box closes
// it.
TEST_F(UIInventoryPanelTest, TheItemPopupCountsTheBoxesLeftAndClosesWithTheLast) {
    const auto box = std::dynamic_pointer_cast<RandomBoxTableUnit>(Tables().Consumables().GetUnit(kBox));
    ASSERT_TRUE(box);
    HoldConsumable(kBox, 2);
    Hub().OpenInventoryItemPopup(Managed::Item(Managed::Code::Consumables, kBox, 2), nullptr);
    // Each value is the number of boxes after that round's opening, 2 to 1 and then 1 to 0. The
    // popup is not opened again inside the loop, so the second round works only if the result's OK
    // has brought it back.
    for (std::int64_t left : {1, 0}) {
        SCOPED_TRACE(left);
        ASSERT_TRUE(Opened("PlayCanvas/InventoryItemPopup/Frame/Body/Use"));
        ASSERT_TRUE(Click("PlayCanvas/InventoryItemPopup/Frame/Body/Use"));
        ASSERT_TRUE(Opened("PlayCanvas/RandomBoxResult/Frame/Body/OKRow/OK"));
        ASSERT_TRUE(Click("PlayCanvas/RandomBoxResult/Frame/Body/OKRow/OK"));
        RunTransition();
        EXPECT_EQ(Storages().Consumables().GetAmount(kBox), left);
        EXPECT_EQ(ItemPopup().gameObject().activeSelf(), left > 0);
        // The amount shown is compared only while the popup is up; after the last box it has
        // closed.
        if (left > 0) {
            EXPECT_EQ(ItemPopup().ShownItem().amount, left);
        }
    }
    // Neither the result nor the item popup may stay on the stack after the last box.
    EXPECT_EQ(Hub().NumberOpenPanels(), 0);
}

} // namespace
