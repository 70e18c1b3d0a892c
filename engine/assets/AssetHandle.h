#pragma once

#include "engine/assets/AsyncOperation.h"

#include <memory>
#include <typeindex>

namespace engine {

// The load of one asset by key. Copyable; completes on a later frame. The result stays alive while any handle of
// its key is unreleased (and while a caller keeps the shared pointer).
template <typename T> class AssetHandle : public AsyncOperation {
public:
    AssetHandle() = default;
    explicit AssetHandle(std::shared_ptr<detail::AsyncOperationState> state) : AsyncOperation(std::move(state)) {}

    // The asset once the load has succeeded; none before, after a failure, or once released.
    std::shared_ptr<T> Result() const {
        if (!_state || _state->released || _state->status != AsyncStatus::Succeeded)
            return nullptr;
        if (_state->assetType != std::type_index(typeid(T)))
            return nullptr;
        return std::static_pointer_cast<T>(_state->asset);
    }
};

} // namespace engine
