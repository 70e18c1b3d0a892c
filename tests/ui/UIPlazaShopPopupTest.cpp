/*
 * Drives the plaza shop popup and its confirmation popup by clicks on canvas paths, and compares
 * cells, notices and the player's holdings with the offer kept by the shop handler and the world
 * storage. A test opens the shop through the hub, clicks a price or a tab, runs the panel
 * transition and only then looks at the outcome. Holdings are set before the click they matter
 * for, because they decide between a confirmation and a notice. Redraw counts are taken just
 * before a step, so the difference belongs to that step alone.
 */
#include "ui/StorePanelFixture.h"

#include "game/ui/UIManagedItem.h"
#include "game/ui/plaza/UIPlazaShopCell.h"
#include "game/ui/plaza/UIPlazaShopConfirmPopup.h"
#include "game/ui/plaza/UIPlazaShopPopup.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/data/storages/WorldStorage.h"
#include "game/scenes/PlazaShopHandler.h"
#include "game/tables/TableContainer.h"

#include "engine/localization/Localization.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kPlazaShopPopupPopup = "PlayCanvas/PlazaShopPopup";

// Looks the key up at the time of the call, so expected texts follow the string table instead of
// being written out in the tests.
std::string En(const char* key) {
    return engine::Localization::GetLocalizedString("UI", key);
}

class UIPlazaShopPopupTest : public StorePanelTest {
protected:
    static UIPlazaShopPopup& Popup() { return *Hub().plazaShopPopup.Get(); }
    static std::vector<PlazaShop::Item> Offer(PlazaShop::Category category) {
        // The handler answers with a pair whose first part is the offer. It is returned by value,
        // so a later trade or refresh cannot change a list a test still compares with.
        return PlazaShopHandler::Instance()->GetItemInformation(category).first;
    }
    static std::vector<UIPlazaShopCell*> ShownCells() {
        std::vector<UIPlazaShopCell*> shown;
        // Inactive cells are skipped, which leaves one pointer per shown cell in the popup's own
        // order. The pointers are borrowed from the popup.
        for (const auto& cell : Popup().cells)
            if (cell->gameObject().activeSelf())
                shown.push_back(cell.Get());
        return shown;
    }
    static void OpenShop(PlazaShop::Category category) {
        Hub().OpenPlazaShopPopup(category, nullptr);
        RunTransition();
    }
    static std::string Notice() {
        auto* box = Hub().notification.Get();
        return box->gameObject().activeSelf() ? box->txtNotification->text() : std::string("<none>");
    }
    static void CloseNotice() {
        RunTransition();
        // With no notice up, the helper only runs the transitions, so it can be called after any
        // step.
        if (Hub().notification->gameObject().activeSelf()) {
            ASSERT_TRUE(Click("PlayCanvas/Notification/Box/OK"));
        }
        RunTransition();
    }
    // Holds exactly `amount` of what `what` names.
    static void SetHeld(const Managed::Item& what, std::int64_t amount) {
        // Only the difference is moved: with 300 held and 1000 wanted, 700 are collected; with 300
        // held and 0 wanted, 300 are consumed; equal amounts change nothing.
        const std::int64_t held = Data().GetCollectedAmount(what.code, what.id);
        if (held > amount) {
            ASSERT_TRUE(Data().ConsumeManagedItem({what.code, what.id, held - amount}, Managed::ConsumeWhere::None));
        } else if (held < amount) {
            ASSERT_TRUE(Data().CollectManagedItem(what.code, what.id, amount - held, Managed::CollectHow::None));
        }
    }
    static std::int64_t Held(const Managed::Item& what) { return Data().GetCollectedAmount(what.code, what.id); }
};

TEST_F(UIPlazaShopPopupTest, CellsShowTheOfferInStoredOrderWithTheOffersOwnPrice) {
    for (PlazaShop::Category category : {PlazaShop::Category::Buy, PlazaShop::Category::Sell}) {
        SCOPED_TRACE(static_cast<int>(category));
        OpenShop(category);
        EXPECT_EQ(Popup().CurrentCategory(), category);
        const std::vector<PlazaShop::Item> offer = Offer(category);
        const std::vector<UIPlazaShopCell*> cells = ShownCells();
        // An empty offer would let the loop below pass without comparing anything.
        ASSERT_FALSE(offer.empty());
        // The loop indexes both lists with the same i, so unequal sizes have to end the test here.
        ASSERT_EQ(cells.size(), offer.size());
        for (std::size_t i = 0; i < offer.size(); ++i) {
            EXPECT_EQ(cells[i]->Row()->id, offer[i].id);
            EXPECT_EQ(cells[i]->price->txtAmount->text(), UIManagedItem::FormatAmount(offer[i].price));
        }
        // Closing ends the round, so the other category is reached by a new opening and not by a
        // tab click.
        Popup().Close();
        RunTransition();
    }
}

TEST_F(UIPlazaShopPopupTest, OpeningOnTheShownTabDrawsOnceAndTheSellTabSwitchesTheBuyToggleOff) {
    OpenShop(PlazaShop::Category::Buy);
    // The first opening leaves the popup on the buy tab. The next one therefore asks for the tab
    // already selected, and one redraw is expected from it, not a second one from the toggle.
    Popup().Close();
    RunTransition();
    int redraws = Popup().Redraws();
    OpenShop(PlazaShop::Category::Buy);
    EXPECT_EQ(Popup().Redraws(), redraws + 1);
    redraws = Popup().Redraws();
    // One click changes two toggles, sell on and buy off, yet a single redraw is expected for
    // both.
    ASSERT_TRUE(Click(std::string(kPlazaShopPopupPopup) + "/Frame/Body/Tabs/Tab 1"));
    EXPECT_FALSE(Popup().BuyToggle->isOn());
    EXPECT_EQ(Popup().CurrentCategory(), PlazaShop::Category::Sell);
    EXPECT_EQ(Popup().Redraws(), redraws + 1);
}

TEST_F(UIPlazaShopPopupTest, BuyingThroughTheConfirmationPaysTheOfferPriceAndMarksTheItemSoldOut) {
    OpenShop(PlazaShop::Category::Buy);
    UIPlazaShopCell* cell = ShownCells().front();
    // The row tells which item the price is paid in, so the holding can only be filled once the
    // cell is known.
    SetHeld(cell->Row()->price, 1'000'000);
    const int id = cell->Row()->id;
    // These values are copied because the popup redraws its cells after the trade, and the later
    // comparisons need what was on offer before it.
    const Managed::Item product = cell->Row()->product;
    const std::int64_t price = Storages().World().GetPlazaShopItem(PlazaShop::Category::Buy, id)->price;
    const std::int64_t had = Data().GetCollectedAmount(product.code, product.id);
    ASSERT_EQ(cell->State(), PlazaShop::Error::None);
    ASSERT_FALSE(cell->disableImage->activeSelf());

    ASSERT_TRUE(Click(std::string(kPlazaShopPopupPopup) + "/Frame/Body/Cells/Cell 0/Price"));
    RunTransition();
    UIPlazaShopConfirmPopup& confirm = *Hub().plazaShopConfirmPopup.Get();
    ASSERT_TRUE(confirm.gameObject().activeSelf());
    EXPECT_EQ(confirm.title->text(), En("PlazaShop/Confirm/Buy"));
    EXPECT_EQ(confirm.price->txtAmount->text(), UIManagedItem::FormatAmount(price));
    // The description may hold more than the question, so only the presence of the text is tested.
    EXPECT_NE(confirm.description->text().find(En("PlazaShop/Confirm/BuyText")), std::string::npos);
    ASSERT_TRUE(Click("PlayCanvas/PlazaShopConfirmPopup/Frame/Body/Trade"));
    RunTransition();
    // A price of 500, for example, has to leave 999,500: the amount is taken exactly once.
    EXPECT_EQ(Held(cell->Row()->price), 1'000'000 - price);
    EXPECT_EQ(Data().GetCollectedAmount(product.code, product.id), had + product.amount);
    EXPECT_EQ(Notice(), En("PlazaShop/Complete"));
    CloseNotice();
    EXPECT_FALSE(confirm.gameObject().activeSelf());
    // The pointer from before the trade is used again, so this relies on a redraw filling the same
    // cell objects in the same order.
    EXPECT_EQ(cell->State(), PlazaShop::Error::Soldout) << "redrawn after the trade";
    EXPECT_TRUE(cell->disableImage->activeSelf());
    EXPECT_TRUE(cell->soldOutIcon->activeSelf());
    EXPECT_FALSE(cell->UnablePurchaseIcon->activeSelf());

    // A refused trade shows no completion notice but still redraws and closes.
    Hub().OpenPlazaShopConfirmPopup(id, PlazaShop::Category::Buy, nullptr);
    RunTransition();
    // Counted after the confirmation has opened, so only the redraw caused by the refused trade is
    // measured.
    const int redraws = Popup().Redraws();
    ASSERT_TRUE(Click("PlayCanvas/PlazaShopConfirmPopup/Frame/Body/Trade"));
    RunTransition();
    EXPECT_EQ(Notice(), "<none>");
    EXPECT_EQ(Popup().Redraws(), redraws + 1);
    EXPECT_EQ(Held(cell->Row()->price), 1'000'000 - price);
}

TEST_F(UIPlazaShopPopupTest, WhatThePlayerCannotPayOrGiveShowsTheNotEnoughNotice) {
    OpenShop(PlazaShop::Category::Buy);
    SetHeld(ShownCells().front()->Row()->price, 0);
    ASSERT_TRUE(Click(std::string(kPlazaShopPopupPopup) + "/Frame/Body/Cells/Cell 0/Price"));
    RunTransition();
    const LocalizationDataTable& texts = Data().Tables()->LocalData();
    const Managed::Item price = ShownCells().front()->Row()->price;
    // On the buy tab the notice names the item the price is paid in; on the sell tab further down
    // it names the product the player lacks.
    EXPECT_EQ(Notice(),
              texts.NotEnough(Data().GetManagedTableUnit(price.code, price.id)->localName.GetLocalizedString()));
    EXPECT_FALSE(Hub().plazaShopConfirmPopup->gameObject().activeSelf());
    // Without closing it, the next Notice() could read this text and not the answer to the sell
    // click.
    CloseNotice();

    // A new player holds none of the goods the sell tab asks for.
    ASSERT_TRUE(Click(std::string(kPlazaShopPopupPopup) + "/Frame/Body/Tabs/Tab 1"));
    UIPlazaShopCell* cell = ShownCells().front();
    const Managed::Item product = cell->Row()->product;
    // Guards the assumption about a new player: if the save ever starts with enough of the
    // product, the test stops here instead of failing on the cell state.
    ASSERT_LT(Data().GetCollectedAmount(product.code, product.id), product.amount);
    EXPECT_EQ(cell->State(), PlazaShop::Error::Insufficient);
    EXPECT_TRUE(cell->disableImage->activeSelf());
    EXPECT_TRUE(cell->UnablePurchaseIcon->activeSelf());
    ASSERT_TRUE(Click(std::string(kPlazaShopPopupPopup) + "/Frame/Body/Cells/Cell 0/Price"));
    RunTransition();
    EXPECT_EQ(Notice(),
              texts.NotEnough(Data().GetManagedTableUnit(product.code, product.id)->localName.GetLocalizedString()));
    EXPECT_FALSE(Hub().plazaShopConfirmPopup->gameObject().activeSelf());
}

TEST_F(UIPlazaShopPopupTest, SellingGivesTheOfferPriceForTheGoods) {
    OpenShop(PlazaShop::Category::Sell);
    UIPlazaShopCell* cell = ShownCells().front();
    const int id = cell->Row()->id;
    const Managed::Item product = cell->Row()->product;
    ASSERT_TRUE(Data().CollectManagedItem(product.code, product.id, product.amount, Managed::CollectHow::None));
    // The goods arrive while the popup is open, so the cells are set again before the state is
    // read.
    Popup().SetItems();
    ASSERT_EQ(cell->State(), PlazaShop::Error::None);
    const Managed::Item price = cell->Row()->price;
    const std::int64_t offer = Storages().World().GetPlazaShopItem(PlazaShop::Category::Sell, id)->price;
    const std::int64_t before = Data().GetCollectedAmount(price.code, price.id);
    ASSERT_TRUE(Click(std::string(kPlazaShopPopupPopup) + "/Frame/Body/Cells/Cell 0/Price"));
    RunTransition();
    EXPECT_EQ(Hub().plazaShopConfirmPopup->title->text(), En("PlazaShop/Confirm/Sell"));
    ASSERT_TRUE(Click("PlayCanvas/PlazaShopConfirmPopup/Frame/Body/Trade"));
    RunTransition();
    EXPECT_EQ(Data().GetCollectedAmount(price.code, price.id), before + offer);
    // Zero is right only if the player had none of the product at the start: 0 + amount - amount.
    EXPECT_EQ(Data().GetCollectedAmount(product.code, product.id), 0);
    EXPECT_EQ(cell->State(), PlazaShop::Error::Soldout);
}

TEST_F(UIPlazaShopPopupTest, RefreshIsFreeTwiceThenAfterAnAdvertThenNoMore) {
    OpenShop(PlazaShop::Category::Buy);
    const std::string noMore = PlazaShopHandler::Instance()->localNoMoreRefresh.GetLocalizedString();
    struct Step {
        const char* what;
        std::string notice;
        // Used for two expectations at once, the redraw and the refresh animation.
        bool redrawn;
    };
    // The order of the rows matters, since each refresh uses up what the next one would have had:
    // two free ones, one after an advert, then the refusal.
    const Step steps[] = {{"free", En("PlazaShop/Refreshed"), true},
                          {"free", En("PlazaShop/Refreshed"), true},
                          {"advert", En("PlazaShop/Refreshed"), true},
                          {"none", noMore, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const int redraws = Popup().Redraws();
        engine::Animator& animator = *Popup().refreshAnimator.Get();
        // Puts the animator back to its resting state, so that the animation of an earlier step
        // cannot pass for this one's.
        animator.Play("Idle", -1, 0.0f);
        ASSERT_TRUE(Click(std::string(kPlazaShopPopupPopup) + "/Frame/Body/Refresh"));
        engine::Runtime::RunFrames(5);
        RunTransition();
        EXPECT_EQ(Notice(), step.notice);
        // Only whether the popup redrew is compared here, not how often.
        EXPECT_EQ(Popup().Redraws() > redraws, step.redrawn);
        EXPECT_EQ(animator.IsInState(Popup().animationName), step.redrawn) << "the refresh animation";
        CloseNotice();
    }
}

} // namespace
