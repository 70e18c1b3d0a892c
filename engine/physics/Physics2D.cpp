/*
 * Runs 2D queries by filtering the live colliders by state, layer and trigger flag, then asking
 * each remaining shape for its own overlap or ray test. Overlap lists are sorted by world z and
 * ray lists by distance, and the single-result calls return the front of the same lists, so both
 * forms agree on what comes first. The 3D ray queries reduce to a point test where the ray meets
 * each collider's plane.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/ObjectRegistry.h"
#include "engine/events/ProcessReset.h"
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Physics2DSettings {
    bool queriesHitTriggers = true;
};

Physics2DSettings& Settings2D() {
    static Physics2DSettings settings;
    static const int resetId = ProcessReset::Register([] { settings = Physics2DSettings{}; });
    (void)resetId;
    return settings;
}

// Every collider the queries may see under the mask, in creation order.
std::vector<Collider2D*> Candidates2D(int layerMask) {
    std::vector<Collider2D*> out;
    // Read once, so one setting holds for the whole pass.
    bool triggers = Settings2D().queriesHitTriggers;
    // One pass over every collider, with the tests InstanceList::Find makes, rather than a copy of the list first.
    for (Collider2D* collider : InstanceList<Collider2D>::All())
        if (IsFindable(collider, false) && collider->IsQueryable() &&
            LayerMask::Contains(layerMask, collider->layer()) && (triggers || !collider->isTrigger()))
            out.push_back(collider);
    return out;
}

void SortByZ(std::vector<Collider2D*>& colliders) {
    // Stability keeps colliders of equal z in creation order; z values 1, -2 and 0 come out as -2,
    // 0, 1.
    std::stable_sort(colliders.begin(), colliders.end(),
                     [](Collider2D* a, Collider2D* b) { return a->WorldZ() < b->WorldZ(); });
}

void SortByDistance(std::vector<RaycastHit2D>& hits) {
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
}

RaycastHit2D MakeHit(Collider2D* collider, Vector2 point, Vector2 normal, float distance) {
    RaycastHit2D hit;
    hit.collider = collider;
    // The body is looked up when the hit is made, so the hit holds the one found at query time.
    hit.rigidbody = collider->attachedRigidbody();
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    return hit;
}

RaycastHit2D First(const std::vector<RaycastHit2D>& hits) {
    // No hits give a default-constructed result, so callers get a value and not a null pointer.
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

} // namespace

bool Physics2D::QueriesHitTriggers() {
    return Settings2D().queriesHitTriggers;
}

void Physics2D::SetQueriesHitTriggers(bool hit) {
    Settings2D().queriesHitTriggers = hit;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    // The front has the smallest world z; nothing under the point gives null.
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    std::vector<Collider2D*> out;
    for (Collider2D* collider : Candidates2D(layerMask))
        if (collider->OverlapPoint(point))
            out.push_back(collider);
    SortByZ(out);
    return out;
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
    auto all = OverlapCircleAll(point, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
    std::vector<Collider2D*> out;
    // The shapes compare against the squared radius, where a negative one would act like a
    // positive one, so it is refused here along with NaN.
    if (!(radius >= 0.0f))
        return out;
    for (Collider2D* collider : Candidates2D(layerMask))
        if (collider->OverlapCircle(point, radius))
            out.push_back(collider);
    SortByZ(out);
    return out;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    return First(RaycastAll(origin, direction, distance, layerMask));
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    std::vector<RaycastHit2D> hits;
    if (std::isnan(distance) || distance < 0.0f)
        return hits;
    // The shapes need a direction of length 1, and it makes `t` a world distance: direction (3, 4)
    // becomes (0.6, 0.8), and t = 5 gives the point (3, 4) from the origin.
    Vector2 dir = direction.Normalized();
    bool pointQuery = dir.SqrMagnitude() == 0.0f;
    for (Collider2D* collider : Candidates2D(layerMask)) {
        if (pointQuery) {
            // With no direction there is no surface to cross, so the hit lies at the origin itself
            // with a zero normal.
            if (collider->OverlapPoint(origin))
                hits.push_back(MakeHit(collider, origin, Vector2{}, 0.0f));
            continue;
        }
        float t = 0.0f;
        Vector2 normal{};
        if (collider->IntersectRay(origin, dir, distance, t, normal))
            hits.push_back(MakeHit(collider, origin + dir * t, normal, t));
    }
    SortByDistance(hits);
    return hits;
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, int layerMask) {
    return First(GetRayIntersectionAll(ray, distance, layerMask));
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(const Ray& ray, float distance, int layerMask) {
    std::vector<RaycastHit2D> hits;
    // A ray almost parallel to the z planes is refused, since the division by its z direction
    // below would blow up.
    if (std::isnan(distance) || distance < 0.0f || std::fabs(ray.direction.z) < 1e-6f)
        return hits;
    for (Collider2D* collider : Candidates2D(layerMask)) {
        // Each collider has its own plane, so `t` differs per object: from z -10 with a z
        // direction of 1, a collider at z 0 is met at 10.
        float t = (collider->WorldZ() - ray.origin.z) / ray.direction.z;
        // Planes behind the ray's start or beyond the limit are skipped before the shape is asked.
        if (t < 0.0f || t > distance)
            continue;
        Vector3 point = ray.GetPoint(t);
        if (collider->OverlapPoint(point.XY()))
            hits.push_back(MakeHit(collider, point.XY(), Vector2{}, t));
    }
    // The order is by distance along the ray, so for a ray going towards negative z the collider
    // with the higher z comes first.
    SortByDistance(hits);
    return hits;
}

} // namespace engine
