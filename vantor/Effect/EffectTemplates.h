#pragma once

#include <string_view>

// The builder of the effect templates (the catalogue's "FxSpawn", "FxTouch", "FxFocus", "Disappear"): an object with
// its particle systems and an EffectObject. Its parameters:
//     {"endCheckInterval": 0.5,
//      "particleSystems": [{"name": "Burst", "duration": 0.5, "loop": false, "startLifetime": 0.4,
//                           "emissionCount": 8}, ...]}
// The first system sits on the effect's own object, each further one on a child named after it. A missing value
// keeps the component's default; a value of the wrong type is logged and kept at its default too.
namespace EffectTemplates {

inline constexpr std::string_view BuilderName = "Effect";

// Registers the builder with engine::ObjectTemplates. Call once at start-up (again is harmless).
void RegisterBuilder();

} // namespace EffectTemplates
