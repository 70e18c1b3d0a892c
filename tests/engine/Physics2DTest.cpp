/*
 * Checks the 2D physics queries, the collider shapes behind them, kinematic body moves and the
 * layer table that query masks are built from. The Circle and Box helpers place an object and give
 * it a collider, which queries can find straight away without a simulation step. Results are
 * reduced to object names, so one comparison covers both which colliders were found and in what
 * order. Body moves do need time, so those cases advance the runtime by hand. The layer cases
 * write their own Layers.json to a temporary folder and load it in place of the shipped names.
 */
#include "EngineTestFixture.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr float kPhysics2DEps = 1e-4f;

// Keeps the order of the results, so comparing names also pins the sorting.
std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
    std::vector<std::string> out;
    for (auto* c : colliders)
        out.push_back(c->gameObject().Name());
    return out;
}

std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits)
        out.push_back(h.collider->gameObject().Name());
    return out;
}

class Physics2DTest : public EngineTest {
protected:
    CircleCollider2D* Circle(const std::string& name, Vector3 position, float radius, int layer = 0,
                             const std::string& tag = "Untagged") {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(position);
        go->SetLayer(layer);
        go->SetTag(tag);
        auto* c = go->AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        return c;
    }
    // The rotation is in degrees about z, and the size is measured before turning.
    BoxCollider2D* Box(const std::string& name, Vector3 position, Vector2 size, float rotation = 0.0f, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(position);
        go->transform().SetRotationZ(rotation);
        go->SetLayer(layer);
        auto* b = go->AddComponent<BoxCollider2D>();
        b->SetSize(size);
        return b;
    }
};

TEST_F(Physics2DTest, PointQuerySeesOnlyLiveCollidersOnMaskedLayers) {
    Circle("default", {0, 0, 0}, 1.0f, 0);
    Circle("touchable", {0.5f, 0, 0}, 1.0f, 6, "Visitor");
    // The disabled and the inactive circle both sit on layer 6 and cover (0.2, 0.2), so nothing
    // but their state keeps them out of the results.
    auto* disabled = Circle("disabled", {0, 0.5f, 0}, 1.0f, 6);
    disabled->SetEnabled(false);
    auto* inactive = Circle("inactive", {0, 0, 0}, 1.0f, 6);
    inactive->gameObject().SetActive(false);
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("childOfInactive", parent);
    child->SetLayer(6);
    child->AddComponent<CircleCollider2D>();
    // The child itself stays active; it has to drop out because its parent is inactive.
    parent->SetActive(false);
    Circle("far", {5, 5, 0}, 1.0f, 6);

    struct Case {
        const char* name;
        Vector2 point;
        int mask;
        std::vector<std::string> expected;
    };
    // Bit n of a mask selects layer n. In the edge row the point (1.5, 0) lies exactly 1.0 from
    // the centre of "touchable" at (0.5, 0), so the boundary is inclusive.
    const std::vector<Case> cases = {
        {"every layer", {0.2f, 0.2f}, LayerMask::Everything, {"default", "touchable"}},
        {"touchable layer only", {0.2f, 0.2f}, 1 << 6, {"touchable"}},
        {"default layer only", {0.2f, 0.2f}, 1 << 0, {"default"}},
        {"empty mask", {0.2f, 0.2f}, LayerMask::Nothing, {}},
        {"edge of the circle counts", {1.5f, 0.0f}, 1 << 6, {"touchable"}},
        {"nothing there", {3.0f, 0.0f}, LayerMask::Everything, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Names(Physics2D::OverlapPointAll(c.point, c.mask)), c.expected);
    }
    auto hits = Physics2D::OverlapPointAll({0.2f, 0.2f}, 1 << 6);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]->tag(), "Visitor");

    disabled->SetEnabled(true);
    // The two share z 0, so the re-enabled circle comes second because it was created later, not
    // because it was switched on last.
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.2f, 0.2f}, 1 << 6)),
              (std::vector<std::string>{"touchable", "disabled"}));
}

TEST_F(Physics2DTest, OverlapResultsAreOrderedByZThenCreation) {
    Circle("back", {0, 0, 2}, 1.0f);
    Circle("front", {0, 0, -1}, 1.0f);
    Circle("middleFirst", {0, 0, 0}, 1.0f);
    Circle("middleSecond", {0, 0, 0}, 1.0f);
    // Ascending z puts -1 first and 2 last, and the two circles at 0 keep their creation order.
    // "back" was created first, so creation order alone could not produce this list.
    const std::vector<std::string> expected = {"front", "middleFirst", "middleSecond", "back"};
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), expected);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0.5f, 0}, 0.1f)), expected);
    // The single-result query returns the first entry of the sorted list.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->gameObject().Name(), "front");
}

TEST_F(Physics2DTest, ShapesFollowOffsetScaleAndRotation) {
    auto* box = Box("box", {10, 0, 0}, {4, 1}, 90.0f); // turned upright: 1 wide, 4 high
    auto* circle = Circle("circle", {0, 10, 0}, 0.5f);
    circle->SetOffset({1, 0});
    // The scale applies to the offset as well as the radius: 1 * 2 moves the centre to x 2. It is
    // set after the collider was built, so the shape has to follow later changes to the transform.
    circle->transform().SetLocalScale({2, 2, 1}); // radius 1 around (2, 10)

    struct Case {
        const char* name;
        Vector2 point;
        bool inBox;
        bool inCircle;
    };
    // Turned by 90 degrees the box reaches 0.5 sideways and 2 upwards from (10, 0), so (10, 1.9)
    // is inside and (11.9, 0) is not; without the turn the two answers would swap. The rim point
    // is 0.95 from the circle's centre.
    const std::vector<Case> cases = {
        {"box centre", {10, 0}, true, false},
        {"box upright top", {10, 1.9f}, true, false},
        {"box would-be side if unturned", {11.9f, 0}, false, false},
        {"circle offset centre", {2, 10}, false, true},
        {"circle object origin is outside", {0, 10}, false, false},
        {"circle scaled rim", {2.95f, 10}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(box->OverlapPoint(c.point), c.inBox);
        EXPECT_EQ(circle->OverlapPoint(c.point), c.inCircle);
    }
}

TEST_F(Physics2DTest, CircleOverlapMeetsBoxesAtTheirNearestPoint) {
    Box("box", {0, 0, 0}, {2, 2}, 45.0f); // corner at (1.414, 0)
    struct Case {
        Vector2 centre;
        float radius;
        bool hit;
    };
    // From (2, 0) the corner is 2 - 1.414 = 0.586 away, so 0.5 misses and 0.6 hits. (1.2, 1.2) is
    // 1.697 from the origin and the turned face is 1 out, leaving 0.697. An unturned box would be
    // just 0.283 away there and would wrongly be hit at 0.65.
    const std::vector<Case> cases = {{{2.0f, 0.0f}, 0.5f, false},
                                     {{2.0f, 0.0f}, 0.6f, true},
                                     {{1.2f, 1.2f}, 0.65f, false},
                                     {{1.2f, 1.2f}, 0.75f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.centre.x << "," << c.centre.y << " r=" << c.radius);
        EXPECT_EQ(Physics2D::OverlapCircleAll(c.centre, c.radius).size(), c.hit ? 1u : 0u);
    }
    // A negative radius finds nothing, even with its centre inside the box.
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, -1.0f).empty());
}

TEST_F(Physics2DTest, RaycastsReportNearestFirstWithPointNormalAndDistance) {
    Circle("far", {10, 0, 0}, 1.0f);
    Box("near", {4, 0, 0}, {2, 2});
    Circle("offLine", {6, 5, 0}, 1.0f);
    Circle("otherLayer", {7, 0, 0}, 0.5f, 6);

    // The direction has length 2, yet the distances below are in world units, so it must be
    // normalised first. The box's left face is at 4 - 1 = 3 and the circle's rim at 10 - 1 = 9.
    auto all = Physics2D::RaycastAll({0, 0}, {2, 0}, Physics2D::Infinity, 1 << 0);
    ASSERT_EQ(Names(all), (std::vector<std::string>{"near", "far"}));
    EXPECT_NEAR(all[0].distance, 3.0f, kPhysics2DEps);
    EXPECT_NEAR(all[0].point.x, 3.0f, kPhysics2DEps);
    EXPECT_NEAR(all[0].normal.x, -1.0f, kPhysics2DEps);
    EXPECT_NEAR(all[1].distance, 9.0f, kPhysics2DEps);
    EXPECT_NEAR(all[1].normal.x, -1.0f, kPhysics2DEps);

    struct Case {
        const char* name;
        Vector2 origin, direction;
        float distance;
        int mask;
        const char* first; // nullptr: no hit
    };
    // The distance limit is inclusive: the face at 3 is missed with 2.9 and hit with 3.0. The
    // "otherLayer" row would report "near" without its mask, since the box stands in front.
    const std::vector<Case> cases = {
        {"distance stops short", {0, 0}, {1, 0}, 2.9f, LayerMask::Everything, nullptr},
        {"distance reaches", {0, 0}, {1, 0}, 3.0f, LayerMask::Everything, "near"},
        {"mask picks the other layer", {0, 0}, {1, 0}, 100.0f, 1 << 6, "otherLayer"},
        {"pointing away", {0, 0}, {-1, 0}, 100.0f, LayerMask::Everything, nullptr},
        {"diagonal to the off-line circle", {0, 0}, {6, 5}, 100.0f, LayerMask::Everything, "offLine"},
        {"starts inside", {4.5f, 0}, {1, 0}, 100.0f, LayerMask::Everything, "near"},
        {"zero direction is a point query", {10, 0.5f}, {0, 0}, 100.0f, LayerMask::Everything, "far"},
        {"negative distance", {0, 0}, {1, 0}, -1.0f, LayerMask::Everything, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask);
        // A miss converts to false and has no collider to name, so these rows end here.
        if (!c.first) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject().Name(), c.first);
    }
    RaycastHit2D inside = Physics2D::Raycast({4.5f, 0}, {1, 0});
    EXPECT_EQ(inside.distance, 0.0f);
    // A ray that starts inside crosses no surface on entry; it reports distance 0 and a normal
    // pointing against its direction.
    EXPECT_NEAR(inside.normal.x, -1.0f, kPhysics2DEps);
}

TEST_F(Physics2DTest, RaycastEntersTurnedBoxesOnTheirFaces) {
    Box("diamond", {0, 0, 0}, {2, 2}, 45.0f);
    RaycastHit2D hit = Physics2D::Raycast({-5, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.x, -1.41421f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -0.70711f, 1e-3f);
    // The ray meets the corner where two faces join, and either face is a valid answer. The sign
    // of the normal's y is therefore left open, and just its size, 1/sqrt(2), is checked.
    EXPECT_NEAR(std::fabs(hit.normal.y), 0.70711f, 1e-3f);
    // At y 1.5 the ray passes above the top corner at 1.414; it would also miss the box if it were
    // unturned.
    EXPECT_FALSE(Physics2D::Raycast({-5, 1.5f}, {1, 0}));
}

TEST_F(Physics2DTest, TriggersAreHitUnlessSwitchedOff) {
    auto* trigger = Circle("trigger", {0, 0, 0}, 1.0f);
    trigger->SetIsTrigger(true);
    Circle("solid", {0, 0, 1}, 1.0f);
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"trigger", "solid"}));
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"solid"}));
    EXPECT_EQ(Names(Physics2D::RaycastAll({-5, 0}, {1, 0})), (std::vector<std::string>{"solid"}));
    // The trigger setting is shared by all queries, so a reset has to restore it or it would leak
    // into later cases.
    Runtime::ResetAll();
    EXPECT_TRUE(Physics2D::QueriesHitTriggers());
}

TEST_F(Physics2DTest, CameraRayFindsTheObjectUnderAScreenPoint) {
    GameObject* camGo = GameObject::Create("camera");
    camGo->transform().SetPosition({0, 0, -10});
    auto* camera = camGo->AddComponent<Camera>();
    camera->SetOrthographicSize(5.0f);
    Circle("lower", {2, 1, 0}, 0.5f, 6);
    Circle("upper", {2, 1, -1}, 0.5f, 6);

    // The screen point is computed from a world point and then turned back into a ray, so the case
    // does not depend on the screen's size.
    Vector3 screen = camera->WorldToScreenPoint({2, 1, 0});
    auto hits = Physics2D::GetRayIntersectionAll(camera->ScreenPointToRay(screen.XY()), Physics2D::Infinity, 1 << 6);
    // "upper" was created second but comes first: at z -1 it is nearer to the camera at z -10.
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"upper", "lower"}));
    // (3, 1) is 1 unit from the shared centre and the radius is 0.5, so the ray passes both
    // circles.
    Vector3 beside = camera->WorldToScreenPoint({3, 1, 0});
    EXPECT_FALSE(Physics2D::GetRayIntersection(camera->ScreenPointToRay(beside.XY())));
}

TEST_F(Physics2DTest, KinematicBodyMovesOnTheNextFixedStep) {
    // Two steps of 0.01 s add up to one fixed step, which lets the case look at the state before
    // and after it.
    Time::SetFixedDeltaTime(0.02f);
    GameObject* go = GameObject::Create("walker");
    go->transform().SetPosition({0, 0, 3});
    auto* body = go->AddComponent<Rigidbody2D>();
    auto* circle = go->AddComponent<CircleCollider2D>();

    body->MovePosition({1, 2});
    // MovePosition records a request; the body stays put until a fixed step carries it out.
    EXPECT_EQ(body->position(), Vector2(0, 0));
    Runtime::Step(Runtime::Seconds(0.01)); // no fixed step yet
    EXPECT_EQ(body->position(), Vector2(0, 0));
    EXPECT_TRUE(body->HasPendingMove());
    body->MovePosition({2, 2}); // the last request of the step wins
    Runtime::Step(Runtime::Seconds(0.01));
    EXPECT_EQ(body->position(), Vector2(2, 2));
    // The move is two-dimensional and must leave z alone, as z decides the order of query results.
    EXPECT_EQ(go->transform().Position().z, 3.0f);
    EXPECT_FALSE(body->HasPendingMove());
    EXPECT_EQ(circle->attachedRigidbody(), body);
    // The collider has travelled with the body and is found at the new place at once.
    EXPECT_EQ(Physics2D::OverlapPoint({2, 2}), circle);
}

TEST_F(Physics2DTest, PlacingOrDisablingCancelsAPendingMove) {
    Time::SetFixedDeltaTime(0.02f);
    GameObject* go = GameObject::Create("pooled");
    auto* body = go->AddComponent<Rigidbody2D>();

    body->MovePosition({5, 5});
    // Placing the body takes effect immediately and drops the queued move; otherwise the fixed
    // step below would carry it on to (5, 5).
    body->SetPosition({1, 1});
    Runtime::Step(Runtime::Seconds(0.02));
    EXPECT_EQ(body->position(), Vector2(1, 1));

    body->MovePosition({5, 5});
    // Deactivation forgets the queued move, and reactivation does not bring it back, so a reused
    // object does not jump to an old target.
    go->SetActive(false);
    go->SetActive(true);
    Runtime::Step(Runtime::Seconds(0.02));
    EXPECT_EQ(body->position(), Vector2(1, 1));
}

class LayerMaskTest : public EngineTest {
protected:
    void SetUp() override {
        // The base is set up first and torn down last, so the folder exists entirely within the
        // engine's own set-up.
        EngineTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "petaltown-layers-XXXXXX").string();
        _dir = mkdtemp(pattern.data());
    }
    void TearDown() override {
        fs::remove_all(_dir);
        EngineTest::TearDown();
    }
    // The file name is fixed, so a second call in the same case overwrites the first file. The
    // stream has closed by the time the path is returned.
    std::string Write(const std::string& text) {
        std::string path = (fs::path(_dir) / "Layers.json").string();
        std::ofstream(path) << text;
        return path;
    }
    std::string _dir;
};

TEST_F(LayerMaskTest, ShippedLayersNameTheTouchAndPathLayers) {
    // No file is loaded here, so the names come from the shipped layers. Looking up both ways
    // shows that name and index agree.
    for (const char* name : {"Default", "UI", "Touchable", "DropItem", "Obstacle", "Floor"}) {
        SCOPED_TRACE(name);
        int layer = LayerMask::NameToLayer(name);
        ASSERT_GE(layer, 0);
        EXPECT_EQ(LayerMask::LayerToName(layer), name);
    }
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
}

TEST_F(LayerMaskTest, MasksAndNamesFollowTheFile) {
    // Load succeeds even though it skips rows: 32 is beyond the last layer, 31; the second "Touch"
    // loses to the one at 3, leaving layer 4 unnamed; and "Again" cannot rename layer 3.
    ASSERT_TRUE(LayerMask::Load(Write(R"({"layers": [{"index": 3, "name": "Touch"}, {"index": 31, "name": "Top"},
        {"index": 32, "name": "TooHigh"}, {"index": 4, "name": "Touch"}, {"index": 3, "name": "Again"}]})")));
    struct Case {
        std::vector<std::string> names;
        int mask;
    };
    // "Default" is not in the file but still resolves to layer 0. An unknown name adds no bit and
    // does not spoil the others, so {"Touch", "Missing"} stays 1 << 3. The shift for layer 31 is
    // unsigned because that bit is the sign bit of an int.
    const std::vector<Case> cases = {
        {{"Touch"}, 1 << 3},
        {{"Default", "Touch"}, (1 << 3) | 1},
        {{"Top"}, static_cast<int>(1u << 31)},
        {{"Touch", "Missing"}, 1 << 3},
        {{"TooHigh", "Again"}, 0},
        {{}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.names));
        EXPECT_EQ(LayerMask::GetMask(c.names), c.mask);
    }
    EXPECT_TRUE(Logged("LayerMask::GetMask: unknown layer \"Missing\""));
    EXPECT_TRUE(Logged("LayerMask::Load: layer 32 \"TooHigh\""));
    EXPECT_EQ(LayerMask::NameToLayer("Missing"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(4), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
    EXPECT_TRUE(LayerMask::Contains(LayerMask::GetMask({"Top"}), 31));
    // Even the mask with all bits set has no layer 32, so the index has to be range-checked before
    // any shift.
    EXPECT_FALSE(LayerMask::Contains(LayerMask::Everything, 32));
}

TEST_F(LayerMaskTest, UnreadableFileLeavesOnlyDefault) {
    EXPECT_FALSE(LayerMask::Load(Write("not json")));
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    // A failed load does not keep the earlier table: the shipped names are gone and the built-in
    // "Default" remains.
    EXPECT_EQ(LayerMask::NameToLayer("Touchable"), -1);
    EXPECT_TRUE(Logged("LayerMask::Load:"));
    // Reset brings the shipped names back, so a failed load does not affect later lookups.
    LayerMask::Reset();
    EXPECT_GE(LayerMask::NameToLayer("Touchable"), 0);
}

} // namespace
