#pragma once

#include "vantor/Framework/IBehaviour.h"

#include "engine/core/Component.h"

namespace Vantor::Framework {

// Hands the creation, start, frame and physics-step calls of its scene object on to Parent.
class BehaviourProxy : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // Not owned; whoever sets it keeps it alive for as long as the proxy may call it, or clears it first.
    IBehaviour* Parent = nullptr;
};

} // namespace Vantor::Framework
