#include "game/objects/WorldObjectBuilders.h"

#include "game/objects/TransformObject.h"
#include "game/objects/drop/DropItemTemplates.h"

#include "engine/assets/ObjectTemplates.h"
#include "engine/core/GameObject.h"

#include <string>

void WorldObjectBuilders::Register() {
    for (const std::string_view name : Names) {
        engine::ObjectTemplates::RegisterBuilder(
            std::string(name), [name](const engine::JsonValue&, engine::GameObject* parent) -> engine::GameObject* {
                engine::GameObject* object = engine::GameObject::Create(std::string(name), parent);
                object->AddComponent<TransformObject>();
                return object;
            });
    }
    // The field's drops and the collect text build their own classes.
    engine::ObjectTemplates::RegisterBuilder("DropItem", &DropItemTemplates::BuildDropItem);
    engine::ObjectTemplates::RegisterBuilder("FloatingCollectText", &DropItemTemplates::BuildFloatingCollectText);
}
