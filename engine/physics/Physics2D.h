#pragma once

#include "engine/core/Vector2.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit2D.h"

#include <limits>
#include <vector>

namespace engine {

class Collider2D;

// Queries over the 2D colliders of the loaded scenes. A collider is seen only while it is enabled and its object is
// active in the hierarchy, and only when its object's layer is in the mask. Triggers are seen unless
// SetQueriesHitTriggers(false).
//
// Orders: overlap queries list colliders by increasing world z of their objects (the nearest to a camera looking
// along +z first), equal z in the order the colliders were created; ray queries list hits by increasing distance,
// equal distances in creation order. A ray that starts inside a collider hits it at distance 0. A ray of zero
// direction hits every collider over its origin, at distance 0 (the point query of the touch input).
class Physics2D {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    static Collider2D* OverlapPoint(Vector2 point, int layerMask = LayerMask::Everything);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = LayerMask::Everything);
    static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = LayerMask::Everything);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius,
                                                     int layerMask = LayerMask::Everything);

    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                                int layerMask = LayerMask::Everything);
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Infinity,
                                                int layerMask = LayerMask::Everything);

    // A 3D ray (such as a camera's screen ray) against the 2D colliders, each lying in the plane z of its object.
    static RaycastHit2D GetRayIntersection(const Ray& ray, float distance = Infinity,
                                           int layerMask = LayerMask::Everything);
    static std::vector<RaycastHit2D> GetRayIntersectionAll(const Ray& ray, float distance = Infinity,
                                                           int layerMask = LayerMask::Everything);
};

} // namespace engine
