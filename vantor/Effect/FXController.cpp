#include "vantor/Effect/FXController.h"

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/Effect/EffectObject.h"
#include "vantor/ObjectPool/ObjectPool.h"

#include <algorithm>

using Vantor::ObjectPool::ObjectPool;

void FXController::Awake() {
    if (!_transform)
        _transform = &transform();
}

void FXController::OnDestroy() {
    // Instances placed in the world lie under their pools and would otherwise play on unowned.
    AllStop();
}

void FXController::Load() {
    if (_isLoaded) {
        AllStop();
        return;
    }
    ObjectPool* pool = ObjectPool::Instance();
    if (!pool) {
        // Without a pool nothing can be made; the controller stays unloaded so a later Load can still make them.
        engine::Log::Error(engine::Format("{0}::{1}: no object pool", TypeName, "Load"));
        return;
    }
    for (const EffectData& data : list)
        pool->LoadPoolItem(data.templateName, data.objectTemplate, 1, false);
    for (const AttachedEffectData& data : attachedList)
        pool->LoadPoolItem(data.templateName, data.objectTemplate, 1, false);
    _isLoaded = true;
}

void FXController::Play(const std::string& name, engine::Vector3 position) {
    Stop(name);

    auto placed = std::find_if(list.begin(), list.end(), [&](const EffectData& d) { return d.name == name; });
    auto attached = placed != list.end() ? attachedList.end()
                                         : std::find_if(attachedList.begin(), attachedList.end(),
                                                        [&](const AttachedEffectData& d) { return d.name == name; });
    if (placed == list.end() && attached == attachedList.end()) {
        engine::Log::Error(engine::Format("{0}::{1}: Can't find effect. name({2})", TypeName, "Play", name));
        return;
    }
    ObjectPool* pool = ObjectPool::Instance();
    if (!pool) {
        engine::Log::Error(engine::Format("{0}::{1}: no object pool. name({2})", TypeName, "Play", name));
        return;
    }

    engine::GameObject* instance = nullptr;
    if (placed != list.end()) {
        instance = pool->Pop(placed->templateName);
        if (!instance)
            return;
        instance->transform().SetPosition(position);
    } else {
        instance = pool->Pop(attached->templateName);
        if (!instance)
            return;
        engine::GameObject* parent = attached->trParent.Get();
        if (!parent || !parent->IsAlive())
            parent = &_transform->gameObject();
        const engine::Vector3 local = instance->transform().LocalPosition();
        instance->SetParent(parent, false);
        instance->transform().SetLocalPosition(local);
    }

    auto* effect = instance->GetComponent<EffectObject>();
    if (!effect) {
        // A template without the component could never report its end: it goes straight back.
        engine::Log::Error(
            engine::Format("{0}::{1}: no EffectObject on the effect. name({2})", TypeName, "Play", name));
        pool->Push(instance->Name(), instance, true);
        return;
    }
    _effects[name] = engine::Handle<EffectObject>(effect);
    // The instance may outlive this controller (a placed effect lies under its pool), so the callback holds it weakly.
    engine::Handle<FXController> self(this);
    effect->Play([self, name] {
        if (FXController* controller = self.Get())
            controller->Stop(name);
    });
}

void FXController::Stop(const std::string& name) {
    auto it = _effects.find(name);
    if (it == _effects.end())
        return;
    EffectObject* effect = it->second.Get();
    _effects.erase(it);
    if (effect)
        ReturnToPool(effect);
}

void FXController::AllStop() {
    // Taken out first: returning an instance must not disturb the walk.
    std::map<std::string, engine::Handle<EffectObject>> effects;
    effects.swap(_effects);
    for (auto& [name, handle] : effects)
        if (EffectObject* effect = handle.Get())
            ReturnToPool(effect);
}

EffectObject* FXController::PlayingEffect(const std::string& name) const {
    auto it = _effects.find(name);
    return it == _effects.end() ? nullptr : it->second.Get();
}

void FXController::ReturnToPool(EffectObject* effect) {
    effect->Stop();
    engine::GameObject& object = effect->gameObject();
    if (ObjectPool* pool = ObjectPool::Instance())
        pool->Push(object.Name(), &object, true);
}
