/*
 * Checks ray casts, sphere casts and sphere overlaps against box and sphere colliders placed at
 * hand-computed positions. Each test builds its scene from game objects, runs static Physics
 * queries and compares the colliders' names, distances, contact points and normals with the
 * geometry. Name lists are compared in order, so the order of the results is tested along with
 * their content. Most queries go straight down from the origin, which makes a surface's depth
 * equal to its hit distance.
 */
#include "EngineTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Well below the smallest margin tested, the 0.05 between a contact at 1.75 and a cast of length
// 1.7.
constexpr float kEps3D = 1e-3f;
const Vector3 kDown{0.0f, -1.0f, 0.0f};

class Physics3DTest : public EngineTest {
protected:
    // Takes the height of the upper face, not the centre: the box is 1 thick, so top -3 puts its
    // centre at -3.5 and a ray from the origin meets it at distance 3.
    BoxCollider* Floor(const std::string& name, float top, const std::string& tag, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition({0, top - 0.5f, 0});
        go->SetTag(tag);
        go->SetLayer(layer);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize({10, 1, 10});
        return box;
    }
    SphereCollider* Ball(const std::string& name, Vector3 position, float radius) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(position);
        auto* s = go->AddComponent<SphereCollider>();
        s->SetRadius(radius);
        return s;
    }
};

// Keeps the order of the hits and any duplicates, so comparing the result also checks sorting.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits)
        out.push_back(h.collider->gameObject().Name());
    return out;
}

TEST_F(Physics3DTest, DownwardRayListsFloorsByDistanceWithTheirTags) {
    Floor("lower", -3.0f, "Ground");
    Floor("upper", -1.0f, "FLOOR");
    auto* off = Floor("disabled", -2.0f, "FLOOR");
    off->SetEnabled(false);
    Floor("otherLayer", -0.5f, "FLOOR", 9);

    // The mask 1 << 0 admits layer 0 alone, which leaves out the floor on layer 9 although it is
    // nearest. The disabled one is on layer 0 and is left out for being disabled.
    auto hits = Physics::RaycastAll(Ray({0, 0, 0}, kDown), 5.0f, 1 << 0);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"upper", "lower"}));
    EXPECT_NEAR(hits[0].distance, 1.0f, kEps3D);
    EXPECT_NEAR(hits[0].point.y, -1.0f, kEps3D);
    EXPECT_NEAR(hits[0].normal.y, 1.0f, kEps3D);
    EXPECT_TRUE(hits[0].collider->CompareTag("FLOOR"));
    EXPECT_EQ(hits[1].collider->tag(), "Ground");

    struct Case {
        const char* name;
        float distance;
        int mask;
        std::vector<std::string> expected;
    };
    // Surfaces lie at 0.5 (otherLayer), 1 (upper) and 3 (lower). A length of 0.9 therefore reaches
    // only the first, and 2.5 on layer 0 stops short of the lower one.
    const std::vector<Case> cases = {
        {"short cast", 0.9f, LayerMask::Everything, {"otherLayer"}},
        {"every layer", 5.0f, LayerMask::Everything, {"otherLayer", "upper", "lower"}},
        {"floor layer only", 5.0f, 1 << 9, {"otherLayer"}},
        {"long enough for the upper only", 2.5f, 1 << 0, {"upper"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Names(Physics::RaycastAll(Ray({0, 0, 0}, kDown), c.distance, c.mask)), c.expected);
    }

    // Three floors qualify but the buffer has one slot, so the count returned is 1 and the slot
    // must hold the nearest.
    std::array<RaycastHit, 1> buffer{};
    EXPECT_EQ(Physics::RaycastNonAlloc(Ray({0, 0, 0}, kDown), buffer, 5.0f), 1);
    EXPECT_EQ(buffer[0].collider->gameObject().Name(), "otherLayer");
    RaycastHit nearest;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, kDown), nearest, 5.0f, 1 << 0));
    EXPECT_EQ(nearest.collider->gameObject().Name(), "upper");
}

TEST_F(Physics3DTest, RaysStartingInsideAColliderDoNotReportIt) {
    Ball("around", {0, 0, 0}, 2.0f);
    Ball("ahead", {0, -5, 0}, 1.0f);
    EXPECT_EQ(Names(Physics::RaycastAll(Ray({0, 0, 0}, kDown))), (std::vector<std::string>{"ahead"}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, kDown), hit));
    // The ball ahead has its centre at -5 and radius 1, so its top is 4 below the origin.
    EXPECT_NEAR(hit.distance, 4.0f, kEps3D);
    EXPECT_NEAR(hit.normal.y, 1.0f, kEps3D);
}

TEST_F(Physics3DTest, SphereCastTouchesSurfacesAtTheRightDistance) {
    auto* floor = Floor("floor", -2.0f, "FLOOR");
    Ball("ball", {3, -1, 0}, 0.5f);

    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.25f, kDown, hit, 5.0f));
    EXPECT_EQ(hit.collider, floor);
    // The distance is how far the centre travels: 2 down to the floor less the radius 0.25. The
    // contact point is on the floor itself, at -2.
    EXPECT_NEAR(hit.distance, 1.75f, kEps3D);
    EXPECT_NEAR(hit.point.y, -2.0f, kEps3D);
    EXPECT_NEAR(hit.normal.y, 1.0f, kEps3D);
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.25f, kDown, hit, 1.7f));

    // Passing the ball sideways: its centre is 0.7 off the line, so a sphere of 0.25 misses and one of 0.3 grazes it.
    Vector3 start{-2, -1, 0.7f};
    Vector3 right{1, 0, 0};
    // The radii add up to 0.15 + 0.5 = 0.65, less than the 0.7 offset, so the sphere passes by.
    // With 0.3 they add up to 0.8 and it touches.
    EXPECT_FALSE(Physics::SphereCast(start, 0.15f, right, hit, 10.0f));
    ASSERT_TRUE(Physics::SphereCast(start, 0.3f, right, hit, 10.0f));
    EXPECT_EQ(hit.collider->gameObject().Name(), "ball");
    // Contact where the centres are 0.8 apart: 0.7 across, so sqrt(0.8^2 - 0.7^2) short of the ball along x.
    EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(0.8f * 0.8f - 0.7f * 0.7f), kEps3D);
    EXPECT_NEAR((hit.point - Vector3{3, -1, 0}).Magnitude(), 0.5f, kEps3D);
}

TEST_F(Physics3DTest, SphereCastReportsTriggersAndSkipsWhatItStartsIn) {
    auto* floor = Floor("water", -1.0f, "FLOOR");
    floor->SetIsTrigger(true);
    Ball("start", {0, 0, 0}, 0.1f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.05f, kDown, hit, 5.0f));
    EXPECT_EQ(hit.collider, floor);
    EXPECT_TRUE(hit.collider->isTrigger());
    Physics::SetQueriesHitTriggers(false);
    // With triggers excluded, the ball around the start is all that remains, and it is skipped
    // because the cast begins overlapping it.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.05f, kDown, hit, 5.0f));
}

TEST_F(Physics3DTest, OverlapSphereFindsTurnedBoxesAndSpheres) {
    GameObject* go = GameObject::Create("bar");
    go->transform().SetRotationZ(90.0f);
    go->AddComponent<BoxCollider>()->SetSize({4, 0.2f, 0.2f}); // upright after the turn
    Ball("ball", {3, 0, 0}, 0.5f);
    struct Case {
        Vector3 centre;
        float radius;
        std::vector<std::string> expected;
    };
    // The turned bar spans y from -2 to 2 and x only from -0.1 to 0.1, so the second case would
    // find it only if rotation were ignored. In the third, the centres are 1 apart and the radii
    // sum to 1: touching counts as overlap.
    const std::vector<Case> cases = {
        {{0, 1.9f, 0}, 0.05f, {"bar"}},
        {{1.9f, 0, 0}, 0.05f, {}},
        {{2, 0, 0}, 0.5f, {"ball"}},
        {{1.5f, 0, 0}, 1.5f, {"bar", "ball"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.centre.x << "," << c.centre.y << " r=" << c.radius);
        std::vector<std::string> names;
        for (auto* collider : Physics::OverlapSphere(c.centre, c.radius))
            names.push_back(collider->gameObject().Name());
        EXPECT_EQ(names, c.expected);
    }
}

} // namespace
