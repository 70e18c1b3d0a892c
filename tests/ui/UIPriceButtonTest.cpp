/*
 * Checks when a price button counts its price as payable, how it colours the amount, when it
 * announces its answer and what it reports for a tap or a held press. Each test builds a price row
 * on the fixture's canvas, and subscribers write both of its events into vectors. The vectors are
 * cleared or measured just before the step under test, because setting an item already announces
 * an answer. The repetition tests send a pointer-down straight to the button and let engine time
 * run.
 */
#include "ui/UIWidgetTestFixture.h"

#include "game/ui/UIPanelKit.h"
#include "game/ui/UIPriceButton.h"

#include "engine/ui/PointerEventData.h"
#include "vantor/Localization/LocalizationData.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

bool Near(engine::Color a, engine::Color b) {
    // Colours count as equal when each channel, alpha included, differs by less than 0.01, which
    // absorbs rounding.
    return std::fabs(a.r - b.r) < 0.01f && std::fabs(a.g - b.g) < 0.01f && std::fabs(a.b - b.b) < 0.01f &&
           std::fabs(a.a - b.a) < 0.01f;
}

class UIPriceButtonTest : public UIWidgetTest {
protected:
    UIPriceButton* CreatePrice(bool holdToRepeat = false) {
        UIPanelKit::PriceRow row =
            UIPanelKit::CreatePriceRow(canvas, "Price", {520.0f, 140.0f}, {},
                                       {Vantor::Localization::LocalizationTable::UI, "Popup/Title"}, holdToRepeat);
        // Subscribed before any item is set, so the first answer is recorded as well.
        row.price->onUpdateAvailable.Subscribe([this](bool available) { updates.push_back(available); });
        row.price->onClick.Subscribe(
            [this](bool available, Managed::Item price) { clicks.emplace_back(available, price); });
        // Read while the row has no item yet, before a shortage could have turned the amount red.
        basic = row.price->GetAmountColor();
        return row.price;
    }

    std::vector<bool> updates;
    // Each entry holds whether the price could be paid at the tap and a copy of the price, in the
    // order of the taps.
    std::vector<std::pair<bool, Managed::Item>> clicks;
    engine::Color basic;
};

TEST_F(UIPriceButtonTest, APriceIsAvailableWhenOwnedAndInteractableAndRedOnlyWhenShort) {
    struct Case {
        std::int64_t owned;
        std::int64_t price;
        bool interactable;
        bool available;
        std::int64_t insufficient;
        bool red;
    };
    // The shortage is the price less what is owned, but not below zero: 999 of 1000 gives 1, 50000
    // of 1000 gives 0. Red follows the shortage and not the availability, so the disabled button
    // with 50000 coins keeps its basic colour while the one with 10 is red and short by 990. A
    // price of 0 is payable with nothing.
    for (const Case& c : std::vector<Case>{{1000, 1000, true, true, 0, false},
                                           {999, 1000, true, false, 1, true},
                                           {50000, 1000, true, true, 0, false},
                                           {50000, 1000, false, false, 0, false},
                                           {10, 1000, false, false, 990, true},
                                           {0, 0, true, true, 0, false}}) {
        SCOPED_TRACE(::testing::Message()
                     << "owned " << c.owned << ", price " << c.price << (c.interactable ? "" : ", not interactable"));
        HoldCurrency(kCoin, c.owned);
        UIPriceButton* price = CreatePrice();
        price->SetInteractable(c.interactable);
        ASSERT_TRUE(price->SetItem(Managed::Code::Currency, kCoin, c.price));
        EXPECT_EQ(price->IsAvailable(), c.available);
        EXPECT_EQ(price->InsufficientAmount(), c.insufficient);
        EXPECT_TRUE(Near(price->GetAmountColor(), c.red ? price->notEnoughTextColor : basic));
        ASSERT_FALSE(updates.empty());
        // Only the last answer counts, as more than one may be announced on the way.
        EXPECT_EQ(updates.back(), c.available);
        engine::GameObject::Destroy(&price->gameObject());
        // The step lets the destruction take effect before the list is cleared. A button still
        // listening would add its own answers when the next case changes the coins.
        engine::Runtime::Step();
        updates.clear();
    }
}

TEST_F(UIPriceButtonTest, APriceFollowsChangesOfItsOwnCurrencyOnly) {
    HoldCurrency(kCoin, 500);
    UIPriceButton* price = CreatePrice();
    ASSERT_TRUE(price->SetItem(Managed::Code::Currency, kCoin, 800));
    ASSERT_FALSE(price->IsAvailable());
    // Setting the item has already announced an answer, which must not count towards the changes
    // below.
    updates.clear();

    HoldCurrency(kGem, 40);
    EXPECT_TRUE(updates.empty()) << "another currency changes nothing";

    HoldCurrency(kCoin, 700);
    EXPECT_EQ(updates, (std::vector<bool>{false})) << "its own currency is tested again even when the answer stays";
    // 800 asked less 700 held.
    EXPECT_EQ(price->InsufficientAmount(), 100);

    HoldCurrency(kCoin, 800);
    EXPECT_EQ(updates, (std::vector<bool>{false, true}));
    EXPECT_EQ(price->InsufficientAmount(), 0);
    EXPECT_TRUE(Near(price->GetAmountColor(), basic));

    // Hidden, it no longer listens; shown again, it tests the price at once.
    price->gameObject().SetActive(false);
    updates.clear();
    HoldCurrency(kCoin, 100);
    EXPECT_TRUE(updates.empty());
    // The answer dates from the 800 coins held before hiding, although only 100 are left now.
    EXPECT_TRUE(price->IsAvailable()) << "unchanged while hidden";
    price->gameObject().SetActive(true);
    EXPECT_EQ(updates, (std::vector<bool>{false}));
    // 800 asked less 100 held, worked out when the button was shown again.
    EXPECT_EQ(price->InsufficientAmount(), 700);
}

TEST_F(UIPriceButtonTest, APriceInAnotherKindIsNotTestedOnCurrencyChanges) {
    constexpr int kTicket = 800101;
    UIPriceButton* price = CreatePrice();
    ASSERT_TRUE(price->SetItem(Managed::Code::Consumables, kTicket, 2));
    EXPECT_FALSE(price->IsAvailable());
    // The expected shortage is taken from what the player really holds, so the test does not
    // depend on a new save having no tickets.
    EXPECT_EQ(price->InsufficientAmount(), 2 - data->GetCollectedAmount(Managed::Code::Consumables, kTicket));
    updates.clear();
    HoldCurrency(kCoin, 12345);
    EXPECT_TRUE(updates.empty());
}

TEST_F(UIPriceButtonTest, ATapIsReportedWithWhetherThePriceCanBePaid) {
    HoldCurrency(kGem, 30);
    UIPriceButton* price = CreatePrice();
    // The click itself succeeds, but a button without an item must not report a price nobody set.
    ASSERT_TRUE(price->btn->Click());
    EXPECT_TRUE(clicks.empty()) << "no item, nothing to report";

    ASSERT_TRUE(price->SetItem(Managed::Code::Currency, kGem, 30));
    ASSERT_TRUE(price->btn->Click());
    // One gem more than the 30 held. The tap is still reported, with false, so a listener can
    // react to a price that cannot be paid.
    ASSERT_TRUE(price->SetItem(Managed::Code::Currency, kGem, 31));
    ASSERT_TRUE(price->btn->Click());
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0], std::make_pair(true, Managed::Item{Managed::Code::Currency, kGem, 30}));
    EXPECT_EQ(clicks[1], std::make_pair(false, Managed::Item{Managed::Code::Currency, kGem, 31}));

    EXPECT_FALSE(price->SetItem(Managed::Code::Currency, 999, 1));
    EXPECT_TRUE(Logged("UIPriceButton::SetItem: Can't find item. code(Currency), id(999)"));
    // A failed SetItem leaves the previous item in place, here the 31 gems.
    EXPECT_EQ(price->Item(), (Managed::Item{Managed::Code::Currency, kGem, 31}));
}

TEST_F(UIPriceButtonTest, DisablingAHeldRepeatingPriceStopsTheRepetitionAtOnce) {
    HoldCurrency(kCoin, 1000);
    UIPriceButton* price = CreatePrice(true);
    // A row made for holding has the repeating button and not the plain one, so code using a price
    // must know which of the two is set.
    ASSERT_FALSE(price->btn);
    ASSERT_TRUE(price->autoBtn);
    ASSERT_TRUE(price->SetItem(Managed::Code::Currency, kCoin, 10));

    engine::PointerEventData press;
    price->autoBtn->OnPointerDown(press);
    // Long enough for the press, the repetition after the initial delay and two further intervals,
    // with half an interval to spare. The check asks for three only, which leaves room for frame
    // timing.
    const float repeatAfter = price->autoBtn->initialDelayTime + price->autoBtn->autoInterval * 2.5f;
    engine::Runtime::RunFor(engine::Runtime::Seconds{repeatAfter});
    ASSERT_GE(clicks.size(), 3u) << "the press and its repetitions";
    EXPECT_TRUE(clicks.back().first);

    price->SetInteractable(false);
    EXPECT_FALSE(price->Interactable());
    EXPECT_FALSE(price->IsAvailable());
    EXPECT_FALSE(price->autoBtn->IsPointerDown());
    // Counted after the button was disabled: two more seconds with the finger still down must add
    // nothing.
    const std::size_t held = clicks.size();
    engine::Runtime::RunFor(engine::Runtime::Seconds{2.0});
    EXPECT_EQ(clicks.size(), held);
}

// A panel hidden under a held finger never hears the finger lift: shown again, its price must not go on buying.
TEST_F(UIPriceButtonTest, HidingAHeldRepeatingPriceStopsTheRepetitionForGood) {
    HoldCurrency(kCoin, 1000);
    UIPriceButton* price = CreatePrice(true);
    ASSERT_TRUE(price->SetItem(Managed::Code::Currency, kCoin, 10));
    engine::PointerEventData press;
    price->autoBtn->OnPointerDown(press);
    // The margin of 0.1 seconds has to stay shorter than autoInterval, or a second repetition
    // would make the count three.
    engine::Runtime::RunFor(engine::Runtime::Seconds{price->autoBtn->initialDelayTime + 0.1});
    ASSERT_EQ(clicks.size(), 2u) << "the press and its first repetition";

    price->gameObject().SetActive(false);
    engine::Runtime::RunFor(engine::Runtime::Seconds{1.0});
    price->gameObject().SetActive(true);
    // Hiding ends the press but does not disable the price: it can be used again, though only by a
    // new press.
    EXPECT_TRUE(price->Interactable());
    EXPECT_FALSE(price->autoBtn->IsPointerDown());
    engine::Runtime::RunFor(engine::Runtime::Seconds{3.0});
    EXPECT_EQ(clicks.size(), 2u);
}

} // namespace
