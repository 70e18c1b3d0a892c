#pragma once

#include "vantor/Framework/IBehaviour.h"

namespace Vantor::Framework {

// Base of a settings asset that wants the engine's life-cycle calls although it is no scene component: a
// BehaviourProxy forwards them. Every hook is empty; a derived asset overrides the ones it needs. Whoever creates
// the asset calls Created once it is fully built, which runs the asset's own creation hook.
class BehaviourAsset : public IBehaviour {
public:
    virtual ~BehaviourAsset() = default;
    BehaviourAsset(const BehaviourAsset&) = delete;
    BehaviourAsset& operator=(const BehaviourAsset&) = delete;

    void Awake() override {}
    void Start() override {}
    void Update() override {}
    void FixedUpdate() override {}

    // A constructor cannot reach the derived class's hook, so creation is finished here.
    void Created() { OnCreated(); }

protected:
    BehaviourAsset() = default;
    virtual void OnCreated() {}
};

} // namespace Vantor::Framework
