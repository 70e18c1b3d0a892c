#pragma once

#include "engine/core/GameObject.h"
#include "engine/json/JsonValue.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

// The object-template builders of the world's pooled objects. Each builds the object's root with the kind's class
// (its base until the kind registers its own) and the parts its params name, all in one spawn batch so that every
// part exists when the object wakes. The params, written by scripts/make-catalogue:
//     {"objectClass": "CleaningStaff",            the component class, by its registered name
//      "tag": "Staff", "layer": "Touchable",
//      "spriteLibrary": "character/staff/...",    the main set's library (the first set of "spriteSets")
//      "spriteSets": [{"name": "Body", "spriteLibrary": "...", "sortingLayer": "Character", "sortingOrder": 0,
//                      "position": [0, 0]}],       each on a child of that name ("" or none: the root itself)
//      "colliders": [{"shape": "circle", "radius": 0.4, "offset": [0, 0.4], "isTrigger": true},
//                    {"shape": "box", "size": [1, 1]}],
//      "rigidbody": true, "pathFinder": true,
//      "animator": "Staff",                       a controller of content/engine/animators/, one animation state
//                                                 per state of its first layer unless "animationStates" lists them
//      "effectSets": ["FxSpawn", "FxTouch"],      effect templates of the catalogue, one set each
//      "behaviors": ["MoveToTarget"]}             behaviour classes, by registered name, then their container
// Everything is optional; a value of the wrong type is logged with the builder and the key and left out. A kind's
// class may read further params of its own when it is added.
class WorldObjectBuilders {
public:
    static constexpr std::array<std::string_view, 9> Names{
        "Staff",       "Visitor",   "Animal", "DropItem", "FSProduct", "FishInTank", "FloatingCollectText",
        "MovableMark", "LayoutMenu"};

    // Adds the component of a class to the object being built; `params` are the template's.
    using ClassFactory = std::function<engine::Component*(engine::GameObject& object, const engine::JsonValue& params)>;

    // The builders, the classes of this layer and the parts' loaders; again is harmless.
    static void Register();
    // A kind's class or a behaviour, by the name the templates use; a later registration replaces the earlier one.
    static void RegisterClass(std::string name, ClassFactory factory);
    template <class T> static void RegisterClass(std::string name) {
        RegisterClass(std::move(name), [](engine::GameObject& object, const engine::JsonValue&) -> engine::Component* {
            return object.template AddComponent<T>();
        });
    }
    static bool HasClass(const std::string& name);

    // The kinds that are shown with a finish callback rather than begun: their base is a TransformObject.
    static bool IsShownKind(std::string_view builder) {
        return builder == "FloatingCollectText" || builder == "MovableMark" || builder == "LayoutMenu";
    }
    // The class a builder makes when its params name none.
    static std::string_view BaseClass(std::string_view builder) {
        return IsShownKind(builder) ? "TransformObject" : "SpriteObject";
    }

    // Builds the object of `builder` from its params under `parent`; none (logged) when its class is unknown or
    // is no world object.
    static engine::GameObject* Build(std::string_view builder, const engine::JsonValue& params,
                                     engine::GameObject* parent);
};
