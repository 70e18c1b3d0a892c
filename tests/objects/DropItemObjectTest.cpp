/*
 * Checks how lying drops are collected, stolen or turned into payment. A drop exists twice, as an
 * object in the scene and as a record in the world's data, and the tests compare both with the
 * player's stores and the texts on screen. A tap or a release removes the record at once, while a
 * collected object stays for its short fade before it returns to the pool.
 */
#include "scenes/DropFieldTestSupport.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/tables/SpriteTag.h"

#include <algorithm>

namespace {

using DropItem::Kind;
using Seconds = engine::Runtime::Seconds;

constexpr int kAcornID = 2;
constexpr int kBaitID = 800301;

class DropItemObjectTest : public DropFieldTest {
protected:
    // Sorting makes the comparison independent of the order in which the texts appeared.
    std::vector<std::string> SortedTexts() const {
        std::vector<std::string> texts = ShownTexts();
        std::sort(texts.begin(), texts.end());
        return texts;
    }
    static std::string Text(DropItem::Code code, std::int64_t amount) {
        return SpriteTag::GetTag(code) + " " + std::to_string(amount);
    }
    // Counts the stored records of all kinds, which can differ from the number of objects while
    // collected drops are still fading.
    std::size_t Records() { return World().Data().droppedItems.size(); }
};

// The drops near the tapped one lie 0.5, 0.6 and 0.5 units away and are taken with it. The one at
// 3 units is out of reach.
TEST_F(DropItemObjectTest, ATapCollectsEveryLyingDropWithinTheRadiusAndSumsTheCoinsInOneText) {
    const std::int64_t coins = Coins();
    const std::int64_t acorns = app.storages->Currency().GetAmount(Managed::CurrencyCode::Acorn);
    DropItemObject* tapped = Lay(Kind::Payment, Coin(1), {0.0f, 0.0f});
    Lay(Kind::Payment, Coin(10), {0.5f, 0.0f});
    Lay(Kind::Payment, Coin(25), {0.0f, 0.6f});
    Lay(Kind::Payment, {Managed::Code::Currency, kAcornID, 3}, {-0.4f, 0.3f});
    DropItemObject* far = Lay(Kind::Payment, Coin(100), {3.0f, 0.0f});
    // Still flying towards a spot beside the tapped coin: its collider is off, so the tap leaves it alone.
    DropItemObject* flying = DropItemObject::Spawn(Kind::Payment, Coin(7), {0.2f, 0.2f, 0.0f});
    ASSERT_NE(flying, nullptr);
    flying->Drop({0.2f, 0.2f}, {0.3f, 0.0f}, nullptr);
    ASSERT_NE(tapped, nullptr);
    // The flying coin is counted too, so its record exists before it lands.
    ASSERT_EQ(Records(), 6u);

    tapped->OnInputTap({});

    // 1 + 10 + 25 = 36. The far 100 and the flying 7 are left out.
    EXPECT_EQ(Coins(), coins + 36);
    EXPECT_EQ(app.storages->Currency().GetAmount(Managed::CurrencyCode::Acorn), acorns + 3);
    EXPECT_EQ(SortedTexts(),
              (std::vector<std::string>{Text(DropItem::Code::Acorn, 3), Text(DropItem::Code::Coin, 36)}))
        << "one text for the coins' sum, one for the acorns";
    EXPECT_TRUE(Logged("코인 병합. amount=36"));
    EXPECT_EQ(Records(), 2u) << "the far coin and the flying one keep their records";
    EXPECT_TRUE(far->IsTouchableState());
    EXPECT_TRUE(flying->IsAlive());

    // The collected ones rise and fade for a second, then go back to their pool; the flying one lands.
    engine::Runtime::RunFor(Seconds(1.5), Seconds(0.05));
    // The 1.5 seconds outlast the fade, so what remains is the far coin and the one that has
    // landed.
    EXPECT_EQ(drops->GetDropItemCount(Kind::Payment), 2);
    EXPECT_TRUE(flying->IsTouchableState());
    EXPECT_NEAR(flying->Position().x, 0.3f, 1e-4f);
    EXPECT_NEAR(flying->Position().y, 0.0f, 1e-4f);
}

TEST_F(DropItemObjectTest, GarbageTurnsIntoAPaymentOfItsItemOnTheSameSpot) {
    const std::int64_t coins = Coins();
    DropItemObject* garbage = Lay(Kind::Garbage, Coin(5), {2.0f, 2.0f});
    ASSERT_NE(garbage, nullptr);

    // As the cleaning staff picks it up.
    garbage->Release(false);
    EXPECT_EQ(Coins(), coins) << "garbage itself pays nothing";
    EXPECT_EQ(drops->GetDropItemCount(Kind::Garbage), 0);
    // The garbage record is gone and one payment record with the same item and place has taken
    // over, so the total stays at one.
    ASSERT_EQ(World().GetDroppedItemCount(Kind::Garbage), 0);
    ASSERT_EQ(World().GetDroppedItemCount(Kind::Payment), 1);
    const auto payment = World().GetDroppedItems(Kind::Payment).front();
    EXPECT_EQ(payment.item, Coin(5));
    EXPECT_NEAR(payment.position.x, 2.0f, 1e-4f);
    EXPECT_NEAR(payment.position.y, 2.0f, 1e-4f);

    engine::Runtime::RunFor(Seconds(1.0), Seconds(0.05));
    DropItemObject* pay = drops->GetClosestDropItem(Kind::Payment, {2.0f, 2.0f});
    ASSERT_NE(pay, nullptr) << "it hopped in place and lies there";
    // The gain comes with this second step, when the payment itself is tapped.
    pay->OnInputTap({});
    EXPECT_EQ(Coins(), coins + 5);
    EXPECT_EQ(World().GetDroppedItemCount(Kind::Payment), 0);
}

TEST_F(DropItemObjectTest, AStolenPaymentGoesAtOnceWithoutGainOrText) {
    const std::int64_t coins = Coins();
    DropItemObject* payment = Lay(Kind::Payment, Coin(50), {1.0f, 1.0f});
    ASSERT_NE(payment, nullptr);

    // The flag true removes the record and ends the object without the fade, and nothing is
    // credited.
    payment->Release(true);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Records(), 0u);
    EXPECT_EQ(drops->GetDropItemCount(Kind::Payment), 0) << "ended at once";
    EXPECT_TRUE(ShownTexts().empty());

    // A second release of what has no record only keeps it untouchable.
    payment->Release(false);
    EXPECT_EQ(Coins(), coins);
}

// The garbage lies half a unit from the bait, so the same tap takes it too. The payment it turns
// into is not swept up by that tap and stays on the ground.
TEST_F(DropItemObjectTest, TappedBaitIsGainedWithItsOwnTextAndGarbageShowsNone) {
    const std::int64_t bait = app.storages->Consumables().GetAmount(kBaitID);
    DropItemObject* tapped = Lay(Kind::FishingBait, {Managed::Code::Consumables, kBaitID, 2}, {5.0f, 5.0f});
    Lay(Kind::Garbage, Coin(5), {5.5f, 5.0f});
    ASSERT_NE(tapped, nullptr);

    tapped->OnInputTap({});
    EXPECT_EQ(app.storages->Consumables().GetAmount(kBaitID), bait + 2);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{Text(DropItem::Code::FishingBait, 2)});
    EXPECT_EQ(World().GetDroppedItemCount(Kind::FishingBait), 0);
    EXPECT_EQ(World().GetDroppedItemCount(Kind::Garbage), 0);
    EXPECT_EQ(World().GetDroppedItemCount(Kind::Payment), 1) << "the garbage's pay";
}

TEST_F(DropItemObjectTest, AnItemWithoutADropLookIsLoggedAndShowsNoSprite) {
    DropItemObject* odd = Lay(Kind::Payment, {Managed::Code::Facility, 300101, 1}, {0.0f, 0.0f});
    ASSERT_NE(odd, nullptr);
    // An item that matches no drop look gets the code None. The drop is still laid, and the log
    // names the item's code and id.
    EXPECT_EQ(odd->GetDropCode(odd->ManagedItem()), DropItem::Code::None);
    EXPECT_TRUE(Logged("해당 드랍용 스프라이트가 없음. code=301, id=300101"));
}

TEST_F(DropItemObjectTest, ACollectTextHidesAfterItsTimeAndReturnsToItsPool) {
    Lay(Kind::Payment, Coin(3), {0.0f, 0.0f})->OnInputTap({});
    ASSERT_EQ(ShownTexts().size(), 1u);
    // The wait is longer than the text stays up, so the second text below is shown after the first
    // has gone.
    engine::Runtime::RunFor(Seconds(1.5), Seconds(0.05));
    EXPECT_TRUE(ShownTexts().empty());
    // Taken again from the pool, it shows once more with its own look.
    Lay(Kind::Payment, Coin(4), {0.0f, 0.0f})->OnInputTap({});
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{Text(DropItem::Code::Coin, 4)});
}

} // namespace
