/*
 * Places a shadow object below its owner. Awake binds one of three placement methods according to
 * castType, and UpdateShadow runs it, doing nothing without an owner. The offset method uses a
 * fixed height, while the ray and sphere methods search downwards and hide the shadow when they
 * find no collider with a showable tag.
 */
#include "vantor/Utility/BlobShadow.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Ray.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Vantor::Utility {

namespace {

constexpr engine::Vector3 Up{0.0f, 1.0f, 0.0f};
constexpr engine::Vector3 Down{0.0f, -1.0f, 0.0f};

// The angle in degrees between two directions; 0 when either has no length.
float AngleBetween(engine::Vector3 a, engine::Vector3 b) {
    const float lengths = a.Magnitude() * b.Magnitude();
    // Guards the division below against a vector of no length.
    if (lengths < 1e-15f)
        return 0.0f;
    // Rounding can push the quotient slightly past 1, for which acos would give NaN.
    const float cosine = std::clamp(engine::Vector3::Dot(a, b) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
}

} // namespace

void BlobShadow::Awake() {
    _isNonMovingFixed = false;
    // The cast type is read only here, so changing it later has no effect until Awake runs again.
    switch (castType) {
    case CastType::Ray:
        UpdateCast = [this] { UpdateRayCastShadow(); };
        break;
    case CastType::Sphere:
        UpdateCast = [this] { UpdateSphereCastShadow(); };
        break;
    case CastType::None:
    default:
        UpdateCast = [this] { UpdateOffsetShadow(); };
        break;
    }
}

engine::Transform* BlobShadow::Owner() const {
    engine::GameObject* owner = trOwner.Get();
    return owner ? &owner->transform() : nullptr;
}

void BlobShadow::UpdateShadow() {
    if (!Owner())
        return;
    // A non-moving shadow is placed once and then left alone until Show clears the flag.
    if (isNonMoving && _isNonMovingFixed)
        return;
    if (UpdateCast)
        UpdateCast();
    // Set after the placement, because the cast methods may call Show, which clears it.
    _isNonMovingFixed = true;
}

void BlobShadow::Show() {
    _isNonMovingFixed = false;
    if (!gameObject().activeSelf())
        gameObject().SetActive(true);
}

void BlobShadow::Hide() {
    if (gameObject().activeSelf())
        gameObject().SetActive(false);
}

bool BlobShadow::IsShowableTag(std::string_view tag) const {
    return std::find(showableTags.begin(), showableTags.end(), tag) != showableTags.end();
}

void BlobShadow::UpdateOffsetShadow() {
    engine::Transform* owner = Owner();
    if (!owner)
        return;
    const engine::Vector3 p = owner->Position();
    // The height is absolute and does not follow the owner's: with an offset of 0.1 the shadow
    // stays at y 0.1.
    transform().SetPosition({p.x, castYOffset, p.z});
}

void BlobShadow::UpdateRayCastShadow() {
    engine::Transform* owner = Owner();
    if (!owner)
        return;
    const engine::Ray ray(owner->Position(), Down);
    const int count = engine::Physics::RaycastNonAlloc(ray, _hits, castDistance);
    // Only the first count entries belong to this cast; the rest of the buffer can hold older
    // hits.
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit& hit = _hits[static_cast<std::size_t>(i)];
        if (hit.collider && IsShowableTag(hit.collider->tag())) {
            // The offset lifts the shadow off the surface: a hit at y 2 with an offset of 0.1 puts
            // it at 2.1.
            transform().SetPosition(hit.point + Up * castYOffset);
            Show();
            return;
        }
    }
    Hide();
}

void BlobShadow::UpdateSphereCastShadow() {
    engine::Transform* owner = Owner();
    if (!owner)
        return;
    const engine::Vector3 origin = owner->Position();
    engine::RaycastHit hit;
    // Just one hit is examined, so a collider without a showable tag hides the shadow even if a
    // showable one lies beneath it.
    if (!engine::Physics::SphereCast(origin, castRadius, Down, hit, castDistance + castYOffset) || !hit.collider ||
        !IsShowableTag(hit.collider->tag())) {
        Hide();
        return;
    }
    if (hit.collider->isTrigger()) {
        // Over a trigger the shadow keeps to the fixed height, lying flat (its up axis along the world's z).
        transform().SetPosition({origin.x, castYOffset, origin.z});
        _tiltX = 90.0f;
        return;
    }
    transform().SetPosition({hit.point.x, hit.point.y + castYOffset, hit.point.z});
    // Level ground has an angle of 0 and gives a tilt of 90, lying flat; a slope of 30 degrees
    // gives 60.
    _tiltX = 90.0f - AngleBetween(Up, hit.normal);
    Show();
}

} // namespace Vantor::Utility
