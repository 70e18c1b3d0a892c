/*
 * Builds an effect object from a JSON description and registers that builder with the engine.
 * Build creates the root, gives each usable particle entry a system of its own, which Configure
 * fills through the typed readers, and adds the EffectObject last. The readers write to their
 * target only when the field is present and of the right type, so the targets must already hold
 * their defaults.
 */
#include "vantor/Effect/EffectTemplates.h"

#include "engine/assets/ObjectTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "vantor/Effect/EffectObject.h"

#include <string>

namespace EffectTemplates {
namespace {

void ReadNumber(const engine::JsonValue& params, const char* field, float& out) {
    auto it = params.find(field);
    if (it == params.end())
        return;
    if (it->is_number())
        out = it->get<float>();
    else
        engine::Log::Warning(engine::Format("EffectTemplates::Build: {0} is no number", field));
}

void ReadInt(const engine::JsonValue& params, const char* field, int& out) {
    auto it = params.find(field);
    if (it == params.end())
        return;
    // A number with a fraction is refused, not rounded: an emissionCount of 8.5 is logged and the
    // default stays.
    if (it->is_number_integer())
        out = it->get<int>();
    else
        engine::Log::Warning(engine::Format("EffectTemplates::Build: {0} is no whole number", field));
}

void ReadBool(const engine::JsonValue& params, const char* field, bool& out) {
    auto it = params.find(field);
    if (it == params.end())
        return;
    if (it->is_boolean())
        out = it->get<bool>();
    else
        engine::Log::Warning(engine::Format("EffectTemplates::Build: {0} is no flag", field));
}

void Configure(engine::ParticleSystem& system, const engine::JsonValue& params) {
    ReadNumber(params, "duration", system.duration);
    ReadBool(params, "loop", system.loop);
    ReadNumber(params, "startLifetime", system.startLifetime);
    ReadInt(params, "emissionCount", system.emissionCount);
    ReadBool(params, "playOnAwake", system.playOnAwake);
    ReadBool(params, "useUnscaledTime", system.useUnscaledTime);
}

engine::GameObject* Build(const engine::JsonValue& params, engine::GameObject* parent) {
    // Every field is set before any component wakes, so the EffectObject finds its particle system at Awake.
    engine::SpawnBatch batch;
    engine::GameObject* root = engine::GameObject::Create("Effect", parent);
    // Parameters that are no object are read as this empty one, which gives an effect with no
    // particle systems and the default interval. It is a named local because settings may refer to
    // it until the end of Build.
    const engine::JsonValue empty = engine::JsonValue::object();
    const engine::JsonValue& settings = params.is_object() ? params : empty;

    auto systems = settings.find("particleSystems");
    if (systems != settings.end() && systems->is_array()) {
        // Cleared only once an entry has been used, so a skipped entry does not take up the root.
        // For [5, A, B] with A and B objects, 5 is logged, A goes on the root and B on a child.
        bool first = true;
        for (const engine::JsonValue& entry : *systems) {
            if (!entry.is_object()) {
                engine::Log::Warning("EffectTemplates::Build: a particle system that is no object is skipped");
                continue;
            }
            engine::GameObject* holder = root;
            // The name matters only for children; the first used entry's name is not read, as the
            // root already has one.
            if (!first) {
                auto name = entry.find("name");
                holder = engine::GameObject::Create(
                    name != entry.end() && name->is_string() ? name->get<std::string>() : "Particles", root);
            }
            Configure(*holder->AddComponent<engine::ParticleSystem>(), entry);
            first = false;
        }
    }
    // Added even when there is no particle system, because FXController sends an instance without
    // this component straight back to its pool.
    auto* effect = root->AddComponent<EffectObject>();
    ReadNumber(settings, "endCheckInterval", effect->endCheckInterval);
    return root;
}

} // namespace

void RegisterBuilder() {
    engine::ObjectTemplates::RegisterBuilder(std::string(BuilderName), Build);
}

} // namespace EffectTemplates
