/*
 * Registers the factory for the tank's fish, which reads two ranges of its own from the same
 * params that Build reads for the common parts.
 */
#include "game/objects/aquarium/AquariumTemplates.h"

#include "game/objects/WorldObjectBuilders.h"
#include "game/objects/aquarium/FishInTank.h"

#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/json/JsonRecord.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/Utility/Boundary.h"

#include <string>

namespace {

struct FishInTankParams {
    // These ranges apply when the template leaves the key out.
    Vantor::Utility::Boundary IdleTime{1.0f, 3.0f};
    Vantor::Utility::Boundary movingSpeed{0.3f, 0.8f};

    ENGINE_RECORD(FishInTankParams, IdleTime, movingSpeed)
};

engine::Component* AddFishInTank(engine::GameObject& object, const engine::JsonValue& params) {
    const engine::JsonValue& source = params.is_object() ? params : engine::JsonValue::object();
    engine::JsonResult<FishInTankParams> read = engine::Json::FromJsonValue<FishInTankParams>(source);
    // A bad value is only logged; the fish is still made.
    for (const std::string& error : read.errors)
        engine::Log::Error(engine::Format("{0}::{1}: {2}: {3}", "AquariumTemplates", "Build", "FishInTank", error));
    auto* fish = object.AddComponent<FishInTank>();
    // Set while Build's spawn batch is still open, so the ranges are in place before the fish
    // wakes.
    fish->IdleTime = read.value.IdleTime;
    fish->movingSpeed = read.value.movingSpeed;
    return fish;
}

} // namespace

void AquariumTemplates::RegisterClasses() {
    WorldObjectBuilders::RegisterClass("FishInTank", &AddFishInTank);
}
