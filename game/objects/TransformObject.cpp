#include "game/objects/TransformObject.h"

#include "engine/core/Transform.h"

#include <utility>

engine::Vector3 TransformObject::Position() const {
    return transform().Position();
}

void TransformObject::Begin(engine::Vector3 position, EndCallback cbEnd) {
    _cbEnd = std::move(cbEnd);
    _isBegun = true;
    transform().SetPosition(position);
    gameObject().SetActive(true);
}

void TransformObject::End() {
    if (!_isBegun)
        return;
    _isBegun = false;
    gameObject().SetActive(false);
    // The callback may push this object back to its pool and begin it again, so it is taken out first.
    EndCallback cbEnd = std::move(_cbEnd);
    _cbEnd = nullptr;
    if (cbEnd)
        cbEnd(InstanceID());
}
