#include "ui/StorePanelFixture.h"

#include "game/ui/UIManagedItem.h"
#include "game/ui/UIReactedItem.h"
#include "game/ui/plaza/UIPlazaShopPopup.h"
#include "game/ui/store/UIStorePriceButton.h"
#include "game/ui/store/UIStoreScrollerCell.h"

#include "game/data/StorageContainer.h"

#include <string>

namespace {

using UIStoreReachTest = StorePanelTest;

// The player opens the store from the main panel's store button on its packages, switches the tabs, buys the
// advert coin row after its advert and sees the coin counter rise, and leaves by the close button.
TEST_F(UIStoreReachTest, APlayerBuysAdvertCoinsInTheStoreWithTheMouse) {
    ASSERT_TRUE(Click(Path("Store")));
    ASSERT_TRUE(RunUntilReachable(std::string(kStore) + "/Frame/Close"));
    EXPECT_EQ(Store().CurrentCategory(), Store::Category::Package);
    ASSERT_TRUE(Click(std::string(kStore) + "/Frame/Body/Tabs/Tab 2"));
    EXPECT_EQ(Store().CurrentCategory(), Store::Category::Game);
    ASSERT_TRUE(Click(std::string(kStore) + "/Frame/Body/Tabs/Tab 1"));
    EXPECT_EQ(Store().CurrentCategory(), Store::Category::Currency);

    auto* cell = Shown<UIStoreScrollerCell>(101);
    ASSERT_NE(cell, nullptr);
    const std::int64_t before = Coins();
    ASSERT_TRUE(Click(PathOf(&cell->uiPrice->gameObject())));
    engine::Runtime::RunFrames(5);
    engine::Runtime::RunFor(engine::Runtime::Seconds(1.5));
    EXPECT_EQ(Coins(), before + 500);
    EXPECT_EQ(Store().currencyUICoin->txtAmount->text(), UIManagedItem::FormatAmount(before + 500));

    // The coins' notice, then the way out.
    ASSERT_TRUE(ClickWhenReady("PlayCanvas/AcquisitionNotification/Frame/Close"));
    ASSERT_TRUE(ClickWhenReady(std::string(kStore) + "/Frame/Close"));
    RunTransition();
    EXPECT_FALSE(Store().gameObject().activeSelf());
}

// The plaza shop, once opened, is used with the mouse: its tabs, a purchase through the confirmation, the refresh.
TEST_F(UIStoreReachTest, APlayerTradesAtThePlazaShopWithTheMouse) {
    Hub().OpenPlazaShopPopup(PlazaShop::Category::Buy, nullptr);
    const std::string popup = "PlayCanvas/PlazaShopPopup/Frame";
    ASSERT_TRUE(ClickWhenReady(popup + "/Body/Cells/Cell 0/Price"));
    ASSERT_TRUE(ClickWhenReady("PlayCanvas/PlazaShopConfirmPopup/Frame/Body/Trade"));
    ASSERT_TRUE(ClickWhenReady("PlayCanvas/Notification/Box/OK"));
    ASSERT_TRUE(ClickWhenReady(popup + "/Body/Tabs/Tab 1"));
    EXPECT_EQ(Hub().plazaShopPopup->CurrentCategory(), PlazaShop::Category::Sell);
    ASSERT_TRUE(ClickWhenReady(popup + "/Body/Refresh"));
    ASSERT_TRUE(ClickWhenReady("PlayCanvas/Notification/Box/OK"));
    ASSERT_TRUE(ClickWhenReady(popup + "/Close"));
    RunTransition();
    EXPECT_FALSE(Hub().plazaShopPopup->gameObject().activeSelf());
}

} // namespace
