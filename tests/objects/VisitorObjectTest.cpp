/*
 * Tests a visitor in the fixture's flower shop: its state after spawning and after End, the
 * payments it drops, the seat it reserves and the tap its balloon passes on. SpawnVisitor runs the
 * engine until the spawner answers; the tests then call the returned object directly and read the
 * outcome from the spawner, the seats and the log. Rows come from the visitor table, and the drop
 * test initializes a spawned visitor again with an altered copy. The balloon test builds its
 * visitor by hand, since it needs a subclass that records taps.
 */
#include "objects/VisitorTestSupport.h"

#include "game/objects/SpriteComponentSet.h"
#include "game/objects/visitor/DefaultBalloon.h"
#include "game/objects/visitor/VisitorBalloon.h"
#include "game/tables/FlowerBuyerTableUnit.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using std::chrono::duration;

class VisitorObjectTest : public VisitorFieldTest {
protected:
    std::shared_ptr<VisitorTableUnit> RowOf(int visitorID) {
        return app.manager->Tables()->Visitor().GetUnit(visitorID);
    }

    // A copy of the row with one drop of its own.
    std::shared_ptr<VisitorTableUnit> RowWithDrop(int visitorID, Visitor::Drop drop) {
        // The cast result is dereferenced at once, so the ID must belong to a flower buyer. The
        // assignment below changes only the copy, and the table's own row keeps its drops.
        auto copy =
            std::make_shared<FlowerBuyerTableUnit>(*std::dynamic_pointer_cast<FlowerBuyerTableUnit>(RowOf(visitorID)));
        copy->specificDrops = {std::move(drop)};
        return copy;
    }

    static Managed::Item Story(int id) { return {Managed::Code::VisitorStory, id, 1}; }
    static Managed::Item Dress(int id) { return {Managed::Code::StaffDress, id, 1}; }
};

TEST_F(VisitorObjectTest, ASpawnedVisitorStandsAtItsAreasEntranceWithItsRowAndNoBalloon) {
    auto* visitor = SpawnVisitor(kGrandmaMartha);
    ASSERT_NE(visitor, nullptr);
    EXPECT_EQ(visitor->Position(), kEntrance);
    EXPECT_EQ(visitor->CurrentAreaCode(), Managed::AreaCode::FlowerShop);
    EXPECT_EQ(visitor->ID(), kGrandmaMartha);
    EXPECT_FLOAT_EQ(visitor->MovingSpeed(), RowOf(kGrandmaMartha)->movingSpeed);
    EXPECT_EQ(visitor->HolderID(), visitor->InstanceID());
    EXPECT_EQ(visitor->TouchableID(), visitor->InstanceID());
    // Drops start one unit above the visitor: from the entrance at (-8, 0) that is (-8, 1).
    EXPECT_EQ(visitor->StartingDropPosition(), (kEntrance + engine::Vector2{0.0f, 1.0f}));
    auto* balloon = dynamic_cast<VisitorBalloon*>(visitor->Balloon());
    ASSERT_NE(balloon, nullptr) << "a flower buyer shows its order in a visitor balloon";
    EXPECT_FALSE(balloon->IsShowing());

    // An area without an entrance: the visitor stays where it was begun.
    auto* lost = SpawnVisitor(kGrandmaMartha, Visitor::CallType::Manual, Managed::AreaCode::Aquarium);
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->Position(), LoadedObjectManager::DEFAULT_BEGIN_POSITION);
    EXPECT_TRUE(Logged("::Spawn: No entrance in Area("));
}

TEST_F(VisitorObjectTest, EndingHidesTheBalloonAndTheSameVisitorComesBackWithout) {
    auto* visitor = SpawnVisitor(kGrandmaMartha);
    ASSERT_NE(visitor, nullptr);
    auto* balloon = dynamic_cast<VisitorBalloon*>(visitor->Balloon());
    balloon->ShowEmotion(EmotionalBalloon::Code::Angry, 0.0f);
    ASSERT_TRUE(balloon->IsShowing());
    // Taken before End, to compare with the ID of the visitor the pool hands out next.
    const int instanceID = visitor->InstanceID();
    visitor->End();
    EXPECT_FALSE(balloon->IsShowing());
    EXPECT_EQ(spawner->VisitorCount(), 0);

    auto* again = SpawnVisitor(kGrandmaMartha);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->InstanceID(), instanceID) << "taken back from its pool";
    // The pointer from the first spawn can still be asked, because the same instance came back
    // with its balloon.
    EXPECT_FALSE(balloon->IsShowing());
}

TEST_F(VisitorObjectTest, APaymentFallsFromAboveTheVisitorOntoItsPlacement) {
    auto* visitor = SpawnVisitor(kGrandmaMartha);
    ASSERT_NE(visitor, nullptr);
    visitor->DropPaymentItem(Placement::Code::Garbage_Drop, Coin(7));
    ASSERT_EQ(PaymentsOnTheField(), 1);
    // The drop is still falling right after the call, so its position is read only after three
    // seconds of engine time.
    engine::Runtime::RunFor(duration<double>(3.0));
    // The count of 1 asserted above makes the first entry the drop in question.
    auto* drop = dynamic_cast<DropItemObject*>(spawner->GetDropItems(DropItem::Kind::Payment)->begin()->second.Get());
    ASSERT_NE(drop, nullptr);
    // The landing point is scattered around the placement, so the distance is bounded by the
    // radius instead of compared exactly; the extra 1e-4 absorbs float rounding.
    EXPECT_LE((drop->Position() - kGarbagePlace).Magnitude(), WorldManager::RANDOM_RADIUS + 1e-4f);
    EXPECT_EQ(drop->ManagedItem(), Coin(7));
}

TEST_F(VisitorObjectTest, AVisitorsOwnDropIsDrawnOnceAndSkipsWhatThePlayerCannotGetAgain) {
    struct Case {
        const char* name;
        int probability;
        bool storyOwned;
        int expectedDrops;
    };
    // The row's one drop holds two items, a story and a coin. Probability 10000 gives both and 0
    // gives none, so neither end depends on chance; with the story already owned only the coin is
    // left, which makes 1.
    const Case cases[] = {
        {"always", 10000, false, 2},
        {"never", 0, false, 0},
        {"an owned story is not dropped again", 10000, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing in the loop takes the story away again, so this case has to stay last: a later
        // one expecting both items would get only the coin.
        if (c.storyOwned)
            app.storages->Visitor().AddStory(602001, Managed::CollectHow::Test);
        auto* visitor = SpawnVisitor(kGrandmaMartha);
        ASSERT_NE(visitor, nullptr);
        // Payments of earlier cases may still lie on the field, so each case counts from its own
        // starting number.
        const int before = PaymentsOnTheField();
        // Initializing again puts the altered row in place of the one the spawn used.
        visitor->Initialize(
            RowWithDrop(kGrandmaMartha, {Visitor::DropCode::VisitorItem, c.probability, {Story(602001), Coin(5)}}),
            Visitor::CallType::Manual);
        visitor->TryDropStaffItem(Placement::Code::Garbage_Drop);
        EXPECT_EQ(PaymentsOnTheField(), before) << "the row has no staff-item drop";
        visitor->TryDropVisitorItem(Placement::Code::Garbage_Drop);
        EXPECT_EQ(PaymentsOnTheField() - before, c.expectedDrops);
        visitor->End();
    }
}

TEST_F(VisitorObjectTest, AFacilitySeatIsReservedOnlyAtAValidFacilityWithAnEmptyVisitorSeat) {
    auto* first = SpawnVisitor(kGrandmaMartha);
    auto* second = SpawnVisitor(kGrandmaMartha);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The fixture builds the stand but loads no row into it. The failed try returns a zero
    // position and must leave the seat empty.
    EXPECT_EQ(first->TryFacilityReservation(FacilityLayout::Code::FS_SaleStand1),
              (std::pair<bool, engine::Vector2>{false, {}}))
        << "no facility row is loaded in the slot";
    EXPECT_TRUE(visitorSeat->IsEmpty());

    LoadStand();
    EXPECT_EQ(first->TryFacilityReservation(FacilityLayout::Code::FS_SaleStand1),
              (std::pair<bool, engine::Vector2>{true, visitorSeat->Position()}));
    EXPECT_TRUE(visitorSeat->IsReserved());
    EXPECT_TRUE(visitorSeat->IsRightHolder(first->HolderID()));
    EXPECT_TRUE(staffSeat->IsEmpty()) << "a visitor never takes a staff seat";
    // The stand's one visitor seat is held by the first visitor, so the second is turned away
    // although the staff seat is free.
    EXPECT_FALSE(second->TryFacilityReservation(FacilityLayout::Code::FS_SaleStand1).first);
    EXPECT_FALSE(second->TryFacilityReservation(FacilityLayout::Code::FS_SaleStand2).first) << "an empty slot";
}

// A visitor kind that only counts its taps.
class TapCountingVisitor : public VisitorObject {
public:
    void OnInputTap(engine::Vector2 screenPosition) override { taps.push_back(screenPosition); }
    std::vector<engine::Vector2> taps;
};

TEST_F(VisitorObjectTest, AClickOnTheBalloonIsATapOnTheVisitor) {
    TapCountingVisitor* visitor = nullptr;
    {
        engine::SpawnBatch batch;
        auto* go = engine::GameObject::Create("Tapped");
        go->AddComponent<SpriteComponentSet>();
        visitor = go->AddComponent<TapCountingVisitor>();
        auto* balloonObject = engine::GameObject::Create("Balloon", go);
        balloonObject->AddComponent<engine::RectTransform>();
        balloonObject->AddComponent<engine::Image>();
        auto* balloon = balloonObject->AddComponent<DefaultBalloon>();
        balloon->btn = balloonObject->AddComponent<engine::Button>();
        visitor->balloon = balloon;
    }
    // Comes after the block above, so the balloon and its button are already wired to the visitor.
    visitor->Initialize(RowOf(kGrandmaMartha), Visitor::CallType::None);
    // The click carries no position of its own, so the visitor's tap arrives with (0, 0).
    ASSERT_TRUE(visitor->Balloon()->btn->Click());
    EXPECT_EQ(visitor->taps, (std::vector<engine::Vector2>{{0.0f, 0.0f}}));
}

} // namespace
