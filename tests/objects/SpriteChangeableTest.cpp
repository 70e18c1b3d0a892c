/*
 * Drives a sprite holder through loading, exchanging and releasing a pooled object, then through a
 * load that fails. The fixture initializes the assets, registers the builders and creates the
 * object pool before the holder under test. Loading finishes over later frames and reports through
 * a callback, while setting and releasing take effect inside the call.
 */
#include "engine/EngineTestFixture.h"

#include "game/objects/SpriteChangeable.h"
#include "game/objects/SpriteObject.h"
#include "game/objects/WorldObjectBuilders.h"

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/time/Runtime.h"
#include "vantor/ObjectPool/ObjectPool.h"

#include <gtest/gtest.h>

namespace {

using Vantor::ObjectPool::ObjectPool;

class SpriteChangeableTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(engine::Assets::Initialize());
        WorldObjectBuilders::Register();
        engine::GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
        changeable = engine::GameObject::Create("Look")->AddComponent<SpriteChangeable>();
    }

    SpriteChangeable* changeable = nullptr;
};

TEST_F(SpriteChangeableTest, ALoadedLookIsShownAndAnExchangeGivesTheOldOneBackToItsPoolFirst) {
    int shown = 0;
    changeable->LoadSpriteObject("Product", "World/FSProduct", [&shown] { ++shown; });
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return shown > 0; }, 10));
    SpriteObject* first = changeable->spriteObject();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().Name(), "Product");
    EXPECT_FALSE(first->IsBegun()) << "shown as taken from the pool, not begun";

    changeable->SetSpriteObject("Product");
    EXPECT_EQ(changeable->spriteObject(), first) << "given back first, so its pool hands it out again";
    changeable->ReleaseSpriteObject();
    EXPECT_EQ(changeable->spriteObject(), nullptr);
    // The released object can still be read here because releasing deactivates it and gives it
    // back to the pool instead of destroying it.
    EXPECT_FALSE(first->gameObject().activeSelf());

    // A template that cannot be loaded shows nothing and calls nothing.
    changeable->LoadSpriteObject("Nothing", "World/NoSuchTemplate", [&shown] { ++shown; });
    // A failed load gives no callback to wait for, so a fixed number of frames runs and the count
    // must stay at 1.
    engine::Runtime::RunFrames(5);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(changeable->spriteObject(), nullptr);
}

} // namespace
