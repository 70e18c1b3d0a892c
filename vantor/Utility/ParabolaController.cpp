/*
 * Builds a chain of parabolic arcs from a tree of scene objects and moves the component's object
 * along it by elapsed time. Start collects and sorts the points, RefreshTransforms reads their
 * current positions into arcs and durations, and Update turns the running time into an arc, a
 * fraction of it and a position. Each arc is solved as a flat profile over its chord and then laid
 * back into space. Moved points take effect only after another refresh.
 */
#include "vantor/Utility/ParabolaController.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

using engine::Vector3;

Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Height is left out on purpose for the close-arc test, where points stacked above each other must
// count as close.
float HorizontalDistance(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Names in the order of the game's culture: letters compare without case first, then lower case before upper.
bool CultureLess(const std::string& left, const std::string& right) {
    const std::size_t n = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int a = std::tolower(static_cast<unsigned char>(left[i]));
        const int b = std::tolower(static_cast<unsigned char>(right[i]));
        if (a != b)
            return a < b;
    }
    // The shorter name goes first when it begins the longer one. Characters are compared singly,
    // not as numbers, so "10" sorts before "2".
    if (left.size() != right.size())
        return left.size() < right.size();
    for (std::size_t i = 0; i < n; ++i) {
        const bool lowerLeft = std::islower(static_cast<unsigned char>(left[i])) != 0;
        const bool lowerRight = std::islower(static_cast<unsigned char>(right[i])) != 0;
        if (lowerLeft != lowerRight)
            return lowerLeft;
    }
    return false;
}

void CollectActive(engine::GameObject& object, std::vector<engine::GameObject*>& out) {
    for (engine::GameObject* child : object.Children()) {
        // An inactive child is skipped together with everything below it.
        if (!child->activeInHierarchy())
            continue;
        out.push_back(child);
        CollectActive(*child, out);
    }
}

} // namespace

// ---- Parabola2D ----

ParabolaController::Parabola2D::Parabola2D(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3) {
    // Held as doubles because the tiny shifts below would be lost in a float at larger
    // coordinates.
    double x1 = p1.x, x2 = p2.x, x3 = p3.x;
    const double y1 = p1.y, y2 = p2.y, y3 = p3.y;
    // The product is zero as soon as two x values agree, which would make the divisor below zero
    // as well.
    if ((x3 - x2) * (x1 - x2) * (x1 - x3) == 0.0) {
        x1 += 0.00001;
        x2 += 0.00002;
        x3 += 0.00003;
    }
    const double denom = (x1 - x2) * (x1 - x3) * (x2 - x3);
    if (denom != 0.0) {
        a = static_cast<float>((x3 * (y2 - y1) + x2 * (y1 - y3) + x1 * (y3 - y2)) / denom);
        b = static_cast<float>((x3 * x3 * (y1 - y2) + x2 * x2 * (y3 - y1) + x1 * x1 * (y2 - y3)) / denom);
        c = static_cast<float>((x2 * x3 * (x2 - x3) * y1 + x3 * x1 * (x3 - x1) * y2 + x1 * x2 * (x1 - x2) * y3) /
                               denom);
    }
    // Measured on the points as given, not on the shifted x values.
    Length = std::hypot(p3.x - p1.x, p3.y - p1.y);
    setMetadata();
}

ParabolaController::Parabola2D::Parabola2D(float a_, float b_, float c_, float length)
    : a(a_), b(b_), c(c_), Length(length) {
    setMetadata();
}

void ParabolaController::Parabola2D::setMetadata() {
    const float x = a != 0.0f ? -b / (2.0f * a) : Length * 0.5f;
    E = {x, f(x)};
}

// ---- Parabola3D ----

void ParabolaController::Parabola3D::Set(Vector3 p, Vector3 q, Vector3 r) {
    A = p;
    B = q;
    C = r;
    Refresh();
}

void ParabolaController::Parabola3D::Refresh() {
    const Vector3 p = A, q = B, r = C;
    tooClose = HorizontalDistance(p, q) < 0.1f && HorizontalDistance(q, r) < 0.1f;
    // The two straight legs stand in for the arc's length, so the speed along the curve is only
    // approximate. Timing and GetPositionAtLength both use this same measure and must stay in
    // step.
    Length = Vector3::Distance(p, q) + Vector3::Distance(q, r);
    if (!tooClose) {
        const Vector3 pr = r - p;
        const float sqr = pr.SqrMagnitude();
        // The point of the line P to R nearest to Q. If P and R coincide there is no line to
        // project on, and P itself is taken.
        const Vector3 foot = sqr > 0.0f ? p + pr * (Vector3::Dot(q - p, pr) / sqr) : p;
        // The profile's x runs along the chord and its y is the distance from it. For P (0,0,0), Q
        // (1,1,0) and R (2,0,0) it passes through (0,0), (1,1) and (2,0), so y = -x^2 + 2x.
        parabola2D = Parabola2D({0.0f, 0.0f}, {Vector3::Distance(p, foot), Vector3::Distance(q, foot)},
                                {Vector3::Distance(p, r), 0.0f});
        h = (q - foot).Normalized() * parabola2D.E.y;
    } else {
        const Vector3 m = (p + r) * 0.5f;
        // Distances carry no sign, so the height comparisons below decide whether the profile
        // climbs or falls from P.
        float d1 = Vector3::Distance(m, q);
        float d2 = Vector3::Distance(p, r);
        if (p.y > q.y)
            d1 = -d1;
        if (p.y > r.y)
            d2 = -d2;
        // With almost no horizontal chord to run along, x is a plain parameter: 0 at P, 1 at Q and
        // 2 at R. GetPositionAtLength doubles its fraction to match.
        parabola2D = Parabola2D({0.0f, 0.0f}, {1.0f, d1}, {2.0f, d2});
        h = {0.0f, 1.0f, 0.0f};
    }
}

Vector3 ParabolaController::Parabola3D::GetPositionAtLength(float length) const {
    const float t = Length > 0.0f ? length / Length : 0.0f;
    if (tooClose) {
        // The profile of a close arc already carries the whole rise from P, so it is laid straight up from P:
        // the arc begins at P and ends level with R.
        return {A.x, A.y + parabola2D.f(t * 2.0f), A.z};
    }
    // Maps the fraction of the length to a place on the chord. For the arc (0,0,0), (1,1,0),
    // (2,0,0), half the length gives x = 1 and a lift of 1, which is Q.
    const float x = t * Vector3::Distance(A, C);
    return A + (C - A) * t + h.Normalized() * parabola2D.f(x);
}

Vector3 ParabolaController::Parabola3D::getHighestPoint() const {
    const float l = parabola2D.Length;
    // An arc that was never set has length 0, which would be a divisor below.
    if (l <= 0.0f)
        return A;
    const Parabola2D shifted(parabola2D.a, parabola2D.b + (C.y - A.y) / l, parabola2D.c + (A.y - C.y), l);
    const engine::Vector2 e = shifted.E;
    return {A.x + (C.x - A.x) * e.x / l, e.y, A.z + (C.z - A.z) * e.x / l};
}

// ---- ParabolaFly ----

ParabolaController::ParabolaFly::ParabolaFly(engine::Transform& root) {
    std::vector<engine::GameObject*> found;
    CollectActive(root.gameObject(), found);
    // Stable, so points with equal names keep the order in which the tree was walked.
    std::stable_sort(found.begin(), found.end(),
                     [](engine::GameObject* l, engine::GameObject* r) { return CultureLess(l->Name(), r->Name()); });
    // Neighbouring arcs share an end point, so n arcs need 2n + 1 points. A root with no active
    // points is even too and stops here, before the size is reduced by one.
    if (found.size() % 2 == 0) {
        engine::Log::Error("ParabolaRoot needs odd number of points");
        return;
    }
    for (engine::GameObject* object : found)
        Points.emplace_back(object);
    // Seven points give three arcs; a single point is accepted but gives none.
    parabolas.resize((found.size() - 1) / 2);
    partDuration.assign(parabolas.size(), 0.0f);
}

void ParabolaController::ParabolaFly::RefreshTransforms(float speed) {
    // Speed divides the lengths below, so zero and negative speeds are replaced by 1.
    if (speed <= 0.0f)
        speed = 1.0f;
    completeDuration = 0.0f;
    for (std::size_t i = 0; i < parabolas.size(); ++i) {
        Parabola3D& arc = parabolas[i];
        // A point that has gone keeps the place it had.
        auto at = [this](std::size_t index, Vector3 fallback) {
            engine::GameObject* point = Points[index].Get();
            return point ? point->transform().Position() : fallback;
        };
        // Arc 0 uses points 0, 1 and 2, arc 1 uses 2, 3 and 4: the end of one is the start of the
        // next.
        arc.Set(at(2 * i, arc.A), at(2 * i + 1, arc.B), at(2 * i + 2, arc.C));
        partDuration[i] = arc.Length / speed;
        completeDuration += partDuration[i];
    }
}

std::pair<int, float> ParabolaController::ParabolaFly::GetParabolaIndexAtTime(float time) const {
    int index = 0;
    const int count = static_cast<int>(parabolas.size());
    // A time exactly on a joint still belongs to the earlier arc. With durations 2 and 3, time 2.5
    // gives arc 1 with 0.5 left, and time 6 gives arc 1 with 4 left.
    while (index + 1 < count && time > partDuration[static_cast<std::size_t>(index)]) {
        time -= partDuration[static_cast<std::size_t>(index)];
        ++index;
    }
    return {index, time};
}

Vector3 ParabolaController::ParabolaFly::GetPositionAtTime(float time) const {
    // A path of one point has no arcs and stays on that point; without any point the result is the
    // zero vector.
    if (parabolas.empty()) {
        engine::GameObject* first = Points.empty() ? nullptr : Points.front().Get();
        return first ? first->transform().Position() : Vector3{};
    }
    const auto [index, rest] = GetParabolaIndexAtTime(time);
    const Parabola3D& arc = parabolas[static_cast<std::size_t>(index)];
    const float duration = partDuration[static_cast<std::size_t>(index)];
    // An arc without duration counts as finished, which avoids dividing by zero.
    const float fraction = duration > 0.0f ? std::clamp(rest / duration, 0.0f, 1.0f) : 1.0f;
    return arc.GetPositionAtLength(fraction * arc.Length);
}

Vector3 ParabolaController::ParabolaFly::getHighestPoint(int index) const {
    if (index < 0 || index >= static_cast<int>(parabolas.size())) {
        engine::Log::Warning(engine::Format("{0}::{1}: no arc {2} of {3}", TypeName, "getHighestPoint", index,
                                            static_cast<int>(parabolas.size())));
        return {};
    }
    return parabolas[static_cast<std::size_t>(index)].getHighestPoint();
}

// ---- ParabolaController ----

void ParabolaController::Start() {
    if (engine::GameObject* root = ParabolaRoot.Get())
        parabolaFly = ParabolaFly(root->transform());
    if (Autostart) {
        parabolaFly.RefreshTransforms(Speed);
        FollowParabola();
    }
}

void ParabolaController::FollowParabola() {
    parabolaFly.RefreshTransforms(Speed);
    animationTime = 0.0f;
    if (!parabolaFly.Points.empty())
        if (engine::GameObject* first = parabolaFly.Points.front().Get())
            transform().SetPosition(first->transform().Position());
    Animation = true;
}

void ParabolaController::Update() {
    // Cleared on every update, so the flag marks only the update in which the object passed to
    // another arc.
    nextParbola = false;
    if (!Animation)
        return;
    const float complete = parabolaFly.completeDuration;
    // NotMoving is the largest float, so after StopFollow this step is skipped and the block below
    // clears Animation, leaving the object where it is.
    if (animationTime < complete) {
        const int before = parabolaFly.GetParabolaIndexAtTime(animationTime).first;
        animationTime += engine::Time::DeltaTime();
        // The time may overshoot the duration here; the lookup clamps it, so the last step lands
        // on the end of the path.
        transform().SetPosition(GetPositionAtTime(animationTime));
        if (parabolaFly.GetParabolaIndexAtTime(animationTime).first != before)
            nextParbola = true;
    }
    // Reaching the end exactly ends the move too; otherwise a time landing on the duration would hold forever.
    if (animationTime >= complete) {
        animationTime = NotMoving;
        Animation = false;
    }
}

float ParabolaController::DistanceToLine(const engine::Ray& ray, Vector3 point) {
    // The cross product's length equals the distance only for a direction of length 1. From the
    // origin along (1,0,0), the point (3,4,0) gives 4.
    return Cross(ray.direction, point - ray.origin).Magnitude();
}

Vector3 ParabolaController::ClosestPointInLine(const engine::Ray& ray, Vector3 point) {
    // This also needs a direction of length 1. The line runs both ways, so a point behind the
    // origin gives a place behind it.
    return ray.origin + ray.direction * Vector3::Dot(point - ray.origin, ray.direction);
}
