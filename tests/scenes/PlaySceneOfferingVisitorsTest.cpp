/*
 * Runs the shipped world and follows visitors who come alone from their spawning to their work in
 * the flower shop. The fixture brings the scene to Playing first; each test then spawns its
 * visitors, waits in game time for a state, and checks position, touch and drops. Failed walks
 * show up in the log, so the tests end by searching it.
 */
#include "scenes/PlaySceneFixture.h"

#include "game/objects/visitor/ADMusician.h"
#include "game/objects/visitor/ADSalesman.h"
#include "game/objects/visitor/CoinDropper.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/scenes/VisitorManager.h"
#include "game/scenes/world/WorldManager.h"

#include <chrono>
#include <functional>

namespace {

using std::chrono::duration;

// The friendly visitors who come alone (the salesman, the musician, the coin dropper) in the shipped world: each
// reaches its place in the flower shop over the real grid, gates and placements.
class PlaySceneOfferingVisitorsTest : public PlaySceneTest {
protected:
    void SetUp() override {
        PlaySceneTest::SetUp();
        LoadPlayScene(true);
        ASSERT_TRUE(RunUntilPlaying());
    }

    // Turns seconds into a frame limit at 0.05 seconds a frame: 60 seconds allow 1200 frames. It
    // hides the engine's frame-based version within this class.
    static bool RunUntil(const std::function<bool()>& predicate, double seconds) {
        const duration<double> delta(0.05);
        return engine::Runtime::RunUntil(predicate, static_cast<int>(seconds / delta.count()), delta);
    }

    template <class T> static T* Spawn(Visitor::Kind kind) {
        VisitorManager::Instance()->SpawnSpecificVisitor(kind);
        // Spawning is a request that may take some frames, so the visitor is polled for. Null
        // comes back after five seconds without one, or when the object is not a T; callers must
        // check.
        if (!RunUntil([kind] { return VisitorManager::Instance()->GetSpecificVisitor(kind).has_value(); }, 5.0))
            return nullptr;
        const int id = VisitorManager::Instance()->GetSpecificVisitor(kind)->instanceID;
        return dynamic_cast<T*>(LoadedObjectManager::Instance()->GetVisitor(id));
    }

    static engine::Vector2 Spot(Placement::Code code) {
        return WorldManager::Instance()->GetPlacementPosition(static_cast<int>(code));
    }

    bool WalkedCleanly() const {
        // The first two texts report a missing area and a position that cannot be found. The whole
        // log is searched, so a failure of any visitor counts.
        return !Logged("해당 지역이 없음") && !Logged("위치를 찾을 수 없음") && !Logged("MoveToTarget_Enter: Fail");
    }
};

TEST_F(PlaySceneOfferingVisitorsTest, TheAdvertVisitorsReachTheirSpotsAndOffer) {
    auto* salesman = Spawn<ADSalesman>(Visitor::Kind::ADSalesman);
    auto* musician = Spawn<ADMusician>(Visitor::Kind::ADMusician);
    ASSERT_NE(salesman, nullptr);
    ASSERT_NE(musician, nullptr);
    // Both must be at business in the same frame, so neither may leave before the other arrives.
    ASSERT_TRUE(RunUntil(
        [&] {
            return salesman->CurrentState() == ADSalesman::State::Business &&
                   musician->CurrentState() == ADMusician::State::Business;
        },
        60.0));
    EXPECT_LT((salesman->Position() - Spot(Placement::Code::ADSalesman_Business)).Magnitude(), 0.01f);
    EXPECT_LT((musician->Position() - Spot(Placement::Code::ADMusician_Business)).Magnitude(), 0.01f);
    EXPECT_TRUE(salesman->IsTouchableState());
    EXPECT_TRUE(musician->IsTouchableState());
    EXPECT_TRUE(WalkedCleanly());
}

TEST_F(PlaySceneOfferingVisitorsTest, TheCoinDropperWandersTheShopAndDropsWhereItIsTapped) {
    auto* dropper = Spawn<CoinDropper>(Visitor::Kind::CoinDropper);
    ASSERT_NE(dropper, nullptr);
    ASSERT_TRUE(RunUntil([&] { return dropper->IsExitCountdownRunning(); }, 60.0));
    EXPECT_EQ(dropper->CurrentState(), CoinDropper::State::MoveToTarget) << "on its way to a wander point";
    EXPECT_EQ(dropper->CurrentAreaCode(), Managed::AreaCode::FlowerShop);
    // Payments may already lie in the shop, so the tap is measured as one more than before.
    const std::size_t before = LoadedObjectManager::Instance()->GetDropItems(DropItem::Kind::Payment)->size();
    dropper->OnInputTap({});
    EXPECT_EQ(LoadedObjectManager::Instance()->GetDropItems(DropItem::Kind::Payment)->size(), before + 1);
    EXPECT_EQ(dropper->TouchCount(), 1);
    EXPECT_TRUE(WalkedCleanly());
}

} // namespace
