/*
 * Registers the factory that builds an animal together with its balloon, so the balloon is in
 * place before Initialize gives it its click.
 */
#include "game/objects/animal/AnimalTemplates.h"

#include "game/objects/BaseBalloon.h"
#include "game/objects/WorldObjectBuilders.h"
#include "game/objects/animal/AnimalObject.h"
#include "game/objects/farm/FarmFacilityBuilders.h"

#include "engine/core/GameObject.h"
#include "engine/json/JsonValue.h"

void AnimalTemplates::RegisterClasses() {
    WorldObjectBuilders::RegisterClass(
        std::string(AnimalObject::ClassName),
        [](engine::GameObject& object, const engine::JsonValue& params) -> engine::Component* {
            auto* animal = object.AddComponent<AnimalObject>();
            animal->balloon = FarmFacilityBuilders::AddBalloon(object, 1.2f);
            // Only a whole number replaces the default of 10; 5.5 or "5" is passed over without a
            // log entry.
            if (params.is_object() && params.contains("saveTimeInterval") &&
                params["saveTimeInterval"].is_number_integer())
                animal->saveTimeInterval = params["saveTimeInterval"].get<int>();
            return animal;
        });
}
