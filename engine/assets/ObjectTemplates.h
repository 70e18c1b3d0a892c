#pragma once

#include "engine/assets/AsyncOperation.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Handle.h"
#include "engine/json/JsonValue.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {

class GameObject;

// The instantiation of an object template by key. Copyable; completes on a later frame.
class InstantiateHandle : public AsyncOperation {
public:
    using AsyncOperation::AsyncOperation;
    // The object made, while it lives; none before, after a failure, or once destroyed.
    GameObject* Result() const;
};

// The builders that turn object templates into object trees. Builders are code, registered at start-up by the
// areas that own the objects; they survive Runtime::ResetAll like the asset loaders.
class ObjectTemplates {
public:
    // Makes the object (with its children and components) under `parent` (none: the scene root) and returns its
    // root, or none when it cannot.
    using Builder = std::function<GameObject*(const JsonValue& params, GameObject* parent)>;

    // A later registration of the same name replaces the earlier one.
    static void RegisterBuilder(std::string name, Builder builder);
    static bool HasBuilder(const std::string& name);

    // Builds the template now; none (logged) for an unknown builder or a builder that makes nothing.
    static GameObject* Instantiate(const ObjectTemplate& objectTemplate, GameObject* parent = nullptr);

    // Loads the template of `key` from the catalogue and builds it under `parent` on a later frame. Fails for a
    // failed load, an unknown builder, or a parent destroyed in the meantime. Releasing the handle lets go of the
    // operation only: the object belongs to its scene.
    static InstantiateHandle InstantiateAsync(const std::string& key, GameObject* parent = nullptr);

    // Reads a template document; none (problems logged under `source`) when it is not one.
    static std::optional<ObjectTemplate> Parse(const std::string& text, const std::string& source);
    static std::optional<ObjectTemplate> ReadFile(const std::string& path);
    // The template a shipped catalogue key holds, read now from its params or its content file; none when the key
    // holds no object template (the caller says why in its own words) or the document is not one (logged).
    static std::optional<ObjectTemplate> FromCatalogue(const std::string& key);
};

} // namespace engine
