/*
 * Drives the store's purchase flow from the request to the reward and checks what each way of
 * paying leaves behind. A test starts a purchase or an advert gate, lets the simulated advert
 * answer, then compares the callback results with the saved counters, the grants, the tickets and
 * the currency. These share the fixture's state, so steps within a test build on each other and
 * their order matters. Some tests restart the application's objects in between, which shows
 * whether a result was already saved or existed just in memory.
 */
#include "StoreTestFixture.h"

#include "game/scenes/OrbelGameManager.h"
#include "game/scenes/QuestManager.h"
#include "game/tables/StoreItem.h"
#include "vantor/UI/UIConfirmPanel.h"

#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace {

class PurchaseHandlerTest : public StoreTest {
protected:
    // Starts a purchase and lets its advert, if any, answer; the callback results in order.
    std::vector<bool> Buy(int id, int times = 1) {
        // Holds one entry per answered purchase. A purchase that ends without calling back adds
        // nothing, so an empty result means "no answer", which the tests keep apart from a false
        // one. The callback writes into this local by reference, which is why Answer() runs inside
        // the loop, before the function returns.
        std::vector<bool> results;
        for (int i = 0; i < times; ++i) {
            purchase->ProcessPurchase(id, [&results](bool ok) { results.push_back(ok); });
            Answer();
        }
        return results;
    }

    // The game ends without a word, as when the process is killed: only what was saved is there at the next start,
    // where the application's objects are built anew over the same preferences.
    void RestartWithoutWriting() { RestartAppData(false); }
    std::int64_t Coins() const { return manager->GetCollectedAmount(Managed::Code::Currency, 1); }
};

TEST_F(PurchaseHandlerTest, TheTwoViewsRowGrantsEverySecondViewUpToItsLimit) {
    // The first view of a pair raises the NeedNumber counter to 1 and calls nobody back. The
    // second one grants, raises the row's own count and sets NeedNumber back to 0.
    EXPECT_TRUE(Buy(2).empty());
    EXPECT_EQ(Prefs("OrbelAdsItemNeedNumber2"), 1);
    EXPECT_EQ(Grants(2), 0);

    EXPECT_EQ(Buy(2), std::vector<bool>{true});
    EXPECT_EQ(Prefs("OrbelAdsItem2"), 1);
    EXPECT_EQ(Prefs("OrbelAdsItemNeedNumber2"), 0);
    EXPECT_EQ(Grants(2), 1);

    // Views three to six complete two more pairs, hence two answers from four purchases. With the
    // earlier grant the row now stands at three grants from six views, which is its limit.
    EXPECT_EQ(Buy(2, 4), (std::vector<bool>{true, true}));
    EXPECT_EQ(Prefs("OrbelShowAdsCount"), 6);

    // The seventh attempt stops at the limit: no advert, a false answer, no notice.
    EXPECT_EQ(Buy(2), std::vector<bool>{false});
    EXPECT_TRUE(Logged("Orbel日志： 已达每日上限"));
    EXPECT_EQ(Prefs("OrbelShowAdsCount"), 6);
    EXPECT_FALSE(ui->IsOpen("Notification"));
}

TEST_F(PurchaseHandlerTest, TheTicketRowSpendsATicketInsteadOfAnAdvert) {
    GiveTickets(2);
    // A ticket pays for the whole purchase: the row's count rises, but the advert count stays at
    // 0.
    EXPECT_EQ(Buy(101), std::vector<bool>{true});
    EXPECT_EQ(Tickets(), 1);
    EXPECT_EQ(Prefs("OrbelAdsItem101"), 1);
    EXPECT_EQ(Prefs("OrbelShowAdsCount"), 0);
    EXPECT_EQ(Grants(101), 1);

    // Without tickets an advert stands in.
    ASSERT_TRUE(RewardedAdHandler::TrySpendSkipAdsTicket());
    EXPECT_EQ(Buy(101), std::vector<bool>{true});
    EXPECT_EQ(Tickets(), 0);
    EXPECT_EQ(Prefs("OrbelShowAdsCount"), 1);
    EXPECT_EQ(Prefs("OrbelAdsItem101"), 2);
}

// One way of paying for a row: the tickets held before, the tickets and advert views expected
// after one purchase, and the currency that purchase adds. A coinsGranted of 0 means the balance
// must not move.
struct PaidPurchaseCase {
    const char* name;
    int row;
    int tickets;
    std::int64_t ticketsAfter;
    int adverts;
    std::int64_t coinsGranted;
};

// GoogleTest finds this overload through the parameter's namespace, so it has to stay beside the
// struct. Without it a failure would show the struct's raw bytes instead of the case name.
void PrintTo(const PaidPurchaseCase& c, std::ostream* out) {
    *out << c.name;
}

class PaidPurchaseTest : public PurchaseHandlerTest, public ::testing::WithParamInterface<PaidPurchaseCase> {};

TEST_P(PaidPurchaseTest, APurchasePaidWithATicketOrAnAdvertIsSavedAtOnce) {
    const PaidPurchaseCase& c = GetParam();
    if (c.tickets > 0) {
        // A fatal assertion inside a helper leaves just that helper. The wrapper ends the test as
        // well, so the purchase is not tried with the wrong number of tickets.
        ASSERT_NO_FATAL_FAILURE(GiveTickets(c.tickets));
    }
    const std::int64_t coins = Coins();
    EXPECT_EQ(Buy(c.row), std::vector<bool>{true});

    // Everything below is read after the restart, so a value that was changed but not yet saved
    // would show up as the old one.
    ASSERT_NO_FATAL_FAILURE(RestartWithoutWriting());
    EXPECT_EQ(Tickets(), c.ticketsAfter);
    EXPECT_EQ(Coins(), coins + c.coinsGranted);
    EXPECT_EQ(Grants(c.row), 1);
    EXPECT_EQ(Prefs("OrbelAdsItem" + std::to_string(c.row)), 1);
    EXPECT_EQ(Prefs("OrbelShowAdsCount"), c.adverts);
    // Comes after the advert count is checked, because this second purchase may add a view of its
    // own. The row's count goes from 1 to 2, so it continues from the saved value rather than
    // starting over.
    EXPECT_EQ(Buy(c.row), std::vector<bool>{true}) << "the row sells on after the restart";
    EXPECT_EQ(Prefs("OrbelAdsItem" + std::to_string(c.row)), 2);
}

// Row 101 takes a ticket when there is one (2 become 1, no advert) and falls back to an advert
// when there is none. Row 301 goes through an advert even with a ticket in hand, so its ticket
// count stays at 1.
INSTANTIATE_TEST_SUITE_P(ByPayment, PaidPurchaseTest,
                         ::testing::Values(PaidPurchaseCase{"Ticket", 101, 2, 1, 0, 500},
                                           PaidPurchaseCase{"AdvertWithoutTicket", 101, 0, 0, 1, 500},
                                           PaidPurchaseCase{"AdvertOnlyRowKeepsTheTicket", 301, 1, 1, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A gate's reward is granted by its caller inside the advert's success; the view and the grant are saved together.
TEST_F(PurchaseHandlerTest, AnAdvertGateSavesTheRewardItsCallerGrants) {
    const std::int64_t coins = Coins();
    // Pays 70 for each successful view. The two gates below both succeed, which gives the 140
    // expected before and after the restart.
    auto grant = [this](bool ok) {
        if (ok)
            manager->CollectManagedItem(Managed::Code::Currency, 1, 70, Managed::CollectHow::None);
    };
    ads->TryShowSkipableRewardedAd(false, "", grant);
    Answer();
    ads->TryShowRewardedAd(true, "", grant);
    // With true as its first argument the gate asks first, so the panel has to be closed with a
    // yes before there is an advert for Answer() to finish.
    ASSERT_TRUE(ui->Close("Confirm", Vantor::UI::UIConfirmPanel::Results{true}));
    Answer();
    // Checked before the restart too, so a later mismatch points at saving and not at granting.
    ASSERT_EQ(Coins(), coins + 140);

    ASSERT_NO_FATAL_FAILURE(RestartWithoutWriting());
    EXPECT_EQ(Coins(), coins + 140);
    EXPECT_EQ(Prefs("OrbelShowAdsCount"), 2);
}

TEST_F(PurchaseHandlerTest, ARowAtItsLimitSpendsNoTicket) {
    GiveTickets(1);
    // Writes the row's count directly to put it at its limit of 1 without buying. The refusal has
    // to come before payment, or the ticket would be gone for nothing.
    engine::PlayerPrefs::SetInt("OrbelAdsItem1", 1);
    EXPECT_EQ(Buy(1), std::vector<bool>{false});
    EXPECT_EQ(Tickets(), 1);
}

TEST_F(PurchaseHandlerTest, AnUnaffordableCountedRowKeepsItsLimitAndSaysWhatIsMissing) {
    const auto& price = tables->Store().GetItemWithID(344)->TableUnit()->price;
    const std::int64_t held = manager->GetCollectedAmount(price.code, price.id);
    // Empties the balance so that the first purchase is sure to fall short, whatever the player
    // starts with.
    if (held > 0) {
        ASSERT_TRUE(manager->ConsumeManagedItem(price.code, price.id, held, Managed::ConsumeWhere::None));
    }

    EXPECT_EQ(Buy(344), std::vector<bool>{false});
    EXPECT_EQ(Prefs("OrbelAdsItem344"), 0);
    EXPECT_EQ(Grants(344), 0);
    EXPECT_TRUE(ui->IsOpen("Notification"));

    // Gives exactly the price, so a balance of 0 afterwards proves the full amount was taken once.
    // The refused attempt left the row's count at 0, so this purchase is counted as the first.
    ASSERT_TRUE(manager->CollectManagedItem(price.code, price.id, price.amount, Managed::CollectHow::None));
    EXPECT_EQ(Buy(344), std::vector<bool>{true});
    EXPECT_EQ(Prefs("OrbelAdsItem344"), 1);
    EXPECT_EQ(manager->GetCollectedAmount(price.code, price.id), 0);
    EXPECT_TRUE(ui->IsOpen("AcquisitionNotification"));
}

TEST_F(PurchaseHandlerTest, EachPaymentMethodAnswersItsOwnResult) {
    // None (103, free), ManagedItem affordable (111), RewardedAd outside the advert rows (no such shipped row: 1002's
    // grant step is asked for directly).
    EXPECT_EQ(Buy(103), std::vector<bool>{true});
    const auto& price = tables->Store().GetItemWithID(111)->TableUnit()->price;
    ASSERT_TRUE(manager->CollectManagedItem(price.code, price.id, price.amount, Managed::CollectHow::None));
    EXPECT_EQ(Buy(111), std::vector<bool>{true});
    std::vector<bool> results;
    // Calls the grant step without going through ProcessPurchase. The result is read with no
    // Answer() in between, so the callback has to run during the call itself.
    purchase->Purchase(1002, PurchaseHandler::ResultCallback([&](bool ok) { results.push_back(ok); }));
    EXPECT_EQ(results, std::vector<bool>{true});
    // A row that does not exist answers false.
    purchase->Purchase(99999, PurchaseHandler::ResultCallback([&](bool ok) { results.push_back(ok); }));
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
}

TEST_F(PurchaseHandlerTest, ThePassRowGrantsFromTheThirdViewAndRaisesThePassEventEachTime) {
    int raised = 0;
    // The event is static and the handler refers to a local counter, so it is unsubscribed before
    // the test ends.
    engine::EventToken token = OrbelGameManager::OrbelPassAdsEvent.Subscribe([&] { ++raised; });
    EXPECT_TRUE(Buy(1001, 2).empty());
    EXPECT_FALSE(storages->Contents().IsPremiumPass(Pass::Category::Exp01));
    EXPECT_EQ(Buy(1001), std::vector<bool>{true});
    EXPECT_TRUE(storages->Contents().IsPremiumPass(Pass::Category::Exp01));
    // Three views give three events but one answer: the event also goes out for the two views that
    // grant nothing.
    EXPECT_EQ(raised, 3);
    OrbelGameManager::OrbelPassAdsEvent.Unsubscribe(token);
}

TEST_F(PurchaseHandlerTest, ADeclinedOrMissingAdvertGrantsNothingAndTheWorldRunsAgain) {
    sdk->SetAdMode(Services::PublisherSdk::AdMode::Decline);
    purchase->ProcessPurchase(301, [](bool) { ADD_FAILURE() << "a declined advert answers nothing"; });
    // The game stands still while the advert is up. A declined advert must set the time scale back
    // to 1 even though the callback is never called, or the world would stay frozen.
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    Answer();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Grants(301), 0);

    sdk->SetAdMode(Services::PublisherSdk::AdMode::NoAdvert);
    purchase->ProcessPurchase(301, [](bool) { ADD_FAILURE() << "no advert answers nothing"; });
    EXPECT_TRUE(sdk->IsShowingNotice());
    // Checked before Answer(): with no advert to show the game is not paused, and the player sees
    // a notice instead.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    Answer();
    EXPECT_EQ(Grants(301), 0);
    EXPECT_EQ(Prefs("OrbelShowAdsCount"), 0);
}

TEST_F(PurchaseHandlerTest, TheConfirmedGateRewardsOnceAndTheUnaskedOneStillNeedsAnAdvert) {
    int quests = 0;
    engine::EventToken token = QuestManager::OnShowRewardedAd.Subscribe([&] { ++quests; });
    std::vector<bool> results;
    ads->TryShowRewardedAd(true, "", [&](bool ok) { results.push_back(ok); });
    ASSERT_TRUE(ui->Close("Confirm", Vantor::UI::UIConfirmPanel::Results{true}));
    Answer();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(quests, 1);

    ads->TryShowRewardedAd(true, "", [&](bool ok) { results.push_back(ok); });
    ASSERT_TRUE(ui->Close("Confirm", Vantor::UI::UIConfirmPanel::Results{false}));
    // Nothing should be waiting after a refusal. The call is made anyway so that an advert started
    // by mistake would finish and add a second result.
    Answer();
    EXPECT_EQ(results.size(), 1u);

    sdk->SetAdMode(Services::PublisherSdk::AdMode::Decline);
    // False skips the question, not the advert: when that is declined, neither the callback nor
    // the quest event fires, and both counts stay at 1.
    ads->TryShowRewardedAd(false, "", [&](bool ok) { results.push_back(ok); });
    Answer();
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(quests, 1);
    QuestManager::OnShowRewardedAd.Unsubscribe(token);
}

} // namespace
