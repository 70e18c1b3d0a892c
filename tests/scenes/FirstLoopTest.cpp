/*
 * Plays whole sessions of the first loop through the FirstLoopTest fixture and checks the live
 * objects, the log lines and the raw saves in PlayerPrefs against each other. StartPlay comes
 * first in each test, and the singletons are read after it; frames then run through helpers such
 * as RunLoggedFor and RunLogged, which feed the log that With and InOrder search. A test that
 * calls Restart launches again over the same save, so what it compares afterwards is copied
 * beforehand. The tests that follow one buyer first clear the dialogues and stop the automatic
 * call, so that no other visitor disturbs the counts.
 */
#include "scenes/FirstLoopFixture.h"

#include "game/data/settings/StartupData.h"
#include "game/objects/drop/FloatingTextObject.h"
#include "game/objects/environment/Seat.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/scenes/world/area/GateContainer.h"
#include "game/tables/SpriteTag.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using State = FlowerBuyer::State;
using Flow = BuyFlowers::Flow;

// The lines of the log that contain the fragment.
std::vector<std::string> With(const std::vector<std::string>& lines, const std::string& fragment) {
    // The fragment is looked for in the whole line, but the text returned starts after the first
    // ": ", which drops the prefix. A matching line must therefore contain ": ".
    std::vector<std::string> out;
    for (const std::string& line : lines)
        if (line.find(fragment) != std::string::npos)
            out.push_back(line.substr(line.find(": ") + 2));
    return out;
}

// True when `wanted` appears in `lines` in this order (other lines between them allowed).
bool InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
    // Greedy match: one line advances `next` by at most one, so two wanted fragments need two
    // lines even when a single line contains both. Taking the earliest match is enough, because it
    // leaves the most lines for the rest. An empty `wanted` gives true.
    std::size_t next = 0;
    for (const std::string& line : lines)
        if (next < wanted.size() && line.find(wanted[next]) != std::string::npos)
            ++next;
    return next == wanted.size();
}

// A new player's first session without a server: the scene starts from the shipped start-up, the intro plays and is
// saved as it starts, the world ticks; the next launch over the same save does not play it again.
TEST_F(FirstLoopTest, ANewPlayersFirstSessionStartsFromTheStartupRecordsAndPlaysTheIntroOnce) {
    // The macro is needed because a failed ASSERT inside StartPlay leaves just that helper;
    // without it the test would go on with a half-started scene.
    ASSERT_NO_FATAL_FAILURE(StartPlay(false));
    const StartupData& startup = Storages().StartupData();
    // Stays -1 when the start-up has no Coin entry, so the comparison below cannot pass by
    // matching an empty purse of 0.
    std::int64_t startupCoins = -1;
    for (const auto& currency : startup.currency.currencies)
        if (currency.code == Managed::CurrencyCode::Coin)
            startupCoins = currency.amount;
    EXPECT_EQ(Coins(), startupCoins);
    auto* stand = dynamic_cast<FSSaleStand*>(WorldManager::Instance()->GetFacility(kSaleStandLayout));
    ASSERT_NE(stand, nullptr) << "the start-up's display stand stands in slot 101";
    ASSERT_TRUE(stand->TableUnit());
    EXPECT_EQ(stand->TableUnit()->id, 300101);
    const FacilityObject* workbench = WorldManager::Instance()->GetFacility(FirstLoopLog::kWorkbench);
    // Both forms of absence are accepted: no object for the slot, or an object there that is not
    // valid.
    EXPECT_TRUE(workbench == nullptr || !workbench->IsValid()) << "a new player has no workbench yet";

    const auto intro = Data().Tables()->Dialogue().GetUnit(Dialogue::Code::Intro);
    ASSERT_TRUE(intro);
    ASSERT_TRUE(DialogueManager::Instance()->IsOnDialogue());
    EXPECT_EQ(DialogueManager::Instance()->CurrentDialogue()->id, intro->id);
    // A separate storage is filled from the raw "Contents" text, so this proves what was written
    // and not what the live storage remembers. It has to happen before the phases are ended, or it
    // would no longer show that the save is made at the start.
    ContentsStorage saved;
    saved.Overwrite(engine::PlayerPrefs::GetString("Contents"));
    EXPECT_TRUE(saved.ExistDialogue(intro->id)) << "saved as it starts";
    // The dialogue takes one EndDialoguePhase for each entry of its flow, and each call must
    // succeed; after the last one no dialogue is on.
    for (std::size_t phase = 0; phase < intro->flow.size(); ++phase)
        ASSERT_TRUE(UI().EndDialoguePhase());
    EXPECT_FALSE(DialogueManager::Instance()->IsOnDialogue());

    // Five seconds at one tick a second give 5, and one more or less is allowed because the window
    // need not begin on a tick. The handler holds a reference to the local `ticks`, so it is
    // unsubscribed before the scene restarts and before the test returns.
    int ticks = 0;
    const engine::EventToken tick = WorldManager::OnTimeToCheckTask.Subscribe([&ticks] { ++ticks; });
    RunLoggedFor(5.0);
    WorldManager::OnTimeToCheckTask.Unsubscribe(tick);
    EXPECT_GE(ticks, 4) << "the world checks its tasks every second";
    EXPECT_LE(ticks, 6);

    ASSERT_NO_FATAL_FAILURE(Restart());
    // The round is 1 again after Restart, although this is the second launch over the save: it is
    // not carried over by the save.
    EXPECT_EQ(Data().PlaySceneRound(), 1) << "a new process";
    EXPECT_FALSE(DialogueManager::Instance()->IsOnDialogue()) << "the intro was seen in the first session";
    EXPECT_FALSE(UI().IsOpen("Dialogue"));
    EXPECT_TRUE(Storages().Contents().ExistDialogue(intro->id));
    // The log runs on across Restart, so exactly one line here covers both sessions: shown in the
    // first, not in the second.
    EXPECT_EQ(With(log.Lines(), "dialogue on show " + std::to_string(intro->id)).size(), 1u);
}

// On the sample build's start a manual call brings one buyer through the whole purchase: queue, spawn, line, stand
// seat, order, the florist's trimming, the sale, the coins at the stand's drop point, the exit, the stored call gone.
TEST_F(FirstLoopTest, OnTheSampleBuildAManuallyCalledBuyerBuysPaysAtTheStandAndLeaves) {
    ASSERT_NO_FATAL_FAILURE(StartPlay(true));
    ReadDialoguesAndCloseTheBonus();
    // The automatic call would bring more buyers every interval; this scenario follows one.
    VisitorManager::Instance()->StopAutoCallCoroutine();
    ASSERT_NE(engine::FindObjectOfType<FlowerWorkbenchStaff>(), nullptr) << "the sample build's florist is hired";
    ASSERT_EQ(ActiveBuyer(), nullptr) << "no buyer before the call";
    // Both baselines are taken before the call. The start may already have payments lying about,
    // so the sale is judged by what is added to these numbers.
    const std::int64_t coinsBefore = Coins();
    const std::size_t paymentsBefore = Payments().size();

    // No frame runs between the call and the next checks, so the buyer can still be seen in the
    // queue. Spawning is left to a world tick, and the limit of 1.5 seconds, turned into frames by
    // dividing by kDelta, is longer than the one second between ticks.
    CallBuyer();
    auto* shop = dynamic_cast<FlowerShop*>(WorldManager::Instance()->GetArea(Managed::AreaCode::FlowerShop));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->WaitingVisitorCount(), 1) << "queued";
    EXPECT_TRUE(StoredCall(kBuyer)) << "and stored with the world";

    // The next tick spawns it.
    ASSERT_TRUE(RunLogged([] { return ActiveBuyer() != nullptr; }, static_cast<int>(1.5 / kDelta.count())));
    FlowerBuyer* buyer = ActiveBuyer();
    EXPECT_EQ(buyer->TableUnit()->id, kBuyer);
    EXPECT_EQ(buyer->CurrentState(), State::BuyFlower);
    // The spawn takes the call out of the queue, but the stored call stays until the buyer is on
    // its way out, as the log order below shows.
    EXPECT_EQ(shop->WaitingVisitorCount(), 0);

    const std::vector<engine::Vector2> exit{
        WorldManager::Instance()
            ->GetGatePosition(Managed::AreaCode::FlowerShop, GateContainer::GateType::Exit, false, 0)
            .second};
    // Updated while the buyer is still in a state other than None, so it ends as the position of
    // the last check before it was gone. That is why the exit is compared with a small tolerance.
    engine::Vector2 lastPosition = buyer->Position();
    // Latched with `||` because the seat is held for just a part of the visit; looking at the end
    // would find it free again.
    bool sawSeat = false;
    auto* stand = dynamic_cast<FSSaleStand*>(WorldManager::Instance()->GetFacility(kSaleStandLayout));
    ASSERT_NE(stand, nullptr);
    ASSERT_TRUE(RunLogged(
        [&] {
            // State None is how the departure is recognised. This test comes before the sampling,
            // so the position and seats of a buyer that has left are not recorded.
            if (buyer->CurrentState() == State::None)
                return true;
            lastPosition = buyer->Position();
            for (Seat* seat : stand->GetSeats(Seat::OwnerType::Visitor))
                sawSeat = sawSeat || seat->IsRightHolder(buyer->HolderID());
            // The player waits for the order balloon to time out, as a player who does not tap it does.
            return false;
        },
        kSaleFrames))
        << "the buyer is gone within two minutes";
    EXPECT_TRUE(sawSeat) << "it held a visitor seat of stand 101";

    const std::vector<std::string>& lines = log.Lines();
    // The fragments are milestones, and other lines may lie between them. The order matters: the
    // line empties before the buyer goes to the stand, the florist works before payment, and the
    // stored call goes before the buyer does.
    EXPECT_TRUE(InOrder(
        lines, {"buyer 601001 state BuyFlower", "buyer 601001 step WaitForEntranceFlowerShop", "entrance line holds 1",
                "entrance line holds 0", "buyer 601001 step GoToFlowerSaleStand", "buyer 601001 step ShowFlowers",
                "buyer 601001 step OrderFlowers", "workbench orders 1", "workbench orders 0", "florist trimming 1",
                "stand 101 state 2", "stand 101 state 1", "buyer 601001 step PayForFlowers", "payments on the field",
                "buyer 601001 state MoveToTarget", "stored calls 0", "buyer 601001 gone"}))
        << ::testing::PrintToString(lines);

    const auto payments = Payments();
    ASSERT_GT(payments.size(), paymentsBefore) << "the sale paid with drops on the field";
    const engine::Vector2 dropPoint = StandDropPoint();
    // Starts at the old count, which relies on new payments being appended behind the earlier
    // ones.
    for (std::size_t i = paymentsBefore; i < payments.size(); ++i) {
        // The bound is the corner of a square: an offset of up to RANDOM_RADIUS on both axes lies
        // at most RANDOM_RADIUS times the root of 2 away, about 1.41 for a radius of 1. The 1e-3
        // absorbs float rounding.
        EXPECT_LE((payments[i].position - dropPoint).Magnitude(), WorldManager::RANDOM_RADIUS * std::sqrt(2.0f) + 1e-3f)
            << "at the stand's drop point";
        EXPECT_EQ(payments[i].item.code, Managed::Code::Currency);
    }
    EXPECT_EQ(Coins(), coinsBefore) << "the coins wait on the field for the player";
    EXPECT_LT((lastPosition - exit[0]).Magnitude(), 0.05f) << "it left through the flower shop's exit";
    EXPECT_FALSE(StoredCall(kBuyer)) << "its stored call is removed";
    EXPECT_EQ(LoadedObjectManager::Instance()->VisitorCount(), 0);
}

// The player taps one coin of a sale: every drop within the radius is collected with one text of the coin sum, the
// gain is announced with the new total, and after the automatic save the next launch lays only the coins left.
TEST_F(FirstLoopTest, ATapCollectsTheCoinsAroundItAndTheNextLaunchLaysOnlyTheRest) {
    ASSERT_NO_FATAL_FAILURE(StartPlay(true));
    ReadDialoguesAndCloseTheBonus();
    VisitorManager::Instance()->StopAutoCallCoroutine();
    // One coin is meant to lie inside the reach of the later tap and one outside it; the checks on
    // `within` confirm both, so that the tap leaves something for the next launch to lay.
    const auto [near, far] = LayEarlierCoins();
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    // Copied now because the last check needs the place after Restart, when the object of this
    // session is no longer to be used.
    const engine::Vector2 away = far->Position();

    ASSERT_TRUE(CallBuyerAndServe());

    DropItemObject* tapped = DropItemManager::Instance()->GetClosestDropItem(DropItem::Kind::Payment, StandDropPoint());
    ASSERT_NE(tapped, nullptr);
    // A copy, since the tap collects the very drop it is read from.
    const engine::Vector2 spot = tapped->Position();
    // The expected result is worked out from the field before the tap. `within` takes in drops of
    // any sort inside the radius, edge included, while `sum` adds coins alone: two coin drops of
    // 30 and 20 beside a drop of another currency would give three entries and a sum of 50.
    std::int64_t sum = 0;
    std::set<std::uint32_t> within;
    for (DropItemObject* drop : engine::FindObjectsOfType<DropItemObject>())
        if ((drop->Position() - spot).Magnitude() <= tapped->radiusAffectedByTouch) {
            within.insert(drop->GetInstanceID());
            if (drop->ManagedItem().code == Managed::Code::Currency &&
                drop->ManagedItem().id == static_cast<int>(Managed::CurrencyCode::Coin))
                sum += drop->ManagedItem().amount;
        }
    ASSERT_GE(within.size(), 2u) << "the sale's coins lie beside the earlier one";
    EXPECT_EQ(within.count(near->GetInstanceID()), 1u);
    ASSERT_GT(sum, 0);
    EXPECT_EQ(within.count(far->GetInstanceID()), 0u);

    // Several announcements are allowed, as the drops may be credited one by one; just the last
    // total has to be the final one. The handler refers to this local, so it is unsubscribed right
    // after the tap.
    std::vector<std::int64_t> totals;
    const engine::EventToken gains = CurrencyStorage::OnCollectCurrency.Subscribe(
        [&totals](Managed::CurrencyCode code, std::int64_t total, std::int64_t) {
            if (code == Managed::CurrencyCode::Coin)
                totals.push_back(total);
        });
    const std::int64_t before = Coins();
    const std::size_t lying = Payments().size();
    ASSERT_TRUE(TapAt(spot));
    CurrencyStorage::OnCollectCurrency.Unsubscribe(gains);

    EXPECT_EQ(Coins(), before + sum);
    ASSERT_FALSE(totals.empty()) << "the gain is announced";
    EXPECT_EQ(totals.back(), before + sum) << "with the new total";
    // The subtraction counts on the drops in `within` all being payments, since `lying` counts
    // nothing else.
    EXPECT_EQ(Payments().size(), lying - within.size()) << "every drop within the radius is collected";
    std::vector<std::string> texts;
    // Comparing with a list of one text also fails when each coin shows a text of its own.
    for (FloatingTextObject* text : engine::FindObjectsOfType<FloatingTextObject>())
        texts.push_back(text->Text());
    EXPECT_EQ(texts, (std::vector<std::string>{SpriteTag::GetTag(DropItem::Code::Coin) + " " + std::to_string(sum)}))
        << "one text with the coin sum";

    RunUntilAutoSaved();
    // Read after the automatic save and before Restart, so the same values serve twice: against
    // the raw saves now and against the relaunched game later.
    const auto left = Payments();
    const std::int64_t coins = Coins();
    // The automatic save has written it, before the quit's own save.
    WorldStorage savedWorld;
    savedWorld.Overwrite(engine::PlayerPrefs::GetString("World"));
    EXPECT_EQ(savedWorld.GetDroppedItemCount(DropItem::Kind::Payment), static_cast<int>(left.size()));
    CurrencyStorage savedCurrency;
    savedCurrency.Overwrite(engine::PlayerPrefs::GetString("Currency"));
    EXPECT_EQ(savedCurrency.GetAmount(Managed::CurrencyCode::Coin), coins);
    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_EQ(Coins(), coins);
    const auto restored = Payments();
    ASSERT_EQ(restored.size(), left.size());
    // Compared index by index, so the save has to keep the order of the drops as well as their
    // amounts and places.
    for (std::size_t i = 0; i < left.size(); ++i) {
        EXPECT_EQ(restored[i].item.amount, left[i].item.amount);
        EXPECT_LT((restored[i].position - left[i].position).Magnitude(), 1e-3f);
    }
    // Counts the drop objects in the scene, which would reveal a restored record without an object
    // or an object laid twice.
    std::size_t onField = 0;
    for (DropItemObject* drop : engine::FindObjectsOfType<DropItemObject>())
        if (drop->Kind() == DropItem::Kind::Payment)
            ++onField;
    EXPECT_EQ(onField, left.size()) << "the field shows the coins left, not the collected ones";
    EXPECT_NE(DropItemManager::Instance()->GetClosestDropItem(DropItem::Kind::Payment, away), nullptr);
}

} // namespace
