#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector3.h"
#include "engine/physics/RaycastHit.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantor::Utility {

// A flat shadow under its owner: at a fixed height, or where a ray or a sphere cast straight down meets the ground,
// shown only over surfaces with one of the chosen tags. The owner (or whoever moves it) calls UpdateShadow; a shadow
// of a non-moving owner is placed once until it is shown again.
//
// Transforms here turn about z only, so the shadow's tilt (its rotation about x, 90 degrees lying flat) is kept on
// the component for the window to read rather than on the transform.
class BlobShadow : public engine::Component {
public:
    static constexpr std::string_view TypeName = "Vantor.Utility.BlobShadow";
    static constexpr int HitBufferSize = 10;

    enum class CastType : std::int32_t { None = 0, Ray = 1, Sphere = 2 };
    using UpdateCastDelegate = std::function<void()>;

    engine::Handle<engine::GameObject> trOwner;
    bool isNonMoving = false;
    CastType castType = CastType::None;
    float castYOffset = 0.01f;
    float castDistance = 5.0f;
    float castRadius = 0.05f;
    std::vector<std::string> showableTags;

    // Chooses the placement for castType; set the fields before the object awakes.
    void Awake() override;

    void UpdateShadow();
    void Show();
    void Hide();
    bool IsShowableTag(std::string_view tag) const;

    void UpdateOffsetShadow();
    void UpdateRayCastShadow();
    void UpdateSphereCastShadow();

    bool IsNonMovingFixed() const { return _isNonMovingFixed; }
    // The shadow's tilt about x in degrees (90: lying flat on level ground).
    float TiltX() const { return _tiltX; }

private:
    engine::Transform* Owner() const;

    bool _isNonMovingFixed = false;
    UpdateCastDelegate UpdateCast;
    std::array<engine::RaycastHit, HitBufferSize> _hits{};
    float _tiltX = 0.0f;
};

} // namespace Vantor::Utility
