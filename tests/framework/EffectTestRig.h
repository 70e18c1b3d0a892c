#pragma once

#include "engine/EngineTestFixture.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"
#include "engine/time/Runtime.h"
#include "vantor/Effect/EffectObject.h"
#include "vantor/Effect/EffectSetController.h"
#include "vantor/Effect/EffectTemplates.h"
#include "vantor/Effect/FXController.h"
#include "vantor/Effect/SFXController.h"
#include "vantor/ObjectPool/ObjectPool.h"

#include <memory>
#include <string>
#include <vector>

// A scene with the object pool and one owner object carrying the three effect components and an audio source, as a
// world object's builder assembles them. Effects are made by the shipped "Effect" builder.
class EffectTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        EffectTemplates::RegisterBuilder();
        backend = std::make_shared<engine::NullAudioBackend>();
        engine::AudioSystem::SetBackend(backend);
        poolRoot = engine::GameObject::Create("PoolRoot");
        pool = poolRoot->AddComponent<Vantor::ObjectPool::ObjectPool>();
    }

    // One non-looping system that lives `lifetime` seconds after a burst over `duration`.
    static std::shared_ptr<const engine::ObjectTemplate> Burst(float duration, float lifetime, float interval,
                                                               bool withChild = false) {
        engine::JsonValue systems = engine::JsonValue::array();
        systems.push_back({{"name", "Root"},
                           {"duration", duration},
                           {"loop", false},
                           {"startLifetime", lifetime},
                           {"emissionCount", 3}});
        if (withChild)
            // The child outlives the root's own particles, so the effect is alive until the child is done.
            systems.push_back({{"name", "Trail"},
                               {"duration", duration},
                               {"loop", false},
                               {"startLifetime", lifetime * 3},
                               {"emissionCount", 2}});
        return std::make_shared<const engine::ObjectTemplate>(engine::ObjectTemplate{
            "ObjectTemplate", "Effect", {{"endCheckInterval", interval}, {"particleSystems", systems}}});
    }

    static FXController::EffectData Placed(std::string name, std::string templateName,
                                           std::shared_ptr<const engine::ObjectTemplate> objectTemplate) {
        return FXController::EffectData{std::move(name), std::move(templateName), std::move(objectTemplate)};
    }

    // Builds the owner; `configure` sets the authored fields before anything wakes.
    template <class F> void MakeOwner(F configure) {
        engine::SpawnBatch batch;
        owner = engine::GameObject::Create("Owner");
        source = owner->AddComponent<engine::AudioSource>();
        fx = owner->AddComponent<FXController>();
        sfx = owner->AddComponent<SFXController>();
        sets = owner->AddComponent<EffectSetController>();
        configure();
    }

    Vantor::ObjectPool::PooledObject* PoolOf(const std::string& name) const { return pool->GetPool(name); }

    std::vector<std::string> ClipsStarted() const {
        std::vector<std::string> keys;
        for (const auto& voice : backend->Started())
            keys.push_back(voice.clip ? voice.clip->key() : "");
        return keys;
    }

    std::shared_ptr<engine::NullAudioBackend> backend;
    engine::GameObject* poolRoot = nullptr;
    Vantor::ObjectPool::ObjectPool* pool = nullptr;
    engine::GameObject* owner = nullptr;
    engine::AudioSource* source = nullptr;
    FXController* fx = nullptr;
    SFXController* sfx = nullptr;
    EffectSetController* sets = nullptr;
};
