#include "engine/EngineTestFixture.h"

#include "game/objects/SpriteObject.h"

#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using TransformObjectTest = EngineTest;

TEST_F(TransformObjectTest, BeginPlacesAndActivatesAndEndHandsTheObjectBackOnce) {
    auto* object = engine::GameObject::Create("Pooled")->AddComponent<SpriteObject>();
    object->gameObject().SetActive(false);
    std::vector<int> ended;
    object->Begin({1.0f, 2.0f, 0.0f}, [&ended](int id) { ended.push_back(id); });
    EXPECT_TRUE(object->gameObject().activeSelf());
    EXPECT_EQ(object->Position(), (engine::Vector2{1.0f, 2.0f}));
    object->End();
    object->End();
    EXPECT_FALSE(object->gameObject().activeSelf());
    EXPECT_EQ(ended, std::vector<int>{object->InstanceID()});

    // Begun again from inside its own end callback, as a pool that hands it straight out does.
    object->Begin({}, [object, &ended](int id) {
        ended.push_back(id);
        object->Begin({5.0f, 0.0f, 0.0f}, nullptr);
    });
    object->End();
    EXPECT_TRUE(object->IsBegun());
    EXPECT_EQ(ended.size(), 2u);
}

} // namespace
