#include "vantor/UI/UIFloatingIcon.h"

#include "vantor/ObjectPool/ObjectPool.h"

namespace Vantor::UI {

void UIFloatingIcon::Awake() {
    _billboard = GetComponent<CameraFacingBillboard>();
}

void UIFloatingIcon::Show(engine::Vector3 position, const std::string& icon, engine::Transform* trCamera,
                          std::function<void()> cbFinish) {
    transform().SetPosition(position);
    _cbFinish = std::move(cbFinish);
    gameObject().SetActive(true);
    if (engine::Image* image = imgIcon.Get())
        image->SetSprite(icon);
    if (trCamera)
        if (CameraFacingBillboard* billboard = _billboard.Get())
            billboard->SetCamera(trCamera);
    StopRoutine(_timer);
    _timer = CallAfter(floatingTime, [this] {
        _timer.Reset();
        Hide(autoPushToPoolWhenFinish);
    });
}

void UIFloatingIcon::Hide(bool pushToPool) {
    StopRoutine(_timer);
    gameObject().SetActive(false);
    // Taken before the call: the callback may show this icon again.
    if (auto callback = std::move(_cbFinish)) {
        _cbFinish = nullptr;
        callback();
    }
    if (pushToPool)
        if (auto* pool = ObjectPool::ObjectPool::Instance())
            pool->Push(gameObject().Name(), &gameObject(), true);
}

} // namespace Vantor::UI
