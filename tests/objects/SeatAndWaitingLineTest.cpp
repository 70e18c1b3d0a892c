/*
 * Checks the rules of seats and waiting lines with holders that record what they are told. A seat
 * keeps one holder and a state, raises its event on each Reserve, Hold or Release, and passes news
 * to whoever reserved or holds it. A line gives places by arrival, counted from its own position,
 * and raises its event only when someone who is in it leaves. Calls that must reach nobody are
 * made as well, and show as entries that are absent from the records.
 */
#include "engine/EngineTestFixture.h"

#include "game/objects/environment/IHolder.h"
#include "game/objects/environment/Seat.h"
#include "game/objects/environment/WaitingLine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Keeps the calls it receives in order, so a test can compare the full list and notice an extra
// call as well as a lost one.
class RecordingHolder : public IHolder {
public:
    explicit RecordingHolder(int id) : _id(id) {}
    int HolderID() const override { return _id; }
    void OnSeatFinish(ISeat* seat) override { finished.push_back(seat); }
    void OnSeatMove(engine::Vector2 position) override { moves.push_back(position); }

    std::vector<ISeat*> finished;
    std::vector<engine::Vector2> moves;

private:
    int _id;
};

using SeatTest = EngineTest;

TEST_F(SeatTest, EveryChangeOverwritesTheHolderAndRaisesTheEventWhateverTheState) {
    auto* seat = engine::GameObject::Create("Seat")->AddComponent<Seat>();
    std::vector<std::pair<ISeat::State, IHolder*>> seen;
    // The handler reads the seat during the event, so the recorded pairs also show that state and
    // holder are both updated before it is raised. The list is declared first and so outlives the
    // subscription that writes to it.
    engine::Subscription sub(seat->OnUpdateSeat, [&](Seat* s) { seen.emplace_back(s->CurrentState(), s->Holder()); });
    RecordingHolder a(1), b(2);

    EXPECT_TRUE(seat->IsEmpty());
    seat->Reserve(&a);
    EXPECT_TRUE(seat->IsReserved());
    EXPECT_FALSE(seat->IsEmpty());
    // A second holder takes a reserved seat over: nothing checks who was there.
    seat->Hold(&b);
    EXPECT_FALSE(seat->IsReserved());
    EXPECT_EQ(seat->Holder(), &b);
    seat->Release();
    // A release of an empty seat is not filtered out: it raises the event again, hence the two
    // None entries in the expected list.
    seat->Release();
    EXPECT_TRUE(seat->IsEmpty());
    EXPECT_EQ(seat->Holder(), nullptr);

    const std::vector<std::pair<ISeat::State, IHolder*>> expected{{ISeat::State::Reserved, &a},
                                                                  {ISeat::State::Setted, &b},
                                                                  {ISeat::State::None, nullptr},
                                                                  {ISeat::State::None, nullptr}};
    EXPECT_EQ(seen, expected);
}

TEST_F(SeatTest, OwnerTypesMatchBySharedFlagAndHoldersById) {
    auto* seat = engine::GameObject::Create("Seat")->AddComponent<Seat>();
    struct Case {
        Seat::OwnerType owner;
        Seat::OwnerType asked;
        bool right;
    };
    // One shared bit is enough for a match; the values need not be equal. So 1 | 2 accepts Staff,
    // while None has no bit to share and refuses even All.
    const Case cases[] = {
        {Seat::OwnerType::Visitor, Seat::OwnerType::Visitor, true},
        {Seat::OwnerType::Visitor, Seat::OwnerType::Staff, false},
        {static_cast<Seat::OwnerType>(1 | 2), Seat::OwnerType::Staff, true},
        {Seat::OwnerType::All, Seat::OwnerType::Animal, true},
        {Seat::OwnerType::None, Seat::OwnerType::All, false},
    };
    for (const Case& c : cases) {
        seat->ownerType = c.owner;
        EXPECT_EQ(seat->IsRightSeat(c.asked), c.right)
            << static_cast<int>(c.owner) << " asked " << static_cast<int>(c.asked);
    }

    RecordingHolder a(7);
    EXPECT_FALSE(seat->IsRightHolder(7)) << "an empty seat has no holder";
    seat->Reserve(&a);
    EXPECT_TRUE(seat->IsRightHolder(7));
    EXPECT_FALSE(seat->IsRightHolder(8));
}

TEST_F(SeatTest, NewsOfAMoveOrAFinishReachesOnlyAHolderThatReservedOrHolds) {
    auto* facility = engine::GameObject::Create("Facility");
    auto* seat = engine::GameObject::Create("Seat", facility)->AddComponent<Seat>();
    seat->transform().SetLocalPosition({1.0f, 0.5f, 0.0f});
    RecordingHolder a(1);

    seat->SendNewsOfMove();
    seat->SendNewsOfFinish();
    seat->Reserve(&a);
    // Moving the parent sends nothing by itself; the holder hears of it through SendNewsOfMove.
    // The position it gets is in world space: (3, 2) + (1, 0.5) = (4, 2.5).
    facility->transform().SetPosition({3.0f, 2.0f, 0.0f});
    seat->SendNewsOfMove();
    seat->Hold(&a);
    seat->SendNewsOfFinish();
    seat->Release();
    seat->SendNewsOfMove();
    seat->SendNewsOfFinish();

    // One entry in each list: the calls before Reserve and after Release left no trace, the move
    // came through while reserved and the finish while held.
    EXPECT_EQ(a.moves, (std::vector<engine::Vector2>{{4.0f, 2.5f}}));
    EXPECT_EQ(a.finished, (std::vector<ISeat*>{seat}));
}

// With the line at (2, 1) and a spacing of (0, -0.5), the holder with n others ahead stands at (2,
// 1 - 0.5 * n). The tests below rely on these numbers.
class WaitingLineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        line = engine::GameObject::Create("Line")->AddComponent<WaitingLine>();
        line->transform().SetPosition({2.0f, 1.0f, 0.0f});
        line->lineSpacing = {0.0f, -0.5f};
        sub = engine::Subscription(line->OnUpdateLine, [this] { ++updates; });
    }

    WaitingLine* line = nullptr;
    engine::Subscription sub;
    int updates = 0;
};

TEST_F(WaitingLineTest, CapacityCountsTheHoldersAlreadyThere) {
    RecordingHolder a(1), b(2), c(3);
    line->capacity = 3;
    line->Enter(&a);
    line->Enter(&b);
    // Newcomers fit when holders plus newcomers do not exceed the capacity: 2 + 1 = 3 fits, 2 + 2
    // = 4 does not. A full line still has room for a group of 0.
    EXPECT_TRUE(line->IsAvailableNewVisitor(1));
    EXPECT_FALSE(line->IsAvailableNewVisitor(2));
    line->Enter(&c);
    EXPECT_FALSE(line->IsAvailableNewVisitor(1));
    EXPECT_TRUE(line->IsAvailableNewVisitor(0));
    // A capacity of -1 means no limit, whereas 0 is a real limit, so the two must not be treated
    // alike.
    line->capacity = -1;
    EXPECT_TRUE(line->IsAvailableNewVisitor(100));
    line->capacity = 0;
    EXPECT_FALSE(line->IsAvailableNewVisitor(1)) << "a line of no places takes nobody";
}

TEST_F(WaitingLineTest, HoldersTakeSlotsInArrivalOrderAndMoveUpOnlyWhenOneLeaves) {
    RecordingHolder a(1), b(2), c(3);
    // Gives the place the next one to enter would get, without taking it: the line's own position
    // while it is empty, (2, -0.5) after three have entered.
    EXPECT_EQ(line->GetExpectedPosition(), (engine::Vector2{2.0f, 1.0f}));
    EXPECT_EQ(line->Enter(&a), (engine::Vector2{2.0f, 1.0f}));
    EXPECT_EQ(line->Enter(&b), (engine::Vector2{2.0f, 0.5f})) << "one spacing further from the line's position";
    EXPECT_EQ(line->Enter(&c), (engine::Vector2{2.0f, 0.0f}));
    EXPECT_EQ(line->GetExpectedPosition(), (engine::Vector2{2.0f, -0.5f}));
    EXPECT_EQ(updates, 0) << "entering raises nothing";
    EXPECT_TRUE(line->IsFirst(&a));
    EXPECT_FALSE(line->IsFirst(&b));

    std::vector<std::optional<engine::Vector2>> seenByC;
    engine::Subscription follow(line->OnUpdateLine, [&] {
        // The place is looked up inside the event, which shows that the leaver is removed before
        // the event is raised: c already finds itself second, at (2, 0.5), not third at (2, 0).
        auto [found, place] = line->GetLinePosition(&c);
        seenByC.push_back(found ? std::optional(place) : std::nullopt);
    });
    line->Leave(&a);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(line->IsFirst(&b));
    EXPECT_EQ(line->GetLinePosition(&b), (std::pair<bool, engine::Vector2>{true, {2.0f, 1.0f}}));
    EXPECT_EQ(seenByC, (std::vector<std::optional<engine::Vector2>>{engine::Vector2{2.0f, 0.5f}}));

    // Someone who is not in the line: no event, no place, never first.
    line->Leave(&a);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(line->IsFirst(&a));
    EXPECT_EQ(line->GetLinePosition(&a), (std::pair<bool, engine::Vector2>{false, {}}));
    EXPECT_EQ(line->NumHolder(), 2);

    // The one in the middle leaves: the one behind it moves up.
    line->Leave(&b);
    line->Leave(&c);
    // One event for each of a, b and c; the repeated leave of a added none.
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(line->NumHolder(), 0);
    // Asking with null must not match the missing first holder of an empty line.
    EXPECT_FALSE(line->IsFirst(nullptr)) << "an empty line has no first";
}

TEST_F(WaitingLineTest, NewcomersWalkToTheBookingMarkWhenThereIsOne) {
    // Without a mark the line's own position is used. With one, the mark's world position counts:
    // (2, 1) + (-1, 0) = (1, 1).
    EXPECT_EQ(line->GetBookingPosition(), (engine::Vector2{2.0f, 1.0f}));
    auto* mark = engine::GameObject::Create("Booking", &line->gameObject());
    mark->transform().SetLocalPosition({-1.0f, 0.0f, 0.0f});
    line->trBokkingPosition = mark;
    EXPECT_EQ(line->GetBookingPosition(), (engine::Vector2{1.0f, 1.0f}));
    EXPECT_FALSE(line->IsInterrupted());
    line->SetInterrupt(true);
    EXPECT_TRUE(line->IsInterrupted());
}

} // namespace
