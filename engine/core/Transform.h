#pragma once

#include "engine/core/SceneChanges.h"
#include "engine/core/Vector3.h"

#include <bit>
#include <cstdint>

namespace engine {

class GameObject;

// Position, rotation about z (degrees) and scale of a game object, relative to its parent. World values are derived
// through the parent chain; rotation is about z only, as everything in the game is flat.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}

    GameObject& gameObject() const { return _owner; }
    Transform* Parent() const;

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position) { Store(_localPosition, position); }
    float LocalRotationZ() const { return _localRotationZ; }
    void SetLocalRotationZ(float degrees) { Store(_localRotationZ, degrees); }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale) { Store(_localScale, scale); }

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    float RotationZ() const;
    void SetRotationZ(float degrees);
    Vector3 LossyScale() const;

    // Maps a point between this transform's local space and world space.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    void Translate(Vector3 delta) { SetPosition(Position() + delta); }

private:
    // Writes a value and counts a change only when its bits differ, so rewriting the same place (as every layout
    // pass and widget query does) leaves the caches keyed on geometry valid.
    static void Store(float& field, float value) {
        if (std::bit_cast<std::uint32_t>(field) != std::bit_cast<std::uint32_t>(value)) {
            field = value;
            SceneChanges::GeometryChanged();
        }
    }
    static void Store(Vector3& field, Vector3 value) {
        Store(field.x, value.x);
        Store(field.y, value.y);
        Store(field.z, value.z);
    }

    GameObject& _owner;
    Vector3 _localPosition{};
    float _localRotationZ = 0.0f;
    Vector3 _localScale{1.0f, 1.0f, 1.0f};
};

} // namespace engine
