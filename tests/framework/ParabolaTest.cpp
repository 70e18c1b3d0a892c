/*
 * Checks the parabola code from the bottom up: the height formula, the flat profile through three
 * points, one arc in space, a path of arcs over time, and the controller that moves an object
 * along such a path. A path takes its points from the active descendants of a root, sorted by
 * name. Neighbouring arcs share a point, so the number of points has to be odd: five points give
 * two arcs. Durations are arc lengths divided by the speed.
 */
#include "engine/EngineTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/time/Runtime.h"
#include "vantor/Utility/MathParabola.h"
#include "vantor/Utility/ParabolaController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using engine::Vector2;
using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class ParabolaTest : public EngineTest {
protected:
    // A root with one child per point, named so that name order is the path order.
    engine::GameObject* MakeRoot(const std::vector<Vector3>& points) {
        engine::GameObject* root = engine::GameObject::Create("Root");
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Single-digit numbers keep text order and path order the same; as text, P10 would
            // come before P2.
            engine::GameObject* p = engine::GameObject::Create("P" + std::to_string(i), root);
            p->transform().SetPosition(points[i]);
        }
        return root;
    }
};

// The lift is 4 * height * t * (1 - t), added to the straight point. At a quarter that is 4 * 3 *
// 0.25 * 0.75 = 2.25, which gives y = 0.5 + 2.25 = 2.75.
TEST_F(ParabolaTest, MathParabolaLiftsTheStraightPointAndClampsOnlyTheStraightPart) {
    struct Case {
        const char* name;
        float t;
        Vector3 expected;
    };
    const Vector3 start{0, 0, 0}, end{4, 2, 8};
    const std::vector<Case> cases = {
        {"start", 0.0f, {0, 0, 0}},
        {"end", 1.0f, {4, 2, 8}},
        {"half way is height above the midpoint", 0.5f, {2, 1 + 3, 4}},
        {"quarter", 0.25f, {1, 0.5f + 4 * 3 * 0.25f * 0.75f, 2}},
        // Past the end x and z stay at the end, the lift turns negative: 4*3*1.2 - 4*3*1.44 = -2.88.
        {"past the end", 1.2f, {4, 2 - 2.88f, 8}},
        {"before the start", -0.5f, {0, 4 * 3 * -0.5f - 4 * 3 * 0.25f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(MathParabola::Parabola(start, end, 3.0f, c.t), c.expected);
        // The flat version drops z and has to agree with the spatial one in x and y.
        const Vector2 flat = MathParabola::Parabola(Vector2{0, 0}, Vector2{4, 2}, 3.0f, c.t);
        EXPECT_NEAR(flat.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(flat.y, c.expected.y, 1e-4f);
    }
}

TEST_F(ParabolaTest, ProfileThroughThreePointsIncludingSharedXs) {
    struct Case {
        const char* name;
        Vector2 p1, p2, p3;
    };
    const std::vector<Case> cases = {
        {"arch", {0, 0}, {1, 1}, {2, 0}},
        {"rising", {0, 0}, {1, 3}, {3, 2}},
        {"first two share x", {0, 0}, {0, 1}, {2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParabolaController::Parabola2D p(c.p1, c.p2, c.p3);
        EXPECT_TRUE(std::isfinite(p.a) && std::isfinite(p.b) && std::isfinite(p.c));
        // The length of a flat profile is the straight distance between its outer points, not the
        // length of the curve.
        EXPECT_NEAR(p.Length, Vector2::Distance(c.p1, c.p3), 1e-5f);
        // No function of x passes through both (0, 0) and (0, 1), so this case asks just for
        // finite coefficients and the right length.
        if (std::string_view(c.name) != "first two share x") {
            EXPECT_NEAR(p.f(c.p1.x), c.p1.y, 1e-4f);
            EXPECT_NEAR(p.f(c.p2.x), c.p2.y, 1e-4f);
            EXPECT_NEAR(p.f(c.p3.x), c.p3.y, 1e-4f);
        }
    }
    const ParabolaController::Parabola2D arch({0, 0}, {1, 1}, {2, 0});
    EXPECT_NEAR(arch.E.x, 1.0f, 1e-5f);
    EXPECT_NEAR(arch.E.y, 1.0f, 1e-5f);
    // A straight profile has no vertex: it takes the middle of the chord instead of dividing by nothing.
    const ParabolaController::Parabola2D line(0.0f, 0.5f, 0.0f, 4.0f);
    // The profile is y = 0.5x over a length of 4, so the middle is x = 2 and y = 1.
    EXPECT_NEAR(line.E.x, 2.0f, 1e-6f);
    EXPECT_NEAR(line.E.y, 1.0f, 1e-6f);
}

TEST_F(ParabolaTest, ArcRunsFromFirstOverMiddleToLastPoint) {
    ParabolaController::Parabola3D arc;
    arc.Set({0, 0, 0}, {2, 2, 0}, {4, 0, 0});
    EXPECT_FALSE(arc.tooClose);
    // An arc in space measures its length as two chords, first to middle and middle to last, here
    // sqrt(2 * 2 + 2 * 2) = sqrt(8) each.
    EXPECT_NEAR(arc.Length, 2 * std::sqrt(8.0f), 1e-4f);
    ExpectNear(arc.GetPositionAtLength(0.0f), {0, 0, 0});
    ExpectNear(arc.GetPositionAtLength(arc.Length), {4, 0, 0});
    ExpectNear(arc.GetPositionAtLength(arc.Length * 0.5f), {2, 2, 0});
    ExpectNear(arc.getHighestPoint(), {2, 2, 0});
}

// The three points share x and z, which leaves no horizontal direction to lay a profile along. The
// arc then moves straight up and down while x and z stay put.
TEST_F(ParabolaTest, CloseArcStaysAboveItsStartAndEndsLevelWithItsEnd) {
    ParabolaController::Parabola3D arc;
    arc.Set({1, 0, 1}, {1, 3, 1}, {1, 2, 1});
    EXPECT_TRUE(arc.tooClose);
    ExpectNear(arc.GetPositionAtLength(0.0f), {1, 0, 1});
    ExpectNear(arc.GetPositionAtLength(arc.Length), {1, 2, 1});
    const Vector3 middle = arc.GetPositionAtLength(arc.Length * 0.5f);
    EXPECT_FLOAT_EQ(middle.x, 1.0f);
    EXPECT_FLOAT_EQ(middle.z, 1.0f);
}

TEST_F(ParabolaTest, PathSplitsTimeOverItsArcsAndTheLastTakesTheRest) {
    engine::GameObject* root = MakeRoot({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}});
    ParabolaController::ParabolaFly fly(root->transform());
    ASSERT_EQ(fly.parabolas.size(), 2u);
    // At speed 1 a duration equals the arc's length, so the times below can be written in terms of
    // part.
    fly.RefreshTransforms(0.0f); // counts as 1
    const float part = 2 * std::sqrt(2.0f);
    EXPECT_NEAR(fly.partDuration[0], part, 1e-4f);
    EXPECT_NEAR(fly.GetDuration(), 2 * part, 1e-4f);

    struct Case {
        float time;
        int index;
        float rest;
    };
    // A time exactly on the boundary still belongs to the first arc. At 3 * part the last arc gets
    // what the first leaves over, 2 * part, although that exceeds its own duration.
    for (const Case& c :
         std::vector<Case>{{0.0f, 0, 0.0f}, {part, 0, part}, {part + 0.5f, 1, 0.5f}, {3 * part, 1, 2 * part}}) {
        SCOPED_TRACE(c.time);
        const auto [index, rest] = fly.GetParabolaIndexAtTime(c.time);
        EXPECT_EQ(index, c.index);
        EXPECT_NEAR(rest, c.rest, 1e-4f);
    }
    // Past the end the position stays at the last point.
    ExpectNear(fly.GetPositionAtTime(10 * part), {4, 0, 0});
    ExpectNear(fly.getHighestPoint(1), {3, 1, 0});
    // There is no arc 7: the answer is the zero vector and a log line.
    ExpectNear(fly.getHighestPoint(7), {0, 0, 0});
    EXPECT_TRUE(Logged("getHighestPoint"));
}

TEST_F(ParabolaTest, PointsAreActiveDescendantsInNameOrderAndMustBeOdd) {
    engine::GameObject* root = engine::GameObject::Create("Root");
    auto point = [](const char* name, engine::GameObject* parent, Vector3 at) {
        engine::GameObject* p = engine::GameObject::Create(name, parent);
        p->transform().SetPosition(at);
        return p;
    };
    point("c", root, {4, 0, 0});
    engine::GameObject* a = point("a", root, {0, 0, 0});
    // By character code "B" would sort before "a", so this name shows that case is ignored.
    point("B", a, {2, 2, 0}); // nested, and case does not put it first
    // Inactive, so it is left out; otherwise there would be four points and no valid path.
    point("d", root, {9, 9, 9})->SetActive(false);
    ParabolaController::ParabolaFly fly(root->transform());
    ASSERT_EQ(fly.Points.size(), 3u);
    EXPECT_EQ(fly.Points[0]->Name(), "a");
    EXPECT_EQ(fly.Points[1]->Name(), "B");
    EXPECT_EQ(fly.Points[2]->Name(), "c");

    // The fourth active point makes the count even, and the path is rejected with a log line.
    point("e", root, {1, 1, 1});
    ParabolaController::ParabolaFly even(root->transform());
    EXPECT_FALSE(even.IsValid());
    EXPECT_TRUE(Logged("ParabolaRoot needs odd number of points"));
}

TEST_F(ParabolaTest, ControllerFollowsThePathFlagsTheNextArcAndStopsOnTheExactEnd) {
    // Straight arcs of length 2 at speed 8: a quarter second each, in steps that add up exactly to the end.
    engine::GameObject* root = MakeRoot({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    engine::GameObject* mover = engine::GameObject::Create("Mover");
    auto* controller = mover->AddComponent<ParabolaController>();
    controller->ParabolaRoot = root;
    controller->Speed = 8.0f;
    const auto step = engine::Runtime::Seconds(0.125);
    // The root is assigned after the component was added, and this first step is what sets the
    // mover going.
    engine::Runtime::Step(step);
    ASSERT_TRUE(controller->Animation);
    // Two arcs of length 2 at speed 8 take 2 * 2 / 8 = 0.5 seconds.
    EXPECT_FLOAT_EQ(controller->GetDuration(), 0.5f);

    std::vector<bool> next;
    for (int i = 0; i < 20 && controller->Animation; ++i) {
        engine::Runtime::Step(step);
        next.push_back(controller->nextParbola);
    }
    EXPECT_FALSE(controller->Animation);
    EXPECT_EQ(controller->animationTime, ParabolaController::NotMoving);
    // The flag is up for a single frame, the one that crosses from the first arc to the second.
    EXPECT_EQ(std::count(next.begin(), next.end(), true), 1);
    ExpectNear(mover->transform().Position(), {4, 0, 0});

    // Starting again puts the mover on the first point at once, without waiting for a frame.
    controller->FollowParabola();
    ExpectNear(mover->transform().Position(), {0, 0, 0});
    controller->StopFollow();
    // Once stopped, a further step must leave the mover where it is.
    engine::Runtime::Step(engine::Runtime::Seconds(0.1));
    EXPECT_FALSE(controller->Animation);
    ExpectNear(mover->transform().Position(), {0, 0, 0});
}

TEST_F(ParabolaTest, LineHelpers) {
    const engine::Ray ray({0, 0, 0}, {1, 0, 0});
    // The ray runs along x, so the distance comes from y and z: sqrt(3 * 3 + 4 * 4) = 5. The
    // closest point keeps x = 5 and loses the rest.
    EXPECT_NEAR(ParabolaController::DistanceToLine(ray, {5, 3, 4}), 5.0f, 1e-5f);
    ExpectNear(ParabolaController::ClosestPointInLine(ray, {5, 3, 4}), {5, 0, 0});
}

} // namespace
