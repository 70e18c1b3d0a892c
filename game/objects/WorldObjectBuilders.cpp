#include "game/objects/WorldObjectBuilders.h"

#include "game/objects/SpriteComponentSet.h"
#include "game/objects/SpriteObject.h"
#include "game/objects/TransformObject.h"
#include "game/objects/facility/FacilityObjectBuilders.h"

#include "engine/assets/ObjectTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"

#include <string>

void WorldObjectBuilders::Register() {
    for (const std::string_view name : Names) {
        engine::ObjectTemplates::RegisterBuilder(
            std::string(name),
            [name](const engine::JsonValue& params, engine::GameObject* parent) -> engine::GameObject* {
                if (name == "FSProduct")
                    return FacilityObjectBuilders::BuildFSProduct(params, parent);
                if (name == "MovableMark")
                    return FacilityObjectBuilders::BuildMovableMark(params, parent);
                if (name == "LayoutMenu")
                    return FacilityObjectBuilders::BuildLayoutMenu(params, parent);
                engine::SpawnBatch batch;
                engine::GameObject* object = engine::GameObject::Create(std::string(name), parent);
                if (IsShownKind(name)) {
                    object->AddComponent<TransformObject>();
                } else {
                    object->AddComponent<SpriteObject>();
                    object->AddComponent<SpriteComponentSet>();
                }
                return object;
            });
    }
}
