#pragma once

#include "engine/assets/Assets.h"
#include "engine/json/JsonField.h"

#include <string>

namespace engine {

// A catalogue key held by a record or a component, written in JSON as its key text ("" when it names nothing).
// It remembers the last load started through it (copies of the reference share that load), so a second user can
// take over the running load instead of starting another.
struct AssetReference {
    std::string key;

    AssetReference() = default;
    explicit AssetReference(std::string assetKey) : key(std::move(assetKey)) {}

    bool RuntimeKeyIsValid() const { return !key.empty(); }
    // The catalogue's entry for the key, or none.
    const AssetEntry* Entry() const { return Assets::Find(key); }

    template <typename T> AssetHandle<T> LoadAssetAsync() const {
        AssetHandle<T> handle = Assets::LoadAssetAsync<T>(key);
        *_operation = handle.State();
        return handle;
    }
    // The last load started through this reference (empty when none; not valid once released).
    AsyncOperation OperationHandle() const { return AsyncOperation(*_operation); }
    template <typename T> AssetHandle<T> TypedOperationHandle() const { return AssetHandle<T>(*_operation); }
    // Releases the last load started through this reference, when it is still held.
    void ReleaseAsset() const {
        AsyncOperation operation = OperationHandle();
        if (operation.IsValid())
            Assets::Release(operation);
        _operation->reset();
    }

    // References are equal when they name the same key.
    bool operator==(const AssetReference& other) const { return key == other.key; }

private:
    std::shared_ptr<std::shared_ptr<detail::AsyncOperationState>> _operation =
        std::make_shared<std::shared_ptr<detail::AsyncOperationState>>();
};

template <> struct JsonField<AssetReference> {
    static void Write(const AssetReference& value, JsonValue& out) { out = value.key; }
    static bool Read(const JsonValue& in, AssetReference& out, JsonReader& reader) {
        if (!in.is_string()) {
            reader.WrongType("string", in);
            return false;
        }
        out.key = in.get_ref<const std::string&>();
        return true;
    }
};

} // namespace engine
