#include "vantor/UI/UIFloatingText.h"

#include "vantor/ObjectPool/ObjectPool.h"

namespace Vantor::UI {

void UIFloatingText::Awake() {
    _billboard = GetComponent<CameraFacingBillboard>();
    if (engine::TextMesh* mesh = floatingText.Get()) {
        _originColor = mesh->color();
        _originTextSize = mesh->characterSize();
    }
}

void UIFloatingText::Show(engine::Vector3 position, const std::string& text, std::optional<TextOption> option,
                          engine::Transform* trCamera, std::function<void()> cbFinish) {
    transform().SetPosition(position);
    _cbFinish = std::move(cbFinish);
    gameObject().SetActive(true);
    if (engine::TextMesh* mesh = floatingText.Get()) {
        if (option) {
            mesh->SetColor(option->color);
            mesh->SetCharacterSize(option->scale * _originTextSize);
        } else {
            mesh->SetColor(_originColor);
            mesh->SetCharacterSize(_originTextSize);
        }
        mesh->SetText(text);
    }
    if (trCamera)
        if (CameraFacingBillboard* billboard = _billboard.Get())
            billboard->SetCamera(trCamera);
    StopRoutine(_timer);
    _timer = CallAfter(floatingTime, [this] {
        _timer.Reset();
        Hide(autoPushToPoolWhenFinish);
    });
}

void UIFloatingText::Hide(bool pushToPool) {
    StopRoutine(_timer);
    gameObject().SetActive(false);
    if (auto callback = std::move(_cbFinish)) {
        _cbFinish = nullptr;
        callback();
    }
    if (pushToPool)
        if (auto* pool = ObjectPool::ObjectPool::Instance())
            pool->Push(gameObject().Name(), &gameObject(), true);
}

} // namespace Vantor::UI
