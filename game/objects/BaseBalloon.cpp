/*
 * Shows a balloon by activating its object and scaling it up from nothing, with the idle animator
 * switched off until the bounce ends. Clicks travel from the button's event through a subscription
 * to the virtual OnClick, and from there to the callback given to Initialize.
 */
#include "game/objects/BaseBalloon.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/VisitMode.h"
#include "game/tables/TableContainer.h"

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <utility>

void BaseBalloon::Awake() {
    _transform = &transform();
    BindButton();
}

void BaseBalloon::BindButton() {
    // Awake and Initialize both come here, so the same button must not be subscribed twice. When
    // the button has changed, the old subscription is dropped before the new one is made.
    if (btn == _boundButton)
        return;
    _clickSubscription.Reset();
    _boundButton = btn;
    if (btn != nullptr)
        _clickSubscription = engine::Subscription(btn->onClick, [this] { OnClick(); });
}

void BaseBalloon::OnClick() {
    if (_cbClick)
        _cbClick();
}

void BaseBalloon::Initialize(ClickCallback cbClick) {
    BindButton();
    _cbClick = std::move(cbClick);
}

engine::Image* BaseBalloon::ButtonImage() const {
    if (btn == nullptr)
        return nullptr;
    // The target graphic may be absent or of another type than an image; the cast then gives null
    // and the button's own object is searched.
    if (auto* image = dynamic_cast<engine::Image*>(btn->targetGraphic()))
        return image;
    return btn->GetComponent<engine::Image>();
}

void BaseBalloon::SetButtonSprite(const std::string& sprite) {
    if (engine::Image* image = ButtonImage())
        image->SetSprite(sprite);
}

void BaseBalloon::Show() {
    // Hiding instead of just returning also takes down a balloon that was already up when visit
    // mode began.
    if (VisitMode::IsOn()) {
        Hide();
        return;
    }
    // Already up: the bounce is not started again.
    if (isActiveAndEnabled())
        return;
    gameObject().SetActive(true);
    // Hide leaves its tween alone, so one from an earlier showing may remain and must be stopped
    // before a new bounce starts.
    KillTween();
    // The animator stays off during the bounce so that it cannot interfere with the scale;
    // completion turns it back on.
    EnableAnimator(false);
    StartShowTween([this] { EnableAnimator(true); });
}

void BaseBalloon::Hide() {
    gameObject().SetActive(false);
}

void BaseBalloon::StartShowTween(std::function<void()> onComplete) {
    // Awake may not have run yet for an object that was never active.
    if (_transform == nullptr)
        _transform = &transform();
    _tweener = engine::TransformTweens::Scale(*_transform, 1.0f, TWEEN_TIME)
                   .From(engine::Vector3{0.0f, 0.0f, 0.0f})
                   .SetEase(engine::Ease::OutBounce)
                   .OnComplete(std::move(onComplete));
}

void BaseBalloon::KillTween() {
    _tweener.Kill();
    _tweener = engine::Tween();
}

void BaseBalloon::EnableAnimator(bool enable) {
    if (animator != nullptr)
        animator->SetEnabled(enable);
}

std::string BaseBalloon::EmotionSprite(EmotionalBalloon::Code code) {
    // Without a data manager or its tables the result is an empty name, not a failure.
    AppDataManager* data = AppDataManager::Instance();
    TableContainer* tables = data != nullptr ? data->Tables() : nullptr;
    return tables != nullptr ? tables->EmotionalBalloon().GetSprite(code) : std::string();
}

void BaseBalloon::AddWorldCanvas(engine::GameObject& object, engine::Vector2 worldSize) {
    auto* canvas = object.AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
    canvas->SetSortingLayerName("Balloon");
    engine::RectTransform::Ensure(object).SetSizeDelta(worldSize);
}
