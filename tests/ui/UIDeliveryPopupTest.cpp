/*
 * Drives the delivery popup through the play hub and compares its cells with the order, consumable
 * and coin storages. SetUp empties the board, a test fills it with Board and sets the player's
 * stock, and only then opens the popup and reads or clicks its cells by scene path. A cell index
 * is a row of the shown list counted from 0, while order ids count from 1 and rows are sorted by
 * state, so the two must not be mixed up.
 */
#include "ui/ProducePanelTestFixture.h"

#include "game/objects/staff/DeliveryStaff.h"
#include "game/scenes/DeliveryManager.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/ui/delivery/UIDeliveryPopup.h"
#include "game/ui/delivery/UIDeliveryScrollerCell.h"
#include "game/ui/delivery/UIDeliveryScrollerController.h"

#include <string>
#include <vector>

namespace {

constexpr auto kBouquet = DeliveryOrder::Category::Bouquet;
constexpr int kDeliveryRose = 800101;
constexpr const char* kList = "PlayCanvas/DeliveryPopup/Frame/Body/List/Scroller/Content";

class UIDeliveryPopupTest : public ProducePanelTest {
protected:
    void SetUp() override {
        ProducePanelTest::SetUp();
        ClearBoard();
    }

    static void ClearBoard() {
        // The loop walks a copy of the list, so a state change that touches the stored one cannot
        // upset the iteration. Orders go back to Deliverable first, so the removal below meets
        // none that is under way or rewarded.
        if (const auto* left = Orders().GetOrders(kBouquet))
            for (const auto& order : std::vector<DeliveryOrderStorage::OrderData>(*left))
                Orders().SetDeliveryState(kBouquet, order.orderID, DeliveryOrder::State::Deliverable);
        Orders().RemoveRenewalableOrders(kBouquet);
    }

    static DeliveryOrderStorage& Orders() { return Storages().DeliveryOrder(); }
    static UIDeliveryPopup& Popup() { return *Hub().delivery.Get(); }
    static UIDeliveryScrollerController& List() { return *Popup().view.Get(); }

    // Orders 1 (one rose), 2 (two roses) and 3 (three roses) on the board, in those states.
    static void Board(std::vector<DeliveryOrder::State> states) {
        std::vector<std::int32_t> ids;
        for (std::size_t i = 0; i < states.size(); ++i)
            ids.push_back(static_cast<std::int32_t>(i + 1));
        Orders().AddOrders(kBouquet, ids);
        // Each state is reached by the steps the game would take: Deliverable is left as added,
        // OnDelivery is only started, and the other states are started and then moved on. With
        // {Deliverable, Rewardable}, order 1 is untouched and order 2 gets both calls.
        for (std::size_t i = 0; i < states.size(); ++i) {
            const int id = static_cast<int>(i + 1);
            if (states[i] != DeliveryOrder::State::Deliverable)
                Orders().SetStartDeliveryState(kBouquet, id, 0, 0);
            if (states[i] != DeliveryOrder::State::OnDelivery && states[i] != DeliveryOrder::State::Deliverable)
                Orders().SetDeliveryState(kBouquet, id, states[i]);
        }
    }

    void OpenPopup() {
        Hub().OpenDeliveryPopup(nullptr);
        ASSERT_TRUE(Opened("PlayCanvas/DeliveryPopup/Frame/Close"));
    }

    // Null when the list has no object of that name, so callers check the result before reading
    // it.
    static UIDeliveryScrollerCell* Cell(int index) {
        engine::GameObject* object = FindPath(std::string(kList) + "/Cell " + std::to_string(index));
        return object != nullptr ? object->GetComponent<UIDeliveryScrollerCell>() : nullptr;
    }
    static std::string CellPath(int index, const char* part) {
        return std::string(kList) + "/Cell " + std::to_string(index) + "/" + part;
    }
    // The order must have a record, since the lookup is dereferenced directly. A rewarded order
    // still has one, although the popup no longer lists it.
    static DeliveryOrder::State State(int id) { return Orders().GetOrder(kBouquet, id)->state; }
};

TEST_F(UIDeliveryPopupTest, TheBoardListsOpenOrdersWaitingRewardsFirstAndSaysWhenThereIsNone) {
    struct Case {
        const char* name;
        std::vector<DeliveryOrder::State> states;
        std::vector<int> shownIDs;
        bool emptyText;
    };
    using S = DeliveryOrder::State;
    // In the last case orders 1 to 4 take the four states in turn. Order 4 has its reward waiting
    // and comes first, 3 is on its way, 1 is still open, and 2 is left out because its reward was
    // taken.
    for (const Case& c : std::vector<Case>{
             {"none", {}, {}, true},
             {"only rewarded", {S::Rewarded, S::Rewarded}, {}, true},
             {"every state", {S::Deliverable, S::Rewarded, S::OnDelivery, S::Rewardable}, {4, 3, 1}, false},
         }) {
        SCOPED_TRACE(c.name);
        // The cases share one scene, so the board is emptied here and the popup closed at the end
        // of each round.
        ClearBoard();
        Board(c.states);
        OpenPopup();
        std::vector<int> shown;
        for (const auto& entry : List().CurrentData())
            shown.push_back(entry.tbUnit->id);
        EXPECT_EQ(shown, c.shownIDs);
        EXPECT_EQ(Popup().noAmoText->gameObject().activeInHierarchy(), c.emptyText);
        ClearStack();
    }
}

TEST_F(UIDeliveryPopupTest, AnOrdersAmountIsGreenAndSendableOnlyWhenEnoughBouquetsAreHeld) {
    struct Case {
        std::int64_t held;
        const char* colour;
        bool sendable;
    };
    Board({DeliveryOrder::State::Deliverable, DeliveryOrder::State::Deliverable});
    // Order 2 needs two, so holding 1 is just short, 2 is exactly enough and 5 is more than
    // enough. The amount shown is what is held, not capped at the need.
    for (const Case& c : std::vector<Case>{{1, "red", false}, {2, "green", true}, {5, "green", true}}) {
        SCOPED_TRACE(c.held);
        HoldConsumable(kDeliveryRose, c.held);
        OpenPopup();
        // Order 2 asks for two roses.
        UIDeliveryScrollerCell* cell = Cell(1);
        // Both orders are open and keep their id order, which puts order 2 in row 1.
        ASSERT_NE(cell, nullptr);
        ASSERT_EQ(cell->TableUnit()->id, 2);
        EXPECT_EQ(cell->_amount->text(),
                  "<color=" + std::string(c.colour) + ">" + std::to_string(c.held) + "</color> / 2");
        EXPECT_EQ(cell->_Btn->IsInteractable(), c.sendable);
        // Renewing does not depend on the stock, so the button can be reached in every case.
        EXPECT_EQ(static_cast<bool>(Reachable(CellPath(1, "Renew"))), true);
        EXPECT_EQ(cell->_time->text(), "Delivery time:10" + Tables().LocalData().Minute());
        ClearStack();
    }
}

TEST_F(UIDeliveryPopupTest, WithNoFreeStaffMemberOnlyTheNoticeShowsAndNothingIsSpent) {
    // The test means nothing if somebody is free to deliver, so that is ruled out first.
    ASSERT_EQ(DeliveryManager::Instance()->GetWorkableStaffCode(kBouquet), Staff::Code::None);
    Board({DeliveryOrder::State::Deliverable});
    // Three roses cover order 1, which asks for one, so the missing staff member is the only
    // obstacle.
    HoldConsumable(kDeliveryRose, 3);
    OpenPopup();
    ASSERT_TRUE(Click(CellPath(0, "Button")));
    RunTransition();
    EXPECT_EQ(Top(), Hub().notification.Get());
    EXPECT_EQ(Hub().notification->txtNotification->text(),
              Vantor::Localization::LocalizationData(Vantor::Localization::LocalizationTable::UI, "Delivery/NoStaff")
                  .GetLocalizedString());
    EXPECT_EQ(Storages().Consumables().GetAmount(kDeliveryRose), 3);
    EXPECT_EQ(State(1), DeliveryOrder::State::Deliverable);
}

TEST_F(UIDeliveryPopupTest, TakingARewardCollectsItShowsItAndTakesTheOrderOffTheBoard) {
    Board({DeliveryOrder::State::Deliverable, DeliveryOrder::State::Rewardable});
    // Starting from zero makes the balance after the click equal to the reward.
    HoldCoins(0);
    OpenPopup();
    // The waiting reward is sorted to the top, so row 0 is order 2 and not order 1.
    ASSERT_EQ(Cell(0)->TableUnit()->id, 2);
    ASSERT_TRUE(Click(CellPath(0, "Button")));
    EXPECT_EQ(State(2), DeliveryOrder::State::Rewarded);
    EXPECT_EQ(Coins(), 380) << "order 2 pays 380 coins";
    EXPECT_TRUE(Logged("PlayUIManager::OpenRewardPopup"));
    ASSERT_EQ(List().CurrentData().size(), 1u);
    EXPECT_EQ(List().CurrentData().front().tbUnit->id, 1);
}

TEST_F(UIDeliveryPopupTest, TheCountdownShowsHoursAndMinutesToTheRenewal) {
    OpenPopup();
    Popup().ShowRemainTime();
    // Read straight after the text is drawn, so both should fall within the same minute.
    const engine::TimeSpan left = Orders().GetRenewalRemainingTime();
    const LocalizationDataTable& words = Tables().LocalData();
    EXPECT_EQ(Popup().remainTimeText->text(), "New orders in \n " + std::to_string(left.Hours()) + words.Hour() + "  " +
                                                  std::to_string(left.Minutes()) + words.Minute());
    // Redrawn every second while shown.
    Popup().remainTimeText->SetText("");
    // Slightly more than one second, enough for one redraw to fill the text emptied above.
    engine::Runtime::RunFor(engine::Runtime::Seconds{1.1});
    EXPECT_FALSE(Popup().remainTimeText->text().empty());
}

TEST_F(UIDeliveryPopupTest, RenewingAnOrderAfterTheAdvertReplacesIt) {
    Board({DeliveryOrder::State::Deliverable});
    // Without another order to draw, the renewal would have nothing to put in the old one's place.
    ASSERT_TRUE(DeliveryManager::Instance()->HasRenewalOrder(kBouquet));
    // A skip ticket stands in for the advert.
    const auto tickets = Tables().Consumables().GetList(Managed::ConsumablesCode::SkipAds);
    ASSERT_TRUE(tickets && !tickets->empty());
    HoldConsumable(tickets->front()->id, 1);
    OpenPopup();
    ASSERT_TRUE(Click(CellPath(0, "Renew")));
    ASSERT_TRUE(Opened("PlayCanvas/Confirm/Box/OK"));
    ASSERT_TRUE(Click("PlayCanvas/Confirm/Box/OK"));
    RunTransition();
    EXPECT_FALSE(Orders().IsExistOrder(1));
    // Still one order: the old one was replaced, not just removed.
    EXPECT_EQ(Orders().GetOrders(kBouquet)->size(), 1u);
    EXPECT_EQ(Storages().Consumables().GetAmount(tickets->front()->id), 0);
    ASSERT_EQ(List().CurrentData().size(), 1u);
    EXPECT_NE(List().CurrentData().front().tbUnit->id, 1);
}

} // namespace
