/*
 * Keeps a table of named builder functions and runs the one a template names. Templates come from
 * text, a file or the catalogue, and the reading functions here all end in Parse, which checks
 * kind and builder. Instantiate does the building at once; InstantiateAsync waits for the asset
 * load, then calls Instantiate from the load's completion callback and reports through its own
 * operation state. Builders must be registered before a template that names them is built.
 */
#include "engine/assets/ObjectTemplates.h"

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/json/Json.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <map>

namespace engine {
namespace {

// Created on first use, so a builder can be registered during static initialisation whatever the
// order of the source files.
std::map<std::string, ObjectTemplates::Builder>& Builders() {
    static std::map<std::string, ObjectTemplates::Builder> builders;
    return builders;
}

} // namespace

GameObject* InstantiateHandle::Result() const {
    if (!_state || _state->released || _state->status != AsyncStatus::Succeeded)
        return nullptr;
    // The asset is stored without its type, so the static cast below is valid only after this
    // check.
    if (_state->assetType != std::type_index(typeid(Handle<GameObject>)))
        return nullptr;
    return std::static_pointer_cast<Handle<GameObject>>(_state->asset)->Get();
}

void ObjectTemplates::RegisterBuilder(std::string name, Builder builder) {
    Builders()[std::move(name)] = std::move(builder);
}

bool ObjectTemplates::HasBuilder(const std::string& name) {
    return Builders().contains(name);
}

GameObject* ObjectTemplates::Instantiate(const ObjectTemplate& objectTemplate, GameObject* parent) {
    auto it = Builders().find(objectTemplate.builder);
    // An empty std::function can be registered too; HasBuilder reports it as present, but calling
    // it would throw.
    if (it == Builders().end() || !it->second) {
        Log::Error(Format("ObjectTemplates::Instantiate: no builder({0})", objectTemplate.builder));
        return nullptr;
    }
    GameObject* made = nullptr;
    // Exceptions stop here, so callers, among them the completion callback of InstantiateAsync,
    // only have to deal with a null result.
    try {
        made = it->second(objectTemplate.params, parent);
    } catch (const std::exception& e) {
        Log::Error(Format("ObjectTemplates::Instantiate: builder({0}) failed: {1}", objectTemplate.builder, e.what()));
        return nullptr;
    } catch (...) {
        Log::Error(Format("ObjectTemplates::Instantiate: builder({0}) failed", objectTemplate.builder));
        return nullptr;
    }
    if (!made)
        Log::Error(Format("ObjectTemplates::Instantiate: builder({0}) made no object", objectTemplate.builder));
    return made;
}

InstantiateHandle ObjectTemplates::InstantiateAsync(const std::string& key, GameObject* parent) {
    auto state = std::make_shared<detail::AsyncOperationState>();
    state->key = key;
    Handle<GameObject> parentHandle(parent);
    // Remembers whether a parent was asked for. When the callback runs, an empty handle alone
    // could not tell "no parent wanted" from "parent destroyed", and the object would land at the
    // scene root instead of failing.
    const bool hadParent = parent != nullptr;
    AssetHandle<ObjectTemplate> load = Assets::LoadAssetAsync<ObjectTemplate>(key);
    // Held weakly, so that the callback does not itself keep the load's state alive; the handle is
    // rebuilt from it when the callback runs.
    std::weak_ptr<detail::AsyncOperationState> loadState = load.State();
    load.Completed([state, loadState, parentHandle, hadParent] {
        AssetHandle<ObjectTemplate> load(loadState.lock());
        std::shared_ptr<ObjectTemplate> objectTemplate = load.Result();
        std::string error;
        GameObject* made = nullptr;
        if (!objectTemplate)
            error = "cannot load template key(" + state->key + "): " + load.Error();
        else if (hadParent && (!parentHandle || !parentHandle->IsAlive()))
            error = "the parent of key(" + state->key + ") was destroyed before it arrived";
        else if (!(made = Instantiate(*objectTemplate, parentHandle.Get())))
            error = "template key(" + state->key + ") made no object";
        // Released only now, after the error text has been read from the load and the template has
        // been built.
        Assets::Release(load);
        if (made) {
            // Asset and type are set before the operation completes, because Result reads both as
            // soon as the status is Succeeded. The asset is a Handle, not a raw pointer, since the
            // object may be destroyed while this state lives on.
            state->asset = std::make_shared<Handle<GameObject>>(made);
            state->assetType = typeid(Handle<GameObject>);
            detail::CompleteOperation(*state, AsyncStatus::Succeeded, "");
        } else {
            Log::Error("ObjectTemplates::InstantiateAsync: " + error);
            detail::CompleteOperation(*state, AsyncStatus::Failed, error);
        }
    });
    return InstantiateHandle(state);
}

std::optional<ObjectTemplate> ObjectTemplates::Parse(const std::string& text, const std::string& source) {
    auto result = Json::FromJson<ObjectTemplate>(text, JsonMode::Strict);
    if (!result.ok()) {
        Log::Error(Format("ObjectTemplates::Parse: {0} is not an object template", source));
        return std::nullopt;
    }
    if (result.value.kind != "ObjectTemplate" || result.value.builder.empty()) {
        Log::Error(Format("ObjectTemplates::Parse: {0} needs kind \"ObjectTemplate\" and a builder", source));
        return std::nullopt;
    }
    // The value is a member of a local, which a plain return would copy, so it is moved
    // explicitly.
    return std::move(result.value);
}

std::optional<ObjectTemplate> ObjectTemplates::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(Format("ObjectTemplates::ReadFile: cannot read {0}", path));
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(text, path);
}

std::optional<ObjectTemplate> ObjectTemplates::FromCatalogue(const std::string& key) {
    const AssetEntry* entry = Assets::Find(key);
    if (entry == nullptr || entry->kind != "ObjectTemplate")
        return std::nullopt;
    // Inline params are turned back into text so that they pass the same checks as a file. They
    // must therefore hold the whole document, with its own kind and builder, not just the
    // builder's parameters.
    return entry->file.empty() ? Parse(entry->params.dump(), key) : ReadFile(Paths::Content(entry->file));
}

} // namespace engine
