#pragma once

#include "engine/core/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

#include <limits>
#include <span>
#include <vector>

namespace engine {

class Collider;

// Ray, sphere-cast and overlap queries over the 3D colliders of the loaded scenes, with the same rules as Physics2D:
// only enabled colliders on active objects whose layer is in the mask, triggers included unless switched off. Casts
// that start inside (or, for a sphere, overlapping) a collider do not report it. Every list is ordered by increasing
// distance, equal distances in creation order; overlaps come in creation order.
class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // The nearest hit; false when none.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = LayerMask::Everything);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              int layerMask = LayerMask::Everything);
    // Fills `results` with the nearest hits, as many as fit, and returns how many it wrote.
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = Infinity,
                               int layerMask = LayerMask::Everything);

    // Sweeps a sphere of `radius` from `origin` along `direction`. The hit point lies on the collider's surface and
    // the normal points from it to the sphere's centre at the moment of contact.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = Infinity, int layerMask = LayerMask::Everything);
    static std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                                 float maxDistance = Infinity, int layerMask = LayerMask::Everything);

    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = LayerMask::Everything);
};

} // namespace engine
