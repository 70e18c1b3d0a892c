/*
 * Runs 3D queries by brute force: each one gathers the colliders that pass the layer and trigger
 * filter, tests their shapes one by one and, for casts, sorts the hits by distance. The single-hit
 * casts take the front of the full list. Rays are solved by the collider itself, whereas sphere
 * casts use only its ClosestPoint and BoundingRadius and search numerically for the contact. The
 * trigger switch is shared by all queries.
 */
#include "engine/physics/Physics.h"

#include "engine/core/ObjectRegistry.h"
#include "engine/events/ProcessReset.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct PhysicsSettings {
    bool queriesHitTriggers = true;
};

PhysicsSettings& Settings() {
    static PhysicsSettings settings;
    static const int resetId = ProcessReset::Register([] { settings = PhysicsSettings{}; });
    (void)resetId;
    return settings;
}

std::vector<Collider*> Candidates(int layerMask) {
    std::vector<Collider*> out;
    bool triggers = Settings().queriesHitTriggers;
    for (Collider* collider : FindObjectsOfType<Collider>())
        if (collider->IsQueryable() && LayerMask::Contains(layerMask, collider->layer()) &&
            (triggers || !collider->isTrigger()))
            out.push_back(collider);
    return out;
}

void SortByDistance(std::vector<RaycastHit>& hits) {
    // A stable sort keeps equal distances in the order Candidates found them.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

bool ValidDistance(float distance) {
    // Infinity passes and means no limit.
    return !std::isnan(distance) && distance >= 0.0f;
}

// How far the sphere's surface is from the collider with its centre at `t` along the cast.
float Gap(Collider& collider, const Ray& ray, float radius, float t) {
    Vector3 p = ray.GetPoint(t);
    return (p - collider.ClosestPoint(p)).Magnitude() - radius;
}

// The distance to a convex shape along a line is convex, so its least value is found by narrowing an interval,
// and the first contact by halving the stretch before it.
bool SweepSphere(Collider& collider, const Ray& ray, float radius, float maxDistance, RaycastHit& hit) {
    // Besides leaving out overlapping starts, this ensures a positive gap at 0, which the halving
    // below relies on.
    if (Gap(collider, ray, radius, 0.0f) <= 0.0f)
        return false;
    float along = Vector3::Dot(collider.WorldCenter() - ray.origin, ray.direction);
    // Past this distance the sphere has left the shape's bounding sphere, so the search stays
    // finite even for an infinite maxDistance. With the centre 10 ahead, bounding radius 1 and
    // radius 0.5, it is 11.5; a negative value means the shape lies wholly behind.
    float reach = along + collider.BoundingRadius() + radius;
    if (reach < 0.0f)
        return false;
    float hi = std::min(maxDistance, reach);
    float lo = 0.0f;
    // Each round drops the outer third next to the larger gap. The cap on rounds ends the loop
    // where floats are too coarse for the interval to shrink to 1e-6.
    for (int i = 0; i < 100 && hi - lo > 1e-6f; ++i) {
        float m1 = lo + (hi - lo) / 3.0f, m2 = hi - (hi - lo) / 3.0f;
        if (Gap(collider, ray, radius, m1) <= Gap(collider, ray, radius, m2))
            hi = m2;
        else
            lo = m1;
    }
    float deepest = (lo + hi) * 0.5f;
    // The small tolerance keeps a grazing contact whose least gap comes out just above 0.
    if (Gap(collider, ray, radius, deepest) > 1e-5f)
        return false;
    // The gap falls from positive at 0 to its least at `deepest`, so it crosses 0 once between
    // them. For a ball of radius 1 centred 10 ahead and a sphere of 0.5, this closes in on 8.5.
    float before = 0.0f, after = deepest;
    for (int i = 0; i < 60; ++i) {
        float mid = (before + after) * 0.5f;
        if (Gap(collider, ray, radius, mid) > 0.0f)
            before = mid;
        else
            after = mid;
    }
    Vector3 centre = ray.GetPoint(after);
    hit.collider = &collider;
    hit.distance = after;
    hit.point = collider.ClosestPoint(centre);
    hit.normal = (centre - hit.point).Normalized();
    return true;
}

} // namespace

bool Physics::QueriesHitTriggers() {
    return Settings().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    Settings().queriesHitTriggers = hit;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    auto hits = RaycastAll(ray, maxDistance, layerMask);
    if (hits.empty())
        return false;
    // `hit` is written only when something was found; a miss leaves the caller's value as it was.
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    if (!ValidDistance(maxDistance) || ray.direction.SqrMagnitude() == 0.0f)
        return hits;
    for (Collider* collider : Candidates(layerMask)) {
        RaycastHit hit;
        if (collider->IntersectRay(ray, maxDistance, hit.distance, hit.normal)) {
            hit.collider = collider;
            hit.point = ray.GetPoint(hit.distance);
            hits.push_back(hit);
        }
    }
    SortByDistance(hits);
    return hits;
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask) {
    auto hits = RaycastAll(ray, maxDistance, layerMask);
    // The full list is built and sorted before it is cut, which is what makes the copied hits the
    // nearest. Entries past the count are untouched.
    size_t count = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), count, results.begin());
    return static_cast<int>(count);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask) {
    auto hits = SphereCastAll(origin, radius, direction, maxDistance, layerMask);
    if (hits.empty())
        return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                               int layerMask) {
    std::vector<RaycastHit> hits;
    Ray ray(origin, direction);
    // Writing the radius test as a negation also turns away NaN, which fails every comparison.
    if (!ValidDistance(maxDistance) || !(radius >= 0.0f) || ray.direction.SqrMagnitude() == 0.0f)
        return hits;
    for (Collider* collider : Candidates(layerMask)) {
        RaycastHit hit;
        if (SweepSphere(*collider, ray, radius, maxDistance, hit))
            hits.push_back(hit);
    }
    SortByDistance(hits);
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask) {
    std::vector<Collider*> out;
    if (!(radius >= 0.0f))
        return out;
    for (Collider* collider : Candidates(layerMask))
        if ((center - collider->ClosestPoint(center)).SqrMagnitude() <= radius * radius)
            out.push_back(collider);
    return out;
}

} // namespace engine
