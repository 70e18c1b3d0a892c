/*
 * Walks through the production panels by mouse and expects no panel left open at the end. One test
 * follows a whole chain, from the main panel's drop-down to throwing an item away; the other opens
 * each panel by its hub call and closes it by its own button. A panel's path is waited for with
 * Opened before it is clicked, as a panel just asked for may not be ready for the pointer.
 */
#include "ui/ProducePanelTestFixture.h"

#include "game/ui/inventory/UIInventoryPanel.h"

#include <string>

namespace {

constexpr const char* kMain = "PlayCanvas/MainPanel";

using UIProducePanelsReachTest = ProducePanelTest;

// The inventory from the main panel's drop-down, then an item, its throw-away popup and the throw, all by mouse.
TEST_F(UIProducePanelsReachTest, TheInventoryIsReachedFromTheDropdownAndThrowsAwayByMouse) {
    // Two pieces give the list a first cell to click and let the Max button choose more than one.
    HoldConsumable(800101, 2);
    ASSERT_TRUE(RunUntilReachable(std::string(kMain) + "/DropdownMenu/Button"));
    ASSERT_TRUE(Click(std::string(kMain) + "/DropdownMenu/Button"));
    RunTransition();
    ASSERT_TRUE(Click(std::string(kMain) + "/DropdownMenu/Content/Inventory"));
    ASSERT_TRUE(Opened("PlayCanvas/InventoryPopup/Frame/Body/Tabs/Tab 0"));
    // The tab is chosen explicitly, so the walk does not depend on which one the inventory opens
    // with.
    ASSERT_TRUE(Click("PlayCanvas/InventoryPopup/Frame/Body/Tabs/Tab 0"));
    ASSERT_TRUE(Click("PlayCanvas/InventoryPopup/Frame/Body/List/Scroller/Content/Row 0/Cell 0"));
    ASSERT_TRUE(Opened("PlayCanvas/InventoryItemPopup/Frame/Body/Drop"));
    ASSERT_TRUE(Click("PlayCanvas/InventoryItemPopup/Frame/Body/Drop"));
    ASSERT_TRUE(Opened("PlayCanvas/InventoryItemDropPopup/Frame/Body/Max"));
    ASSERT_TRUE(Click("PlayCanvas/InventoryItemDropPopup/Frame/Body/Max"));
    ASSERT_TRUE(Click("PlayCanvas/InventoryItemDropPopup/Frame/Body/Drop"));
    RunTransition();
    // Max takes both pieces: 2 - 2 = 0.
    EXPECT_EQ(Storages().Consumables().GetAmount(800101), 0);
    // Only the inventory is closed by hand. The count of zero below therefore also shows that the
    // two item popups went away after the throw.
    ASSERT_TRUE(Click("PlayCanvas/InventoryPopup/Frame/Close"));
    RunTransition();
    EXPECT_EQ(Hub().NumberOpenPanels(), 0);
}

// Each production panel opened through its entry is closed again with the mouse.
TEST_F(UIProducePanelsReachTest, EveryProductionPanelOpensThroughItsEntryAndClosesByMouse) {
    struct Case {
        const char* name;
        // Kept as a callable so that a panel opens when its turn comes, after the previous one has
        // closed.
        std::function<void()> open;
        // Serves twice: the path is waited for as the sign that the panel is open, then clicked to
        // close it.
        const char* close;
    };
    for (const Case& c : std::vector<Case>{
             {"delivery", [] { Hub().OpenDeliveryPopup(nullptr); }, "PlayCanvas/DeliveryPopup/Frame/Close"},
             {"factory", [] { Hub().OpenFactoryPanel(ItemMaking::Category::Bouquet, nullptr); },
              "PlayCanvas/FactoryPopup/Frame/Close"},
             {"harvester", [] { Hub().OpenHarvestPopup(300401, FacilityLayout::Code::None, nullptr); },
              "PlayCanvas/HarvestPopup/Frame/Close"},
             {"inventory", [] { Hub().OpenInventoryPanel(UIInventoryPopup::Category::Etc, nullptr); },
              "PlayCanvas/InventoryPopup/Frame/Close"},
         }) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        c.open();
        ASSERT_TRUE(Opened(c.close));
        ASSERT_TRUE(Click(c.close));
        RunTransition();
        EXPECT_EQ(Hub().NumberOpenPanels(), 0);
    }
}

} // namespace
