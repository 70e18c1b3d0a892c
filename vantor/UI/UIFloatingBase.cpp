/*
 * Runs one timed showing: BeginShow places and activates the object, StartFloating starts the
 * timer, and Hide, called by the timer or from outside, ends it, runs the callback and may push
 * the object to the pool.
 */
#include "vantor/UI/UIFloatingBase.h"

#include "vantor/ObjectPool/ObjectPool.h"

#include "engine/core/GameObject.h"

#include <utility>

namespace Vantor::UI {

void UIFloatingBase::Awake() {
    _billboard = GetComponent<CameraFacingBillboard>();
}

void UIFloatingBase::BeginShow(engine::Vector3 position, std::function<void()> cbFinish) {
    transform().SetPosition(position);
    _cbFinish = std::move(cbFinish);
    gameObject().SetActive(true);
}

void UIFloatingBase::StartFloating(engine::Transform* trCamera) {
    if (trCamera)
        if (CameraFacingBillboard* billboard = _billboard.Get())
            billboard->SetCamera(trCamera);
    StopRoutine(_timer);
    _timer = CallAfter(floatingTime, [this] {
        // Cleared first, so Hide does not stop the very timer it is running in.
        _timer.Reset();
        Hide(autoPushToPoolWhenFinish);
    });
}

void UIFloatingBase::Hide(bool pushToPool) {
    StopRoutine(_timer);
    gameObject().SetActive(false);
    // Taken before the call: the callback may show this object again.
    if (auto callback = std::move(_cbFinish)) {
        // A moved-from std::function has an unspecified state, so it is emptied explicitly.
        _cbFinish = nullptr;
        callback();
    }
    if (pushToPool)
        if (auto* pool = ObjectPool::ObjectPool::Instance())
            pool->Push(gameObject().Name(), &gameObject(), true);
}

} // namespace Vantor::UI
