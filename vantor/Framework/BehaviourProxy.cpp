/*
 * Forwards each call to Parent, read afresh every time, so setting it to null silences the proxy
 * from the next call on.
 */
#include "vantor/Framework/BehaviourProxy.h"

namespace Vantor::Framework {

void BehaviourProxy::Awake() {
    if (Parent)
        Parent->Awake();
}

void BehaviourProxy::Start() {
    if (Parent)
        Parent->Start();
}

void BehaviourProxy::Update() {
    if (Parent)
        Parent->Update();
}

void BehaviourProxy::FixedUpdate() {
    if (Parent)
        Parent->FixedUpdate();
}

} // namespace Vantor::Framework
