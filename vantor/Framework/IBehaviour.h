#pragma once

namespace Vantor::Framework {

// Something that is not itself a scene component but wants the engine's life-cycle calls; a BehaviourProxy on a
// scene object forwards them.
class IBehaviour {
public:
    virtual void Awake() = 0;
    virtual void Start() = 0;
    virtual void Update() = 0;
    virtual void FixedUpdate() = 0;

protected:
    IBehaviour() = default;
    IBehaviour(const IBehaviour&) = default;
    IBehaviour& operator=(const IBehaviour&) = default;
    ~IBehaviour() = default;
};

} // namespace Vantor::Framework
