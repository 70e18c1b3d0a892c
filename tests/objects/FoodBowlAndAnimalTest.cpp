/*
 * Runs a food bowl in the forest through its cycle: the player pays to fill it, it counts down,
 * calls an animal to a seat inside its zone, and the animal stays, pays and leaves an empty bowl
 * behind. The countdown and the animal's stay are both kept in the facility storage, which the
 * tests read directly and which carries a running bowl over a restart. Further tests move the
 * seats out of the zone, put the bowl away or drag it, and check that a filling is never paid for
 * twice. Each test starts the world first, then places the bowl and fills it.
 */
#include "objects/FarmWorldSupport.h"

#include "game/objects/BaseBalloon.h"
#include "game/objects/animal/AnimalObject.h"
#include "game/objects/environment/Seat.h"
#include "game/objects/facility/LayoutMenu.h"
#include "game/objects/farm/FoodBowlObject.h"
#include "game/scenes/world/area/PositionableZone.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using FoodBowlAndAnimalCode = FacilityLayout::Code;
using BowlFlow = FoodBowlObject::Flow;

constexpr int kBowlOfAcorns = 310106; // waits 300 s, call group 1, costs 200 coins
// The bowl's price is paid in the first currency and the animal's income is gained in the second,
// so the tests can follow the two separately.
constexpr int kCoinRow = 1;
constexpr int kAcornRow = 2;
// Call group 1: squirrel (60 s), bunny (90 s), hedgehog.
// Each one-second wait resumes on the frame that reaches it, so a long countdown may run a few frames over.
constexpr int kCallFrames = 60 * 10;
// At 60 frames a second this is 310 s: the 300 s countdown and ten more for the frames that the
// one-second waits run over.
constexpr int kCountdownFrames = 60 * 310;
constexpr int kGroupOne[] = {701001, 701002, 701003};

class FoodBowlTest : public FarmWorldTest {
protected:
    // The closure is only stored here, not run. It puts the three animals of call group 1 into the
    // storage, so that the bowl has someone to call.
    void SetUp() override {
        FarmWorldTest::SetUp();
        prepare = [this] {
            for (int id : kGroupOne)
                app.storages->Animal().AddItem(id, Managed::CollectHow::Test);
        };
    }
    // Looks the bowl up anew each time. After Restart the tests take the bowl from here instead of
    // using the pointer they had before.
    FoodBowlObject* Bowl() { return FacilityAs<FoodBowlObject>(FoodBowlAndAnimalCode::FO_Bowl1); }
    // Dereferences the stored entry without a check, so it may be used only while the storage has
    // data for this bowl.
    const FacilityStorage::FoodBowl& Stored() { return *Facilities().GetFoodBowlData(FoodBowlAndAnimalCode::FO_Bowl1); }
    std::int64_t Amount(int currencyRow) {
        return app.manager->GetCollectedAmount(Managed::Code::Currency, currencyRow);
    }
    // Taps the empty bowl and pays its price.
    void Fill(FoodBowlObject* bowl) {
        // Works only on an empty bowl, as a filled one doesn't open the price panel. A failed
        // assertion leaves just this helper, and the calling test goes on.
        bowl->OnInputTap({});
        ASSERT_TRUE(ui->IsOpen("SpriteConfirm"));
        ASSERT_TRUE(Confirm("SpriteConfirm"));
        Settle();
    }
    // Fills the bowl and lets its whole countdown run: the animal that came, or none.
    AnimalObject* FillAndWaitForAnAnimal(FoodBowlObject* bowl) {
        Fill(bowl);
        // The result of the wait is not used: if time runs out, the return value is null, and the
        // caller has to check it.
        engine::Runtime::RunUntil([&] { return AnimalAt(bowl) != nullptr; }, kCountdownFrames);
        return AnimalAt(bowl);
    }
    // A quarter of a second has an exact binary value, so adding up frames brings no rounding
    // error and whole seconds are hit exactly.
    static void RunQuarters(double seconds) {
        engine::Runtime::RunFor(engine::Runtime::Seconds{seconds}, engine::Runtime::Seconds{0.25});
    }
    // A seat that is free or held by something other than an animal fails the cast and is passed
    // over.
    AnimalObject* AnimalAt(FoodBowlObject* bowl) {
        for (Seat* seat : bowl->seats)
            if (auto* animal = dynamic_cast<AnimalObject*>(seat->Holder()))
                return animal;
        return nullptr;
    }
    // Moves the bowl to the bottom edge of its zone, as a drag may, so that its seats lie below the zone.
    void MoveSeatsOutOfTheZone(FoodBowlObject* bowl) {
        // Takes the middle of the lower edge. That point itself still counts as inside the zone,
        // so the bowl may stand there while its seats, which lie lower, fall outside.
        const PositionableZone::Rect& rect = bowl->GetPositionableZone()->SafeRect();
        const engine::Vector2 edge{rect.xMin + rect.width * 0.5f, rect.yMin};
        ASSERT_TRUE(bowl->IsInsidePositionableZone(edge));
        bowl->SetPosition(edge);
        ASSERT_TRUE(bowl->GetCallableSeats().empty());
    }
};

TEST_F(FoodBowlTest, AFilledBowlCountsDownCallsAnAnimalThatStaysPaysAndLeaves) {
    Start();
    FoodBowlObject* bowl = Place<FoodBowlObject>(FoodBowlAndAnimalCode::FO_Bowl1, kBowlOfAcorns);
    ASSERT_NE(bowl, nullptr);
    EXPECT_TRUE(bowl->IsEmptyBowl());
    const std::int64_t coins = Amount(kCoinRow);
    Fill(bowl);
    EXPECT_EQ(Amount(kCoinRow), coins - 200);
    EXPECT_EQ(bowl->CurrentFlow(), BowlFlow::WaitForCall);
    EXPECT_EQ(Stored().remainingTime, 300);
    bowl->OnInputTap({});
    EXPECT_FALSE(ui->IsOpen("SpriteConfirm")) << "a filled bowl takes no taps";

    // Stops half a second before the 300 s are over to show that no animal comes early; the wait
    // after it allows for the frames the countdown runs over.
    RunSeconds(299.5);
    EXPECT_EQ(AnimalAt(bowl), nullptr);
    const bool came = engine::Runtime::RunUntil([&] { return AnimalAt(bowl) != nullptr; }, kCallFrames);
    ASSERT_TRUE(came);
    AnimalObject* animal = AnimalAt(bowl);
    EXPECT_EQ(bowl->CurrentFlow(), BowlFlow::CallAnimal);
    EXPECT_FALSE(bowl->IsEmptyBowl());
    EXPECT_EQ(Stored().animalID, animal->TableUnit()->id);
    EXPECT_FALSE(animal->IsTouchableState()) << "waiting";

    // Quarter-second frames divide each second exactly, so the stay is measured to the frame: it lasts its
    // required time, with a store every ten seconds from the arrival.
    const int stay = animal->TableUnit()->requiredTime;
    // A stay of ten seconds or less would end before the first store checked below.
    ASSERT_GT(stay, 10);
    // For an animal that stays 60 s: after 10 s the store holds 50, after another 49.75 s it is
    // not ready yet, and the last 0.25 s completes the 60 and makes it ready.
    RunQuarters(10.0);
    EXPECT_EQ(Stored().remainingTime, stay - 10);
    RunQuarters(stay - 10 - 0.25);
    EXPECT_FALSE(animal->IsReady());
    RunQuarters(0.25);
    EXPECT_TRUE(animal->IsReady());
    // The end of a stay is stored as a value of its own and remains until the player collects, so
    // a restart in between doesn't begin the stay again.
    EXPECT_EQ(Stored().remainingTime, AnimalObject::STAY_ENDED);

    const std::int64_t acorns = Amount(kAcornRow);
    // The tap on a ready animal pays its income and sends it away in one go; the bowl is then free
    // for the next filling.
    animal->OnInputTap({});
    EXPECT_EQ(Amount(kAcornRow), acorns + animal->TableUnit()->incomes.front().amount);
    ASSERT_TRUE(ui->IsOpen("RewardPopup"));
    EXPECT_FALSE(animal->gameObject().activeSelf()) << "back in its pool";
    EXPECT_EQ(objects->AnimalCount(), 0);
    Settle();
    EXPECT_TRUE(bowl->IsEmptyBowl());
    EXPECT_EQ(Stored().animalID, 0);
    EXPECT_EQ(Stored().remainingTime, 0);
}

TEST_F(FoodBowlTest, TheAnimalTakesEitherSeatInsideTheZoneAndNeverOneOutside) {
    Start();
    FoodBowlObject* bowl = Place<FoodBowlObject>(FoodBowlAndAnimalCode::FO_Bowl1, kBowlOfAcorns);
    ASSERT_EQ(bowl->seats.size(), 2u);
    // The second seat moved out of the zone: only the first can be drawn.
    Seat* outside = bowl->seats[1];
    const PositionableZone::Rect& rect = bowl->GetPositionableZone()->SafeRect();
    // One unit beyond the zone's lower left corner, so the seat is outside in both directions
    // while the bowl and its first seat stay where they are.
    outside->SetPosition({rect.xMin - 1.0f, rect.yMin - 1.0f});
    ASSERT_EQ(bowl->GetCallableSeats().size(), 1u);
    std::map<Seat*, int> taken;
    for (int round = 0; round < 6; ++round) {
        // Stores a bowl with no animal and one second left, and Initialize takes up the countdown
        // from there. Each round thus skips the price and the 300 s.
        Facilities().SetFoodBowlData(FoodBowlAndAnimalCode::FO_Bowl1, 0, 1);
        bowl->Initialize(0.0f);
        ASSERT_TRUE(engine::Runtime::RunUntil([&] { return AnimalAt(bowl) != nullptr; }, 300));
        AnimalObject* animal = AnimalAt(bowl);
        ++taken[animal->CurrentSeat()];
        // Ends the stay at once instead of waiting for it, which frees the seat for the next
        // round.
        animal->OnSeatFinish(animal->CurrentSeat());
        Settle();
    }
    // A seat that was never drawn has no entry in the map; the lookup adds one with 0, which is
    // the expected count.
    EXPECT_EQ(taken[outside], 0);
    EXPECT_EQ(taken[bowl->seats[0]], 6);
}

TEST_F(FoodBowlTest, ACountdownResumesFromItsTenSecondStoreAfterARestart) {
    Start();
    Fill(Place<FoodBowlObject>(FoodBowlAndAnimalCode::FO_Bowl1, kBowlOfAcorns));
    RunSeconds(15.0);
    // The store is written every ten seconds: after 15 s it still holds the 290 from the tenth
    // second. The five seconds since then are lost in the restart, so the wait below is 290 s and
    // not 285 s.
    EXPECT_EQ(Stored().remainingTime, 290);
    Restart();
    FoodBowlObject* bowl = Bowl();
    ASSERT_NE(bowl, nullptr);
    EXPECT_EQ(bowl->CurrentFlow(), BowlFlow::WaitForCall);
    RunSeconds(289.5);
    EXPECT_EQ(AnimalAt(bowl), nullptr);
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return AnimalAt(bowl) != nullptr; }, kCallFrames));
}

TEST_F(FoodBowlTest, AnAnimalResumesItsStayAndOneWhoseStayEndedIsReadyAtOnceAfterARestart) {
    Start();
    Fill(Place<FoodBowlObject>(FoodBowlAndAnimalCode::FO_Bowl1, kBowlOfAcorns));
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return AnimalAt(Bowl()) != nullptr; }, kCountdownFrames));
    AnimalObject* animal = AnimalAt(Bowl());
    ASSERT_NE(animal, nullptr);
    const int id = animal->TableUnit()->id;
    const int stay = animal->TableUnit()->requiredTime;
    RunSeconds(12.0);
    // As above, the 12 s played count as 10 in the store: a stay of 60 s goes on with 50 s after
    // the restart.
    EXPECT_EQ(Stored().remainingTime, stay - 10);

    Restart();
    // Ten frames are enough because the stored animal is put back directly, without a new
    // countdown.
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return AnimalAt(Bowl()) != nullptr; }, 10));
    animal = AnimalAt(Bowl());
    EXPECT_EQ(animal->TableUnit()->id, id) << "the same animal comes back";
    RunSeconds(stay - 10 - 0.5);
    EXPECT_FALSE(animal->IsReady());
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return animal->IsReady(); }, 60 * 3));

    // This second restart comes after the stay has ended, so the storage holds STAY_ENDED instead
    // of a number of seconds.
    Restart();
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return AnimalAt(Bowl()) != nullptr; }, 10));
    animal = AnimalAt(Bowl());
    Settle();
    EXPECT_TRUE(animal->IsReady()) << "its stay ended before the quit: no second wait";
    const std::int64_t acorns = Amount(kAcornRow);
    animal->OnClickBalloon();
    EXPECT_GT(Amount(kAcornRow), acorns);
}

TEST_F(FoodBowlTest, ABowlWhoseSeatsAreOutsideTheZoneTakesNoPrice) {
    Start();
    FoodBowlObject* bowl = Place<FoodBowlObject>(FoodBowlAndAnimalCode::FO_Bowl1, kBowlOfAcorns);
    MoveSeatsOutOfTheZone(bowl);
    const std::int64_t coins = Amount(kCoinRow);
    bowl->OnInputTap({});
    ASSERT_TRUE(ui->IsOpen("SpriteConfirm"));
    // The panel still opens, but its text contains the notice that no animal can be called.
    // Confirming it then costs nothing and leaves the bowl empty.
    EXPECT_NE(ui->OpenPanels().back().detail.find(app.manager->Tables()->LocalData().NoAnimalCall()),
              std::string::npos);
    ASSERT_TRUE(Confirm("SpriteConfirm"));
    Settle();
    EXPECT_EQ(Amount(kCoinRow), coins);
    EXPECT_TRUE(bowl->IsEmptyBowl());
}

TEST_F(FoodBowlTest, ABowlMovedDuringItsCountdownKeepsItsFillingAndCallsAtTheNextLoad) {
    Start();
    FoodBowlObject* bowl = Place<FoodBowlObject>(FoodBowlAndAnimalCode::FO_Bowl1, kBowlOfAcorns);
    Fill(bowl);
    // Read after the bowl was paid for, so an equal amount later on means that no second price was
    // taken.
    const std::int64_t coins = Amount(kCoinRow);
    MoveSeatsOutOfTheZone(bowl);
    // No animal will appear here, so the log entry is the sign that the countdown has ended and
    // the call was tried.
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return Logged("::CallAnimal:"); }, kCountdownFrames));
    // The Korean text says that there is no valid seat.
    EXPECT_TRUE(Logged("::CallAnimal: 유효한 좌석이 없습니다."));
    EXPECT_EQ(AnimalAt(bowl), nullptr);
    EXPECT_FALSE(bowl->IsEmptyBowl()) << "still filled";
    // Some time has to remain in the store, since that is what marks the bowl as filled at the
    // next load; a 0 without an animal stands for an empty one.
    EXPECT_GT(Stored().remainingTime, 0);
    EXPECT_EQ(Amount(kCoinRow), coins);

    // Back inside the zone (stored where the slot stands), the next start calls at once.
    Facilities().SetLayoutPosition(FoodBowlAndAnimalCode::FO_Bowl1, {0.0f, 0.0f});
    Restart();
    bowl = Bowl();
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return AnimalAt(bowl) != nullptr; }, 200));
    EXPECT_EQ(Amount(kCoinRow), coins) << "no second price";
}

// A filled bowl without a seat in the zone waits for one: each move and each tap looks at its seats again.
TEST_F(FoodBowlTest, AFilledBowlWithoutASeatCallsAsSoonAsItIsDraggedBackIntoTheZone) {
    Start();
    // The shipped bowls stand fixed; a bowl slot authored movable is dragged as any other facility.
    const auto layout =
        app.manager->Tables()->FacilityLayout().GetUnit(Managed::AreaCode::Forest, FoodBowlAndAnimalCode::FO_Bowl1);
    ASSERT_NE(layout, nullptr);
    // Changes the loaded table row itself, and does so before the bowl is placed from it.
    layout->positionable = true;
    FoodBowlObject* bowl = Place<FoodBowlObject>(FoodBowlAndAnimalCode::FO_Bowl1, kBowlOfAcorns);
    Fill(bowl);
    const std::int64_t coins = Amount(kCoinRow);
    MoveSeatsOutOfTheZone(bowl);
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return Logged("::CallAnimal:"); }, kCountdownFrames));
    Settle();
    ASSERT_EQ(AnimalAt(bowl), nullptr);

    // The player holds the bowl and drags it up into the middle of the zone.
    const engine::Vector2 edge = bowl->Position();
    // The target keeps the x of the edge and goes up to half the height of the zone, which lifts
    // the seats inside as well.
    const PositionableZone::Rect& rect = bowl->GetPositionableZone()->SafeRect();
    const engine::Vector2 middle{edge.x, rect.yMin + rect.height * 0.5f};
    ASSERT_TRUE(bowl->IsInsidePositionableZone(middle));
    // The hold switches the bowl to positioning, and the drag that follows then moves it. Both
    // take screen points, hence the conversion.
    bowl->OnInputHold(Screen(edge));
    ASSERT_TRUE(bowl->IsOnPositioning());
    bowl->OnInputDrag(Screen(edge), Screen(middle));
    ASSERT_FALSE(bowl->GetCallableSeats().empty());
    EXPECT_NE(AnimalAt(bowl), nullptr) << "the animal comes while the bowl is dragged";
    bowl->OnInputReleased();
    Settle();
    AnimalObject* animal = AnimalAt(bowl);
    ASSERT_NE(animal, nullptr);
    EXPECT_EQ(bowl->CurrentFlow(), BowlFlow::CallAnimal);
    EXPECT_EQ(Stored().animalID, animal->TableUnit()->id);
    EXPECT_EQ(Amount(kCoinRow), coins) << "no second price";
    // The drag and the release may each look for a seat again, but the bowl must not call a second
    // animal.
    EXPECT_EQ(objects->AnimalCount(), 1);

    // It stays, pays and leaves as any other, and the bowl is empty again.
    animal->OnClickBalloon();
    Settle();
    EXPECT_TRUE(bowl->IsEmptyBowl());
}

TEST_F(FoodBowlTest, AFilledBowlWithoutASeatAnswersATapAndCallsOnceASeatLiesInTheZone) {
    Start();
    FoodBowlObject* bowl = Place<FoodBowlObject>(FoodBowlAndAnimalCode::FO_Bowl1, kBowlOfAcorns);
    // Remembers the place where the seats lie inside the zone, to return there later.
    const engine::Vector2 home = bowl->Position();
    Fill(bowl);
    const std::int64_t coins = Amount(kCoinRow);
    MoveSeatsOutOfTheZone(bowl);
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return Logged("::CallAnimal:"); }, kCountdownFrames));
    Settle();

    bowl->OnInputTap({});
    ASSERT_TRUE(ui->IsOpen("SpriteConfirm")) << "a tap is answered";
    EXPECT_NE(ui->OpenPanels().back().detail.find(app.manager->Tables()->LocalData().NoAnimalCall()),
              std::string::npos);
    // Confirming is only an acknowledgement here: the bowl stays filled and no animal comes while
    // the seats are still outside.
    ASSERT_TRUE(Confirm("SpriteConfirm"));
    Settle();
    EXPECT_EQ(AnimalAt(bowl), nullptr);
    EXPECT_FALSE(bowl->IsEmptyBowl());

    bowl->SetPosition(home);
    // The same tap now finds a seat in the zone, so it leads to the call instead of the panel.
    bowl->OnInputTap({});
    EXPECT_FALSE(ui->IsOpen("SpriteConfirm")) << "no price asked again";
    Settle();
    EXPECT_NE(AnimalAt(bowl), nullptr);
    EXPECT_EQ(Amount(kCoinRow), coins);
}

TEST_F(FoodBowlTest, PuttingAwayABowlWithAnAnimalAsksFirstThenSendsTheAnimalAwayWithoutGain) {
    Start();
    FoodBowlObject* bowl = Place<FoodBowlObject>(FoodBowlAndAnimalCode::FO_Bowl1, kBowlOfAcorns);
    AnimalObject* animal = FillAndWaitForAnAnimal(bowl);
    ASSERT_NE(animal, nullptr);
    const std::int64_t acorns = Amount(kAcornRow);

    LayoutMenu* menu = objects->SpawnLayoutMenu(static_cast<int>(FoodBowlAndAnimalCode::FO_Bowl1), {0.0f, 0.0f, 0.0f});
    ASSERT_NE(menu, nullptr);
    // Releasing a bowl that has an animal asks first. The bowl is put away only after the
    // confirmation, and the animal goes with it.
    menu->OnClickRelease();
    ASSERT_TRUE(ui->IsOpen("Confirm"));
    EXPECT_EQ(ui->OpenPanels().back().detail, app.manager->Tables()->LocalData().ReleaseBowl(bowl->LocalName()));
    ASSERT_TRUE(Confirm("Confirm"));
    Settle();
    EXPECT_FALSE(bowl->IsValid());
    EXPECT_FALSE(animal->gameObject().activeSelf());
    EXPECT_EQ(objects->AnimalCount(), 0);
    // The animal was sent off before its stay was over, so neither acorns nor a reward popup may
    // appear, and the store is cleared as after a normal visit.
    EXPECT_EQ(Amount(kAcornRow), acorns);
    EXPECT_FALSE(ui->IsOpen("RewardPopup"));
    EXPECT_EQ(Stored().animalID, 0);
    EXPECT_EQ(Stored().remainingTime, 0);
}

TEST_F(FoodBowlTest, MovingTheBowlMovesItsAnimal) {
    Start();
    FoodBowlObject* bowl = Place<FoodBowlObject>(FoodBowlAndAnimalCode::FO_Bowl1, kBowlOfAcorns);
    AnimalObject* animal = FillAndWaitForAnAnimal(bowl);
    ASSERT_NE(animal, nullptr);
    const engine::Vector2 to = bowl->Position() + engine::Vector2{0.5f, 0.25f};
    bowl->SetPosition(to);
    // The seats pass the move on to whoever holds them, and that is how the animal learns of its
    // new place.
    for (Seat* seat : bowl->seats)
        seat->SendNewsOfMove();
    // Compared with the seat and not with the bowl's target, because the seat stands at some
    // distance from the bowl.
    EXPECT_FLOAT_EQ(animal->Position().x, animal->CurrentSeat()->Position().x);
    EXPECT_FLOAT_EQ(animal->Position().y, animal->CurrentSeat()->Position().y);
}

} // namespace
