#include "scenes/PlaySceneFixture.h"

#include "game/data/StorageContainer.h"
#include "game/objects/drop/DropItemObject.h"
#include "game/scenes/DropItemManager.h"

#include "engine/camera/Camera.h"
#include "engine/input/InputSystem.h"

namespace {

using PlaySceneDropsState = PlaySceneMain::State;

// A coin stored by an earlier session lies on the flower shop's floor when the scene plays, and a click on it
// collects it through the touch input.
TEST_F(PlaySceneTest, AStoredCoinLiesOnTheFieldAndAClickCollectsIt) {
    constexpr engine::Vector2 kSpot{1.0f, -3.0f};
    const Managed::Item coin{Managed::Code::Currency, 1, 40};
    LoadPlayScene();
    PlaySceneMain::OnUpdateSceneState.Subscribe([&coin, kSpot](PlaySceneDropsState state) {
        if (state == PlaySceneDropsState::LoadingObjects)
            AppDataManager::Instance()->Storages()->World().AddDroppedItem({kSpot.x, kSpot.y, 0.0f},
                                                                           DropItem::Kind::Payment, coin, 1);
    });
    ASSERT_TRUE(RunUntilPlaying());
    DropItemObject* drop = DropItemManager::Instance()->GetClosestDropItem(DropItem::Kind::Payment, kSpot);
    ASSERT_NE(drop, nullptr) << "restored and touchable";
    EXPECT_NEAR(drop->Position().x, kSpot.x, 1e-4f);
    EXPECT_NEAR(drop->Position().y, kSpot.y, 1e-4f);

    const std::int64_t before = Data().Storages()->Currency().GetAmount(Managed::CurrencyCode::Coin);
    const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint({kSpot.x, kSpot.y, 0.0f});
    engine::InputSystem::InjectMouseMove({screen.x, screen.y});
    // The loading panel and the fade in cover the world for a moment.
    ASSERT_TRUE(engine::Runtime::RunUntil([] { return !engine::InputSystem::IsPointerOverUI(); }, kMaxFrames));
    engine::InputSystem::InjectMouseDown({screen.x, screen.y});
    engine::Runtime::RunFrames(2);
    engine::InputSystem::InjectMouseUp({screen.x, screen.y});
    engine::Runtime::RunFrames(2);

    EXPECT_EQ(Data().Storages()->Currency().GetAmount(Managed::CurrencyCode::Coin), before + 40);
    EXPECT_EQ(Data().Storages()->World().GetDroppedItemCount(DropItem::Kind::Payment), 0);
}

} // namespace
