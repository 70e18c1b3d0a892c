/*
 * Turns JSON params into game objects made of components. Register fills a map from class names to
 * factories and hands the engine one builder for each entry of Names. When such a builder runs,
 * Build reads the params into an ObjectParams record, finds the class in that map and adds the
 * parts in a fixed order: class, sprite sets, colliders, rigidbody, path finder, animation,
 * effects, behaviours. Sprite libraries are only noted during this and loaded once the spawn batch
 * has closed. Class names are looked up at build time, so a misspelt one shows up in the log when
 * an object is built, not at registration.
 */
#include "game/objects/WorldObjectBuilders.h"

#include "game/objects/SpriteChangeable.h"
#include "game/objects/SpriteComponentSet.h"
#include "game/objects/SpriteObject.h"
#include "game/objects/TransformObject.h"
#include "game/objects/animal/AnimalTemplates.h"
#include "game/objects/aquarium/AquariumTemplates.h"
#include "game/objects/behavior/BehaviorContainer.h"
#include "game/objects/behavior/MoveToTarget.h"
#include "game/objects/drop/DropItemTemplates.h"
#include "game/objects/facility/FacilityObjectBuilders.h"
#include "game/objects/staff/StaffTemplates.h"
#include "game/objects/visitor/VisitorTemplates.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerRegistry.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/ObjectTemplates.h"
#include "engine/core/SpawnBatch.h"
#include "engine/json/Json.h"
#include "engine/json/JsonRecord.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/sprite/SpriteAssetLoaders.h"
#include "engine/sprite/SpriteLibrary.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/sprite/SpriteResolver.h"
#include "vantor/Animation/AnimationState.h"
#include "vantor/Animation/AnimationStateController.h"
#include "vantor/Effect/EffectSetController.h"
#include "vantor/Effect/EffectTemplates.h"
#include "vantor/Effect/FXController.h"
#include "vantor/PathFinding/PathFinder.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kClassName = "WorldObjectBuilders";

// The params every world object template may carry (see the header); field names are the JSON keys.
struct SpriteSetParams {
    std::string name;
    std::string spriteLibrary;
    std::string sortingLayer;
    int sortingOrder = 0;
    std::vector<float> position;

    ENGINE_RECORD(SpriteSetParams, name, spriteLibrary, sortingLayer, sortingOrder, position)
};

// One collider on the root object. Build reads radius for circles and size for boxes, so the one
// that does not fit the shape has no effect; offset and isTrigger apply to both.
struct ColliderParams {
    std::string shape = "circle";
    float radius = 0.5f;
    std::vector<float> size;
    std::vector<float> offset;
    bool isTrigger = false;

    ENGINE_RECORD(ColliderParams, shape, radius, size, offset, isTrigger)
};

// An empty or false value makes Build skip that part, with three exceptions: an empty objectClass
// falls back to BaseClass, empty spriteSets still give a SpriteObject one set on its root, and
// empty animationStates are filled from the animator's controller.
struct ObjectParams {
    std::string objectClass;
    std::string tag;
    std::string layer;
    std::string spriteLibrary;
    std::vector<SpriteSetParams> spriteSets;
    std::vector<ColliderParams> colliders;
    bool rigidbody = false;
    bool pathFinder = false;
    std::string animator;
    std::vector<Vantor::Animation::AnimationState> animationStates;
    std::vector<std::string> effectSets;
    std::vector<std::string> behaviors;

    ENGINE_RECORD(ObjectParams, objectClass, tag, layer, spriteLibrary, spriteSets, colliders, rigidbody, pathFinder,
                  animator, animationStates, effectSets, behaviors)
};

// The map is created on the first call, so it exists whichever caller comes first. std::less<>
// lets AddClass search by string_view without making a string.
std::map<std::string, WorldObjectBuilders::ClassFactory, std::less<>>& Classes() {
    static std::map<std::string, WorldObjectBuilders::ClassFactory, std::less<>> classes;
    return classes;
}

// Needs at least two numbers: [3] gives the fallback, while [1, 2, 3] gives (1, 2) and ignores the
// rest.
engine::Vector2 PairOf(const std::vector<float>& values, engine::Vector2 fallback) {
    return values.size() >= 2 ? engine::Vector2{values[0], values[1]} : fallback;
}

// Null covers an unknown name, an entry with an empty factory and a factory that returns null.
// HasClass tests only the name, so the last two get past Build's first check and are caught by its
// cast.
engine::Component* AddClass(std::string_view name, engine::GameObject& object, const engine::JsonValue& params) {
    auto found = Classes().find(name);
    if (found == Classes().end() || !found->second)
        return nullptr;
    return found->second(object, params);
}

// The position counts only for a named set, because it places the new child; a set without a name
// sits on the root, whose position is left alone here.
SpriteComponentSet* AddSpriteSet(engine::GameObject& root, const SpriteSetParams& set) {
    engine::GameObject* host = &root;
    if (!set.name.empty()) {
        host = engine::GameObject::Create(set.name, &root);
        const engine::Vector2 at = PairOf(set.position, {});
        host->transform().SetLocalPosition({at.x, at.y, 0.0f});
    }
    auto* renderer = host->AddComponent<engine::SpriteRenderer>();
    // With no layer named, the renderer keeps the sorting layer it was created with; the order is
    // set either way.
    if (!set.sortingLayer.empty())
        renderer->SetSortingLayerName(set.sortingLayer);
    renderer->SetSortingOrder(set.sortingOrder);
    host->AddComponent<engine::SpriteLibrary>();
    host->AddComponent<engine::SpriteResolver>();
    return host->AddComponent<SpriteComponentSet>();
}

// A missing controller is logged but does not stop the build: the object still gets both
// components, and states listed in the params are kept. Only the default states need the
// controller.
void AddAnimation(engine::GameObject& object, const ObjectParams& params) {
    auto* animator = object.AddComponent<engine::Animator>();
    const auto controller = engine::AnimatorControllerRegistry::Find(params.animator);
    if (controller == nullptr) {
        engine::Log::Error(
            engine::Format("{0}::{1}: no animation controller. key={2}", kClassName, "Build", params.animator));
    } else {
        animator->SetController(controller);
    }
    auto* states = object.AddComponent<Vantor::Animation::AnimationStateController>();
    states->animator = engine::Handle<engine::Animator>(animator);
    states->animationStates = params.animationStates;
    // By default each state of the controller's first layer is played by its own name.
    if (states->animationStates.empty() && controller != nullptr && !controller->Layers().empty())
        for (const auto& state : controller->Layers().front().states) {
            // A first layer with the states Idle and Walk gives two entries, each using its name
            // both as the entry's key and as the animation state to play.
            Vantor::Animation::AnimationState entry;
            entry.name = state.name;
            entry.usePlayAnimation = true;
            entry.animState.name = state.name;
            states->animationStates.push_back(std::move(entry));
        }
}

// The two components work as a pair: the FXController holds the templates, and the
// EffectSetController refers to them by name through its handle. Both are added even when none of
// the names is found.
EffectSetController* AddEffects(engine::GameObject& object, const std::vector<std::string>& names) {
    auto* fx = object.AddComponent<FXController>();
    auto* effects = object.AddComponent<EffectSetController>();
    effects->fxController = engine::Handle<FXController>(fx);
    for (const std::string& name : names) {
        std::optional<engine::ObjectTemplate> effectTemplate = engine::ObjectTemplates::FromCatalogue(name);
        if (!effectTemplate) {
            engine::Log::Error(
                engine::Format("{0}::{1}: no effect template in the catalogue. key={2}", kClassName, "Build", name));
            // One missing effect costs only itself; the names after it are still added.
            continue;
        }
        fx->list.push_back(FXController::EffectData{
            name, name, std::make_shared<const engine::ObjectTemplate>(std::move(*effectTemplate))});
        // The set has the same name as its single effect, so code that plays the set "FxSpawn"
        // reaches the effect "FxSpawn" just listed above.
        effects->sets.push_back(EffectSetController::EffectSet{name, {name}, std::string()});
    }
    return effects;
}

} // namespace

// Assigning through operator[] is what makes a second registration under the same name replace the
// first instead of being ignored.
void WorldObjectBuilders::RegisterClass(std::string name, ClassFactory factory) {
    Classes()[std::move(name)] = std::move(factory);
}

bool WorldObjectBuilders::HasClass(const std::string& name) {
    return Classes().contains(name);
}

engine::GameObject* WorldObjectBuilders::Build(std::string_view builder, const engine::JsonValue& params,
                                               engine::GameObject* parent) {
    // Params that are not an object are read as an empty one, which leaves the record at its
    // defaults. The reference keeps the temporary alive to the end of the function, where the
    // class and behaviour factories still use it.
    const engine::JsonValue& source = params.is_object() ? params : engine::JsonValue::object();
    engine::JsonResult<ObjectParams> read = engine::Json::FromJsonValue<ObjectParams>(source);
    for (const std::string& error : read.errors)
        engine::Log::Error(engine::Format("{0}::{1}: {2}: {3}", kClassName, "Build", builder, error));
    const ObjectParams& p = read.value;
    // Without an objectClass, "Staff" gives SpriteObject and "LayoutMenu" gives TransformObject. A
    // class that is named but not registered does not fall back to these; the build fails below.
    const std::string className = p.objectClass.empty() ? std::string(BaseClass(builder)) : p.objectClass;
    // Checked before anything is created, so this failure leaves no object to destroy.
    if (!HasClass(className)) {
        engine::Log::Error(
            engine::Format("{0}::{1}: {2}: unknown class. objectClass={3}", kClassName, "Build", builder, className));
        return nullptr;
    }

    // Declared outside the batch's block because both the list and the object are needed after it
    // closes.
    std::vector<std::pair<SpriteComponentSet*, std::string>> libraries;
    engine::GameObject* object = nullptr;
    {
        // The batch lasts until the closing brace of this block. A part added after that brace
        // would come too late for the object's waking.
        engine::SpawnBatch batch;
        object = engine::GameObject::Create(std::string(builder), parent);
        if (!p.tag.empty())
            object->SetTag(p.tag);
        if (!p.layer.empty())
            object->SetLayer(engine::LayerMask::NameToLayer(p.layer));
        // The class comes first among the parts, so its factory finds the tag and layer set but
        // none of the template's colliders, sprite sets or effects yet. It gets the whole params
        // and can read keys that ObjectParams lacks.
        engine::Component* main = AddClass(className, *object, source);
        auto* base = dynamic_cast<TransformObject*>(main);
        // Also reached when the factory gave null, since the cast of null is null. The root exists
        // by now, so it has to be destroyed before returning.
        if (base == nullptr) {
            engine::Log::Error(engine::Format("{0}::{1}: {2}: the class makes no world object. objectClass={3}",
                                              kClassName, "Build", builder, className));
            engine::Object::Destroy(object);
            return nullptr;
        }
        // Null for a class that is a TransformObject but no SpriteObject. Such an object gets no
        // sprite sets, even when its params list some.
        auto* sprite = dynamic_cast<SpriteObject*>(base);

        if (sprite != nullptr) {
            // A copy, because the defaults below change the list while the record is const.
            std::vector<SpriteSetParams> sets = p.spriteSets;
            if (sets.empty())
                sets.push_back(SpriteSetParams{});
            // The top-level library only fills a gap. With "a" at the top level, a first set
            // without a library gets "a", but one that names "b" keeps "b"; later sets are not
            // touched.
            if (!p.spriteLibrary.empty() && sets.front().spriteLibrary.empty())
                sets.front().spriteLibrary = p.spriteLibrary;
            for (const SpriteSetParams& set : sets) {
                SpriteComponentSet* made = AddSpriteSet(*object, set);
                // The order of the params is kept, so the first set listed is also the first in
                // the object's list.
                sprite->spriteSets.push_back(made);
                if (!set.spriteLibrary.empty())
                    libraries.emplace_back(made, set.spriteLibrary);
            }
        }
        for (const ColliderParams& collider : p.colliders) {
            engine::Collider2D* made = nullptr;
            // Only the exact word "box" makes a box; any other shape, a misspelt one included,
            // becomes a circle with its radius. A box without a full size is 1 by 1.
            if (collider.shape == "box") {
                auto* box = object->AddComponent<engine::BoxCollider2D>();
                box->SetSize(PairOf(collider.size, {1.0f, 1.0f}));
                made = box;
            } else {
                auto* circle = object->AddComponent<engine::CircleCollider2D>();
                circle->SetRadius(collider.radius);
                made = circle;
            }
            made->SetOffset(PairOf(collider.offset, {}));
            made->SetIsTrigger(collider.isTrigger);
        }
        if (p.rigidbody)
            object->AddComponent<engine::Rigidbody2D>();
        if (p.pathFinder)
            object->AddComponent<Vantor::PathFinding::PathFinder>();
        if (!p.animator.empty())
            AddAnimation(*object, p);
        // The effect components are added for either kind of class, but only a SpriteObject has
        // the effectController field that receives them.
        if (!p.effectSets.empty()) {
            EffectSetController* effects = AddEffects(*object, p.effectSets);
            if (sprite != nullptr)
                sprite->effectController = effects;
        }
        bool hasBehavior = false;
        for (const std::string& behavior : p.behaviors) {
            // The error covers a name that is not registered and a class that is no
            // BehaviorHandler. In the second case the component has already been added and stays
            // on the object.
            if (dynamic_cast<BehaviorHandler*>(AddClass(behavior, *object, source)) != nullptr)
                hasBehavior = true;
            else
                engine::Log::Error(engine::Format("{0}::{1}: {2}: unknown behaviour. name={3}", kClassName, "Build",
                                                  builder, behavior));
        }
        // Added after the behaviours, and only when at least one of them was really made; a list
        // of nothing but unknown names gives no container.
        if (hasBehavior)
            object->AddComponent<BehaviorContainer>();
    }
    // The looks load once every part is awake; the pool's objects wait inactive meanwhile.
    for (auto& [set, key] : libraries)
        set->LoadSpriteLibraryAsset(engine::AssetReference(key), false);
    return object;
}

// The builders look their classes up only when they run, so the order of the class registrations
// matters only where two use the same name: the later one wins.
void WorldObjectBuilders::Register() {
    engine::RegisterSpriteAssetLoaders();
    EffectTemplates::RegisterBuilder();
    RegisterClass<TransformObject>("TransformObject");
    RegisterClass<SpriteObject>("SpriteObject");
    RegisterClass<SpriteChangeable>("SpriteChangeable");
    RegisterClass<MoveToTarget>("MoveToTarget");
    // The kinds' own classes and behaviours register here, each kind in its own lines.
    // The staff kinds with their work behaviours.
    StaffTemplates::RegisterClasses();
    // The field's drops and the collect text.
    DropItemTemplates::RegisterClasses();
    // The visitor kinds with their balloons.
    VisitorTemplates::RegisterClasses();
    // The animals that food bowls call, with their balloons.
    AnimalTemplates::RegisterClasses();
    // The facilities' pooled helpers.
    FacilityObjectBuilders::RegisterClasses();
    // The fish that swim in the aquarium's tank.
    AquariumTemplates::RegisterClasses();

    for (const std::string_view name : Names)
        engine::ObjectTemplates::RegisterBuilder(std::string(name),
                                                 [name](const engine::JsonValue& params, engine::GameObject* parent) {
                                                     // The name is captured by value as a view of a
                                                     // string literal in Names, so it stays valid for as
                                                     // long as the builder is registered.
                                                     return Build(name, params, parent);
                                                 });
}
