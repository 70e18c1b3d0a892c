#include "ui/ManagementPanelTestFixture.h"

#include "game/scenes/world/WorldManager.h"
#include "game/ui/item/UIFacilityLayoutScrollerController.h"
#include "game/ui/item/UIItemFacilityView.h"
#include "game/ui/item/UIItemPanel.h"

#include <string>

namespace {

using ItemReachCode = FacilityLayout::Code;

constexpr int kLittleCounter = 300131;
constexpr int kCounterSlot = 116;
constexpr const char* kItemReachList = "PlayCanvas/ItemPanel/Frame/Body/Views/FacilityView/Facilities/Content/Cell ";

using UIItemReachTest = ManagementPanelTest;

// What the item menu's facility button and the tutorial's navigation do: the item panel opened on the shop's
// slots, pointing at the counter's slot. From there the player buys the counter with the mouse alone.
TEST_F(UIItemReachTest, APlayerOpensTheFacilityTabAndBuysTheCounterByClicks) {
    WorldManager::Instance()->SetCurrentArea(Managed::AreaCode::FlowerShop);
    Hub().OpenItem(static_cast<int>(UIItemPanel::Category::Facility),
                   static_cast<int>(WorldManager::Instance()->CurrentArea()), kCounterSlot, nullptr);
    EXPECT_TRUE(Logged("PlayUIManager::OpenItem: stackCount=1"));
    ASSERT_TRUE(RunUntilReachable("PlayCanvas/ItemPanel/Frame/Close"));

    auto* view =
        dynamic_cast<UIItemFacilityView*>(Hub().item.Get()->GetCategory(UIItemPanel::Category::Facility)->view.Get());
    ASSERT_NE(view, nullptr);
    int index = -1;
    const auto& data = view->uiFacilityLayoutScrollerController.Get()->Data();
    for (int i = 0; i < static_cast<int>(data.size()); ++i)
        if (!data[i]->isLayoutGroup && static_cast<int>(data[i]->tbUnit->layoutCode) == kCounterSlot)
            index = i;
    ASSERT_GE(index, 0);
    const std::string cell =
        kItemReachList + std::to_string(index) + "/Facilities/Facility " + std::to_string(kLittleCounter);
    ASSERT_TRUE(RunUntilReachable(cell, 10)) << "the slot is in view, pointed at";

    // A locked facility of the same slot only tells why.
    const std::string locked = kItemReachList + std::to_string(index) + "/Facilities/Facility 300132";
    ASSERT_TRUE(Click(locked));
    RunTransition();
    ASSERT_EQ(TopName(), "SimpleNotification");
    ASSERT_TRUE(Click("PlayCanvas/SimpleNotification/Box/OK"));
    RunTransition();

    const std::int64_t coins = Coins();
    ASSERT_TRUE(Click(cell));
    ASSERT_TRUE(RunUntilReachable("PlayCanvas/FacilityPanel/Frame/Body/Buy"));
    EXPECT_EQ(TopName(), "FacilityPanel");
    // A tap while the panel still opens does nothing: the panel could not close after the purchase.
    ASSERT_TRUE(Hub().facility.Get()->IsOnMoving());
    ASSERT_TRUE(Click("PlayCanvas/FacilityPanel/Frame/Body/Buy"));
    EXPECT_EQ(Coins(), coins);
    RunTransition();
    ASSERT_TRUE(Click("PlayCanvas/FacilityPanel/Frame/Body/Buy"));
    EXPECT_EQ(Coins(), coins - 300);
    EXPECT_TRUE(Storages().Facility().ExistFacility(kLittleCounter));
    EXPECT_EQ(Storages().Facility().GetLayout(static_cast<ItemReachCode>(kCounterSlot))->settedID, kLittleCounter);
    RunTransition();
    // The purchase may start the facility's first dialogue; the two panels are gone either way.
    EXPECT_FALSE(Hub().facility.Get()->gameObject().activeSelf());
    EXPECT_FALSE(Hub().item.Get()->gameObject().activeSelf());
    for (const auto& opened : Hub().Opened())
        EXPECT_TRUE(opened.Get() != Hub().facility.Get() && opened.Get() != Hub().item.Get());
    EXPECT_EQ(WorldManager::Instance()->CurrentArea(), Managed::AreaCode::FlowerShop);
}

} // namespace
