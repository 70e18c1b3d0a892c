/*
 * Places a blob shadow under an owner standing at (1, 2, 3) and checks where it lands and whether
 * it shows. The fixture creates the owner before each test; a test then adds slabs with Floor if
 * it needs a surface, makes a shadow with MakeShadow and drives it by calling UpdateShadow
 * directly. The cast type decides the path: None uses a fixed height, while Ray and Sphere depend
 * on what lies below and how it is tagged.
 */
#include "engine/EngineTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"
#include "engine/physics/BoxCollider.h"
#include "engine/time/Runtime.h"
#include "vantor/Utility/BlobShadow.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vector3;
using Vantor::Utility::BlobShadow;

class BlobShadowTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        MakeOwner();
    }
    // Separate from SetUp because the case loop below resets the runtime and then needs a fresh
    // owner.
    void MakeOwner() {
        owner = engine::GameObject::Create("Owner");
        owner->transform().SetPosition({1.0f, 2.0f, 3.0f});
    }
    BlobShadow* MakeShadow(BlobShadow::CastType type, bool nonMoving = false) {
        // The batch stays open until the function returns, so owner, cast type and tags are set
        // before it closes.
        engine::SpawnBatch batch;
        auto* shadow = engine::GameObject::Create("Shadow")->AddComponent<BlobShadow>();
        shadow->trOwner = owner;
        shadow->castType = type;
        shadow->isNonMoving = nonMoving;
        shadow->showableTags = {"Ground"};
        return shadow;
    }
    // A flat slab whose top is at y = top.
    engine::GameObject* Floor(const char* tag, float top, bool trigger = false) {
        engine::GameObject* floor = engine::GameObject::Create(tag);
        floor->SetTag(tag);
        // The box is 1 high around its centre, so the centre lies half a unit below the top: top =
        // 1 gives y = 0.5.
        floor->transform().SetPosition({1.0f, top - 0.5f, 3.0f});
        auto* box = floor->AddComponent<engine::BoxCollider>();
        box->SetSize({10.0f, 1.0f, 10.0f});
        box->SetIsTrigger(trigger);
        return floor;
    }
    engine::GameObject* owner = nullptr;
};

TEST_F(BlobShadowTest, OffsetShadowSitsUnderTheOwnerAtItsFixedHeight) {
    BlobShadow* shadow = MakeShadow(BlobShadow::CastType::None);
    shadow->UpdateShadow();
    // x and z come from the owner, but its height of 2 plays no part.
    EXPECT_EQ(shadow->transform().Position(), (Vector3{1.0f, 0.01f, 3.0f}));
}

TEST_F(BlobShadowTest, CastsPlaceOrHideByTheTagOfTheSurface) {
    struct Case {
        const char* name;
        BlobShadow::CastType type;
        std::vector<const char*> floors; // tags, top first: the first at y=1, the next at y=0
        bool shown;
        float y;
    };
    const std::vector<Case> cases = {
        {"ray on ground", BlobShadow::CastType::Ray, {"Ground"}, true, 1.01f},
        {"ray skips an untagged top for the ground below",
         BlobShadow::CastType::Ray,
         {"Untagged", "Ground"},
         true,
         0.01f},
        {"ray over untagged only hides", BlobShadow::CastType::Ray, {"Untagged"}, false, 0.0f},
        {"ray over nothing hides", BlobShadow::CastType::Ray, {}, false, 0.0f},
        {"sphere on ground", BlobShadow::CastType::Sphere, {"Ground"}, true, 1.01f},
        {"sphere stops at an untagged top and hides",
         BlobShadow::CastType::Sphere,
         {"Untagged", "Ground"},
         false,
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty scene, or slabs from the case before would still be hit.
        engine::Runtime::ResetAll();
        MakeOwner();
        float top = 1.0f;
        for (const char* tag : c.floors) {
            Floor(tag, top);
            // Slabs are one unit thick, so the second one starts right where the first ends: 0 to
            // 1, then -1 to 0.
            top -= 1.0f;
        }
        BlobShadow* shadow = MakeShadow(c.type);
        shadow->UpdateShadow();
        EXPECT_EQ(shadow->gameObject().activeSelf(), c.shown);
        // A hidden shadow's position is left unchecked; only its active state counts.
        if (c.shown) {
            // A shown shadow floats 0.01 above the surface it hit, so a top at y = 1 gives 1.01.
            EXPECT_NEAR(shadow->transform().Position().y, c.y, 1e-4f);
            EXPECT_NEAR(shadow->transform().Position().x, 1.0f, 1e-4f);
            EXPECT_NEAR(shadow->TiltX(), c.type == BlobShadow::CastType::Sphere ? 90.0f : 0.0f, 1e-3f);
        }
    }
}

TEST_F(BlobShadowTest, SphereOverATriggerKeepsTheFixedHeightWithoutShowing) {
    Floor("Ground", 1.0f, true);
    BlobShadow* shadow = MakeShadow(BlobShadow::CastType::Sphere);
    // Starts hidden, so that an update which wrongly showed the shadow would be noticed.
    shadow->gameObject().SetActive(false);
    shadow->UpdateShadow();
    EXPECT_FALSE(shadow->gameObject().activeSelf());
    EXPECT_EQ(shadow->transform().Position(), (Vector3{1.0f, 0.01f, 3.0f}));
    EXPECT_FLOAT_EQ(shadow->TiltX(), 90.0f);
}

TEST_F(BlobShadowTest, NonMovingOwnerIsPlacedOnceUntilShownAgain) {
    BlobShadow* shadow = MakeShadow(BlobShadow::CastType::None, true);
    shadow->UpdateShadow();
    EXPECT_TRUE(shadow->IsNonMovingFixed());
    owner->transform().SetPosition({5.0f, 2.0f, 5.0f});
    shadow->UpdateShadow();
    // The owner has moved to x = 5, but a shadow already fixed ignores it.
    EXPECT_EQ(shadow->transform().Position().x, 1.0f);
    // Showing the shadow drops the fixed mark, so the next update places it once more.
    shadow->Show();
    EXPECT_FALSE(shadow->IsNonMovingFixed());
    shadow->UpdateShadow();
    EXPECT_EQ(shadow->transform().Position().x, 5.0f);
}

TEST_F(BlobShadowTest, WithoutOwnerNothingHappens) {
    BlobShadow* shadow = MakeShadow(BlobShadow::CastType::None);
    shadow->transform().SetPosition({7.0f, 7.0f, 7.0f});
    // The shadow still refers to the owner when it is destroyed, and the update must then leave
    // the position alone.
    engine::Object::DestroyImmediate(owner);
    shadow->UpdateShadow();
    EXPECT_EQ(shadow->transform().Position(), (Vector3{7.0f, 7.0f, 7.0f}));
    EXPECT_FALSE(shadow->IsNonMovingFixed());
    EXPECT_TRUE(shadow->IsShowableTag("Ground"));
    // Tags are compared with case.
    EXPECT_FALSE(shadow->IsShowableTag("ground"));
}

} // namespace
