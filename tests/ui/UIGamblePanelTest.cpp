/*
 * Tests the ticket gamble from the choice of a count to the reveal of its prizes, and the exchange
 * of collected pieces for their end product. A test sets the tickets and the day's chances before
 * it opens the panel, which works out its counts on opening. Start spends the tickets and grants
 * the prizes; the result popup afterwards only shows them, timed from the tap on its coin. Prizes
 * are drawn from a table, so tests that check a grant first make them all the same, and the
 * tear-down puts the rows back.
 */
#include "ui/LocalizedUIText.h"
#include "ui/ProducePanelTestFixture.h"

#include "game/scenes/PlazaGambleHandler.h"
#include "game/tables/ItemFragmentTableUnit.h"
#include "game/ui/UIManagedItem.h"
#include "game/ui/gamble/UIGamblePanel.h"
#include "game/ui/gamble/UIGambleResultPopup.h"
#include "game/ui/store/UIStorePanel.h"

#include "engine/time/Runtime.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/Time/TimeManager.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kTicket = 810301;
constexpr int kPiece = 800501;
constexpr const char* kGambleBody = "PlayCanvas/GamblePanel/Frame/Body/";
constexpr const char* kGambleResult = "PlayCanvas/GambleResultPopup";
constexpr const char* kCoin = "PlayCanvas/GambleResultPopup/Frame/Body/Cover/Coin";
constexpr std::int64_t kDay = 24 * 60 * 60;

class UIGamblePanelTest : public ProducePanelTest {
protected:
    // The prizes go back while the base fixture is still up. Tear-down also runs after a failed
    // assertion, so a broken test does not leave its prize in the table.
    void TearDown() override {
        RestorePrizes();
        ProducePanelTest::TearDown();
    }

    static UIGamblePanel& Panel() { return *Hub().gamblePanel.Get(); }
    static UIGambleResultPopup& Result() { return *Hub().gamblePopup.Get(); }
    static std::string Path(const char* widget) { return std::string(kGambleBody) + widget; }
    static std::int64_t Now() { return Vantor::TimeUtility::TimeManager::Instance()->GetTimeStamp_Sec(); }

    // The day's chances as the facilities and staff would sum them, with `played` of them used today.
    static void SetChances(int daily, int played, std::int64_t playedAt = 0) {
        // The daily chance is a sum that can only be added to, so the difference to the wanted
        // value goes in: from 5 to 10 adds 5, from 20 back to 5 adds -15, and an equal value adds
        // nothing. A time of 0 stands for now, which makes the played count belong to today.
        CumulativeParameters* parameters = CumulativeParameters::Instance();
        const int add = daily - parameters->PL_Gamble_DailyChance();
        if (add != 0) {
            CumulativeParameters::Parameter parameter;
            parameter.code = CumulativeParameters::Code::PLGamble_DailyChance;
            parameter.value = add;
            parameters->AccumulateParameter(parameter);
        }
        Storages().World().SetPlazaGamble(played, playedAt != 0 ? playedAt : Now());
    }
    // Opened as the statue's entry would open it: no arguments but the callback.
    void OpenPanel() {
        Panel().Open(nullptr);
        // Waits for the purchase button and not for the start, because the start is disabled when
        // no ticket is held and the wait would then fail.
        ASSERT_TRUE(RunUntilReachable(Path("Tickets/Purchase")));
        RunTransition();
    }
    // Reads the button's own state, whereas Reachable asks whether a player could press it.
    static bool On(const engine::Handle<engine::Button>& button) { return button->IsInteractable(); }
    static std::string TextOf(const engine::Handle<engine::Text>& text) { return text->text(); }

    // Every prize of the draw becomes `prize`, so that what a gamble grants is known; restored at tear-down.
    void SetEveryPrize(const Managed::Item& prize) {
        const PlazaGambleTable::CategoryData* basic =
            Tables().PlazaGamble().GetCategoryData(PlazaGamble::Category::Basic);
        ASSERT_NE(basic, nullptr);
        for (const PlazaGambleTable::Row& row : basic->list) {
            // Keeps each row with its first prize before overwriting it. Meant for one call per
            // test: a second call would store the replaced prize as well, and restoring in order
            // would end on that one.
            _kept.emplace_back(row, row->item);
            row->item = prize;
        }
    }
    void RestorePrizes() {
        for (auto& [row, item] : _kept)
            row->item = item;
        // Emptying the list also lets go of the rows, and a second call then has nothing to do.
        _kept.clear();
    }

    std::vector<std::pair<PlazaGambleTable::Row, Managed::Item>> _kept;
};

TEST_F(UIGamblePanelTest, TheCountChosenIsTheLeastOfTwelveTheTicketsAndTheChancesLeft) {
    struct Case {
        std::int64_t tickets;
        int daily;
        int played;
        int able;
        const char* chances;
        bool plus, minus, start;
    };
    // The second case has 10 - 2 = 8 chances but 3 tickets, so 3 of 8; the third has plenty of
    // both and stops at 12. As the most is chosen at first, plus is off throughout, minus needs at
    // least 2, and the start needs at least 1.
    for (const Case& c : std::vector<Case>{{20, 5, 0, 5, "5 / 5", false, true, true},
                                           {3, 10, 2, 3, "3 / 8", false, true, true},
                                           {30, 20, 0, 12, "12 / 20", false, true, true},
                                           {1, 5, 0, 1, "1 / 5", false, false, true},
                                           {0, 5, 0, 0, "0 / 5", false, false, false}}) {
        SCOPED_TRACE(std::to_string(c.tickets) + " tickets, " + std::to_string(c.daily - c.played) + " left");
        HoldConsumable(kTicket, c.tickets);
        SetChances(c.daily, c.played);
        OpenPanel();
        EXPECT_EQ(Panel().AbleChance(), c.able);
        EXPECT_EQ(Panel().CurrentChance(), c.able) << "the most is chosen at first";
        EXPECT_EQ(TextOf(Panel().chanceText), c.chances);
        EXPECT_EQ(TextOf(Panel().currentChanceText), std::to_string(c.able));
        EXPECT_EQ(TextOf(Panel().ticketCurrent), std::to_string(c.able));
        EXPECT_EQ(TextOf(Panel().ticketRemain), std::to_string(c.tickets));
        EXPECT_EQ(On(Panel().chanceAddBtn), c.plus);
        EXPECT_EQ(On(Panel().maxChanceBtn), c.plus);
        EXPECT_EQ(On(Panel().chanceSubBtn), c.minus);
        EXPECT_EQ(On(Panel().minChanceBtn), c.minus);
        EXPECT_EQ(On(Panel().startBtn), c.start);
        Panel().Close();
        RunTransition();
    }
}

TEST_F(UIGamblePanelTest, TheStepsKeepTheCountBetweenOneAndTheMost) {
    HoldConsumable(kTicket, 20);
    SetChances(6, 0);
    OpenPanel();
    struct Step {
        const char* button;
        int count;
    };
    for (const Step& step : std::vector<Step>{{"Counter/Minus", 5},
                                              {"Counter/Min", 1},
                                              {"Counter/Plus", 2},
                                              {"Counter/Plus", 3},
                                              {"Counter/Max", 6},
                                              {"Counter/Minus", 5}}) {
        SCOPED_TRACE(step.button);
        ASSERT_TRUE(Click(Path(step.button)));
        EXPECT_EQ(Panel().CurrentChance(), step.count);
        EXPECT_EQ(TextOf(Panel().chanceText), std::to_string(step.count) + " / 6");
    }
    // Called with more than a button would pass: 6 + 40 must stop at the most and 6 - 40 at one.
    // Neither may leave the count outside the range.
    Panel().AddChance(40);
    EXPECT_EQ(Panel().CurrentChance(), 6);
    Panel().SubChance(40);
    EXPECT_EQ(Panel().CurrentChance(), 1);
    EXPECT_FALSE(Reachable(Path("Counter/Minus")));
    EXPECT_FALSE(Reachable(Path("Counter/Min")));
}

TEST_F(UIGamblePanelTest, WithNoChanceLeftTheNoticeShowsAndTheOpenerHearsTheCloseAtOnce) {
    HoldConsumable(kTicket, 5);
    SetChances(3, 3);
    int closes = 0;
    // The callback is counted to show that a refused opening still answers its opener, and just
    // once. Otherwise whoever opened the panel would go on waiting for a close that never comes.
    Panel().Open([&closes](const std::any&) { ++closes; });
    RunTransition();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(Panel().gameObject().activeSelf());
    EXPECT_EQ(Top(), Hub().notification.Get());
    EXPECT_EQ(Hub().notification->txtNotification->text(), UIText("Gamble/NoMoreChance"));
    ClearStack();

    // The same count played before the day began: the whole daily chance is back.
    SetChances(3, 3, Now() - 2 * kDay);
    // Two days back lies before today at whatever hour the test runs, so the three played chances
    // no longer count.
    OpenPanel();
    EXPECT_EQ(Panel().AbleChance(), 3);
    EXPECT_EQ(TextOf(Panel().chanceText), "3 / 3");
}

TEST_F(UIGamblePanelTest, AGambleSpendsItsTicketsOnceAndTheRevealShowsWhatWasGrantedWithoutGrantingAgain) {
    SetEveryPrize(Managed::Item(Managed::Code::Currency, 1, 300));
    HoldConsumable(kTicket, 10);
    HoldCoins(1000);
    SetChances(5, 0);
    OpenPanel();
    for (const char* step : {"Counter/Minus", "Counter/Minus"})
        ASSERT_TRUE(Click(Path(step)));
    ASSERT_EQ(Panel().CurrentChance(), 3);
    ASSERT_TRUE(Click(Path("Start")));
    ASSERT_TRUE(RunUntilReachable(kCoin));
    EXPECT_FALSE(Logged("PlayUIManager::OpenGambleResultPopup")) << "the result's entry writes no open line";

    // Checked before the coin is tapped, so the grant does not depend on the player watching the
    // reveal: 10 - 3 = 7 tickets, and 1000 + 900 = 1900 coins.
    EXPECT_EQ(Storages().Consumables().GetAmount(kTicket), 7);
    EXPECT_EQ(Coins(), 1000 + 3 * 300);
    EXPECT_EQ(Top(), &Result());
    EXPECT_TRUE(Panel().gameObject().activeSelf()) << "the panel stays open under the reveal";
    // Two of the five chances are left and seven tickets are held, so the most is now 2 and is
    // chosen again.
    EXPECT_EQ(TextOf(Panel().chanceText), "2 / 2") << "and already shows the new counts";
    EXPECT_EQ(Result().ItemCount(), 3);

    ASSERT_TRUE(Click(kCoin));
    // The coin goes dead with its first tap, so a second one cannot start the reveal over.
    EXPECT_FALSE(Result().coinButton->IsInteractable());
    const auto shown = [] {
        int count = 0;
        for (const auto& cell : Result().cells)
            count += cell->gameObject().activeSelf() ? 1 : 0;
        return count;
    };
    struct Moment {
        double at;
        int cells;
        bool covered;
    };
    // Cell i shows 2 + 0.15 i seconds after the tap; the cover lifts 0.15 s after the last.
    double elapsed = 0.0;
    // Each run covers only the time since the last moment. The three cells come at 2.0, 2.15 and
    // 2.3 s and the cover goes at 2.45 s; the moments from 2.05 on lie 0.05 s after one of these,
    // which leaves room for the length of a frame.
    for (const Moment& m :
         std::vector<Moment>{{1.9, 0, true}, {2.05, 1, true}, {2.2, 2, true}, {2.35, 3, true}, {2.5, 3, false}}) {
        SCOPED_TRACE(m.at);
        engine::Runtime::RunFor(engine::Runtime::Seconds(m.at - elapsed));
        elapsed = m.at;
        EXPECT_EQ(shown(), m.cells);
        EXPECT_EQ(Result().pannel->activeSelf(), m.covered);
    }
    EXPECT_EQ(Result().cells[0]->Item().amount, 300);
    ASSERT_TRUE(Click(std::string(kGambleResult) + "/Frame/Body/Ok"));
    RunTransition();
    EXPECT_TRUE(Logged("PlayUIManager::gamblePopup: Closed."));
    EXPECT_EQ(Coins(), 1000 + 3 * 300) << "the reveal grants nothing more";
    EXPECT_EQ(Storages().Consumables().GetAmount(kTicket), 7);
    EXPECT_TRUE(Panel().gameObject().activeSelf());
}

TEST_F(UIGamblePanelTest, ClosingBeforeTheRevealEndsLeavesThePopupReadyForTheNextGamble) {
    SetEveryPrize(Managed::Item(Managed::Code::Currency, 1, 300));
    HoldConsumable(kTicket, 12);
    SetChances(12, 0);
    OpenPanel();
    ASSERT_EQ(Panel().CurrentChance(), 12);
    ASSERT_TRUE(Click(Path("Start")));
    ASSERT_TRUE(RunUntilReachable(kCoin));
    ASSERT_TRUE(Click(kCoin));
    // With twelve prizes the last cell comes at 3.65 s. At 2.5 s only the first four are out, so
    // the close falls in the middle of the reveal.
    engine::Runtime::RunFor(engine::Runtime::Seconds(2.5));
    ASSERT_TRUE(Result().IsRevealing());
    ASSERT_TRUE(Click(std::string(kGambleResult) + "/Frame/Close"));
    RunTransition();
    EXPECT_FALSE(Result().IsRevealing());
    for (const auto& cell : Result().cells)
        EXPECT_FALSE(cell->gameObject().activeSelf());
    EXPECT_TRUE(Result().pannel->activeSelf());
    EXPECT_TRUE(Result().coinButton->IsInteractable());
    EXPECT_FALSE(Result().anim->enabled());

    // All twelve, the most at once, take 2 s and twelve steps of 0.15 s.
    Hub().OpenGambleResultPopup(std::vector<Managed::Item>(12, Managed::Item(Managed::Code::Currency, 1, 5)), nullptr);
    ASSERT_TRUE(RunUntilReachable(kCoin));
    ASSERT_TRUE(Click(kCoin));
    // The cover is due to lift at 3.8 s; the two runs stop at 3.75 s and 3.85 s.
    engine::Runtime::RunFor(engine::Runtime::Seconds(2.0 + 12 * 0.15 - 0.05));
    EXPECT_TRUE(Result().pannel->activeSelf());
    engine::Runtime::RunFor(engine::Runtime::Seconds(0.1));
    EXPECT_FALSE(Result().pannel->activeSelf());
}

TEST_F(UIGamblePanelTest, ARefusedGambleOnlyLogsAndChangesNothing) {
    struct Case {
        const char* name;
        std::int64_t ticketsAfterOpening;
        int playedAfterOpening;
    };
    // The panel opens with a valid count of 4, and then storage changes behind it. In the first
    // case one ticket is left for four gambles; in the second the tickets suffice, but 5 - 4 = 1
    // chance does not. The start must therefore check storage again and not trust the count on
    // show.
    for (const Case& c : std::vector<Case>{{"NotEnough", 1, 0}, {"InvalidCount", 4, 4}}) {
        SCOPED_TRACE(c.name);
        HoldConsumable(kTicket, 4);
        SetChances(5, 0);
        OpenPanel();
        ASSERT_EQ(Panel().CurrentChance(), 4);
        HoldConsumable(kTicket, c.ticketsAfterOpening);
        SetChances(5, c.playedAfterOpening);
        logLines.clear();
        ASSERT_TRUE(Click(Path("Start")));
        RunTransition();
        EXPECT_TRUE(Logged(std::string(c.name) + " is wrong value"));
        EXPECT_EQ(Storages().Consumables().GetAmount(kTicket), c.ticketsAfterOpening);
        EXPECT_EQ(Storages().World().PlazaGamble().numGambleToday, c.playedAfterOpening);
        EXPECT_FALSE(Result().gameObject().activeSelf());
        EXPECT_EQ(Panel().CurrentChance(), 4) << "the panel keeps its state";
        Panel().Close();
        RunTransition();
    }
}

TEST_F(UIGamblePanelTest, TheTicketButtonLeadsToTheStoreAndClosesThePanel) {
    HoldConsumable(kTicket, 0);
    SetChances(5, 0);
    OpenPanel();
    // Without tickets the start is closed, but the way to get some has to stay open.
    EXPECT_FALSE(Reachable(Path("Start")));
    ASSERT_TRUE(Click(Path("Tickets/Purchase")));
    RunTransition();
    EXPECT_FALSE(Panel().gameObject().activeSelf());
    EXPECT_TRUE(Hub().storePanel->gameObject().activeSelf());
}

TEST_F(UIGamblePanelTest, ACompletedPieceSetBecomesItsEndProductOnceAndTakesOnlyItsPieces) {
    const auto piece = std::dynamic_pointer_cast<ItemPieceTableUnit>(Tables().Consumables().GetUnit(kPiece));
    ASSERT_TRUE(piece);
    const int need = piece->maxNum;
    ASSERT_GT(need, 1);

    // Through the gamble: the last piece of the set is drawn, then a second one, which the draw replaces.
    SetEveryPrize(Managed::Item(Managed::Code::Consumables, kPiece, 1));
    // One piece short of a set and two tickets: the first draw completes the set. If the second
    // were granted as a piece too, need + 1 less need would leave 1 and not the 0 expected below.
    HoldConsumable(kTicket, 2);
    HoldConsumable(kPiece, need - 1);
    SetChances(2, 0);
    ASSERT_EQ(Data().GetCollectedAmount(piece->endProduct.code, piece->endProduct.id), 0);
    OpenPanel();
    ASSERT_TRUE(Click(Path("Start")));
    RunTransition();
    EXPECT_EQ(Data().GetCollectedAmount(piece->endProduct.code, piece->endProduct.id), 1);
    EXPECT_EQ(Storages().Consumables().GetAmount(kPiece), 0);
    ClearStack();
    Panel().Close();
    RunTransition();

    // Each kind of end product, with more pieces held than the set needs; one that cannot be given keeps them.
    const Managed::Identity kept = piece->endProduct;
    struct Case {
        Managed::Identity endProduct;
        bool ownedBefore;
        std::int64_t piecesAfter;
    };
    // The order matters: the third case finds the visitor owned because the first one gave it.
    // Where the product can be given, need + 2 pieces less one set leave 2; where it is owned
    // already or there is none, all of them stay.
    for (const Case& c : std::vector<Case>{{{Managed::Code::Visitor, 601021}, false, 2},
                                           {{Managed::Code::Animal, 701014}, false, 2},
                                           {{Managed::Code::Visitor, 601021}, true, need + 2},
                                           {{Managed::Code::None, 0}, false, need + 2}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.endProduct.code)) + "/" + std::to_string(c.endProduct.id));
        piece->endProduct = c.endProduct;
        ASSERT_EQ(Data().GetCollectedAmount(c.endProduct.code, c.endProduct.id) > 0, c.ownedBefore);
        HoldConsumable(kPiece, need + 2);
        // The same piece is passed twice, as two draws of it would be. It must be exchanged once,
        // so the product's amount stays at 1.
        UIGamblePanel::ConvertCompletedPieces({Managed::Item(Managed::Code::Consumables, kPiece, 1),
                                               Managed::Item(Managed::Code::Consumables, kPiece, 1)});
        EXPECT_EQ(Storages().Consumables().GetAmount(kPiece), c.piecesAfter);
        if (c.endProduct.code != Managed::Code::None) {
            EXPECT_EQ(Data().GetCollectedAmount(c.endProduct.code, c.endProduct.id), 1);
        }
    }
    // The row is shared with the tables, so its own end product is put back after the cases.
    piece->endProduct = kept;
}

} // namespace
