/*
 * Shows a short text that rises and fades, then hides it and hands it back to whoever lent it.
 * SpawnCollectText takes an object from the spawner and passes the spawner's finish callback to
 * Show; Show sets the look and starts the rise and the wait, and Hide ends the showing and calls
 * that callback. _showSerial, raised by both Show and Hide, lets a pending wait tell whether its
 * showing is still the current one.
 */
#include "game/objects/drop/FloatingTextObject.h"

#include "game/data/settings/PreloadContainer.h"
#include "game/scenes/LoadedObjectManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "vantor/ObjectPool/ObjectPool.h"

#include <cmath>
#include <utility>

namespace {

// Text returns a reference, so the empty answer needs an object that outlives the call.
const std::string kNoText;

} // namespace

FloatingTextObject* FloatingTextObject::SpawnCollectText(engine::Vector3 position, const std::string& text) {
    LoadedObjectManager* spawner = LoadedObjectManager::Instance();
    if (spawner == nullptr)
        return nullptr;
    // Filled inside the callback through a reference, so this relies on ShowPreloaded running it
    // before it returns; it stays null when the callback is not run.
    FloatingTextObject* shown = nullptr;
    // The finish callback takes it out of the spawner's registry and pushes it back into its pool.
    spawner->ShowPreloaded(PreloadContainer::Code::FloatingCollectText, "SpawnFloatingCollectText",
                           [&shown, position, &text](TransformObject& object, EndCallback cbFinish) {
                               shown = dynamic_cast<FloatingTextObject*>(&object);
                               if (shown != nullptr)
                                   shown->Show(position, text, std::nullopt, std::move(cbFinish));
                               else if (cbFinish)
                                   cbFinish(object.InstanceID());
                           });
    return shown;
}

void FloatingTextObject::Awake() {
    TransformObject::Awake();
    Label();
}

engine::TextMesh* FloatingTextObject::Label() {
    if (uiText.Get() == nullptr)
        uiText = engine::Handle<engine::TextMesh>(gameObject().GetComponentInChildren<engine::TextMesh>(true));
    engine::TextMesh* label = uiText.Get();
    // The look is recorded on first use only, before Show changes it; recording it later could
    // take a faded or scaled look for the original.
    if (label != nullptr && !_captured) {
        _captured = true;
        _originColor = label->color();
        _originTextSize = label->fontSize();
    }
    return label;
}

const std::string& FloatingTextObject::Text() const {
    const engine::TextMesh* label = uiText.Get();
    return label != nullptr ? label->text() : kNoText;
}

void FloatingTextObject::Show(engine::Vector3 position, const std::string& text, std::optional<TextOption> option,
                              EndCallback cbFinish) {
    engine::TweenManager::Kill(&gameObject());
    transform().SetPosition(position);
    _cbFinish = std::move(cbFinish);
    gameObject().SetActive(true);
    engine::TextMesh* label = Label();
    if (label != nullptr) {
        // Both branches set colour and size, since a reused label still has its last ones. A scale
        // of 1.5 on an original size of 40 gives 60, and as it starts from the original each time,
        // scales do not pile up.
        if (option) {
            label->SetColor(option->color);
            label->SetFontSize(static_cast<int>(std::lround(option->scale * static_cast<float>(_originTextSize))));
        } else {
            label->SetColor(_originColor);
            label->SetFontSize(_originTextSize);
        }
        label->SetText(text);
    }
    // A text shown again before its end must not be hidden by the wait of its earlier showing.
    const int serial = ++_showSerial;
    engine::Handle<FloatingTextObject> self(this);
    auto hide = [self, serial] {
        FloatingTextObject* floating = self.Get();
        if (floating != nullptr && floating->_showSerial == serial)
            floating->Hide(floating->autoPushToPoolWhenFinish);
    };
    if (riseHeight != 0.0f)
        engine::TransformTweens::Move(transform(), {position.x, position.y + riseHeight, position.z}, floatingTime)
            .SetEase(engine::Ease::OutQuad);
    if (!fadeOut || label == nullptr) {
        CallAfter(floatingTime, hide);
        return;
    }
    engine::Handle<engine::TextMesh> textHandle(label);
    // Alpha runs from 1 to 0 with an exponential ease: halfway through the time it is still about
    // 0.97, so the text stays readable until near the end.
    engine::Tween::Fade([textHandle] { return textHandle.Get() != nullptr ? textHandle.Get()->color().a : 0.0f; },
                        [textHandle](float alpha) {
                            if (engine::TextMesh* t = textHandle.Get()) {
                                engine::Color color = t->color();
                                color.a = alpha;
                                t->SetColor(color);
                            }
                        },
                        0.0f, floatingTime)
        .From(1.0f)
        .SetEase(engine::Ease::InExpo)
        .SetTarget(&gameObject())
        .OnComplete(hide);
}

void FloatingTextObject::Hide(bool pushToPool) {
    ++_showSerial;
    gameObject().SetActive(false);
    // Moved out and cleared before the call, so a callback that shows this text again can set a
    // new one without losing it, and a second Hide does not report the same end twice.
    EndCallback cbFinish = std::move(_cbFinish);
    _cbFinish = nullptr;
    if (cbFinish) {
        // Whoever gave the callback takes the text back; pushing it here as well would put it in its pool twice.
        cbFinish(InstanceID());
        return;
    }
    if (pushToPool)
        if (auto* pool = Vantor::ObjectPool::ObjectPool::Instance())
            pool->Push(gameObject().Name(), &gameObject(), true);
}
