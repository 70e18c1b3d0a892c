#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

enum class AsyncStatus { None, Succeeded, Failed };

namespace detail {

// What every handle of one operation shares: the copies see the same progress and the same end.
struct AsyncOperationState {
    std::string key;
    AsyncStatus status = AsyncStatus::None;
    bool done = false;
    bool released = false;
    // Who holds the operation: the one that started it, and one more for every Assets::Hold. Each lets go once
    // with Assets::Release; the last release ends it.
    int holders = 1;
    std::string error;
    int64_t downloadedBytes = 0;
    int64_t totalBytes = 0;
    // The typed result, read back by the typed handles.
    std::shared_ptr<void> asset;
    std::type_index assetType = typeid(void);
    int64_t size = 0;
    std::vector<std::string> names;
    std::vector<std::function<void()>> completed;
};

// Ends the operation once: sets its status and runs its completion callbacks in the order they were added.
inline void CompleteOperation(AsyncOperationState& state, AsyncStatus status, std::string error) {
    if (state.done)
        return;
    state.status = status;
    state.error = std::move(error);
    state.done = true;
    std::vector<std::function<void()>> callbacks = std::move(state.completed);
    state.completed.clear();
    for (auto& callback : callbacks)
        callback();
}

} // namespace detail

// An operation of the asset catalogue that ends on a later frame. Copyable; every copy names the same operation.
// A default-constructed handle, or one that has been released, is not valid.
class AsyncOperation {
public:
    AsyncOperation() = default;
    explicit AsyncOperation(std::shared_ptr<detail::AsyncOperationState> state) : _state(std::move(state)) {}

    bool IsValid() const { return _state && !_state->released; }
    bool IsDone() const { return _state && _state->done; }
    AsyncStatus Status() const { return _state ? _state->status : AsyncStatus::None; }
    // Why it failed (empty otherwise).
    std::string Error() const { return _state ? _state->error : std::string(); }
    std::string Key() const { return _state ? _state->key : std::string(); }

    // Byte progress of the downloads this operation makes (both 0 when it downloads nothing).
    int64_t DownloadedBytes() const { return _state ? _state->downloadedBytes : 0; }
    int64_t TotalBytes() const { return _state ? _state->totalBytes : 0; }
    // 0 to 1: the downloaded share, 1 once done.
    float PercentComplete() const {
        if (!_state)
            return 0.0f;
        if (_state->done)
            return 1.0f;
        if (_state->totalBytes <= 0)
            return 0.0f;
        return static_cast<float>(static_cast<double>(_state->downloadedBytes) /
                                  static_cast<double>(_state->totalBytes));
    }

    // Calls `fn` when the operation ends (from the frame loop), or at once when it has already ended.
    void Completed(std::function<void()> fn) const {
        if (!_state || !fn)
            return;
        if (_state->done)
            fn();
        else
            _state->completed.push_back(std::move(fn));
    }

    const std::shared_ptr<detail::AsyncOperationState>& State() const { return _state; }

protected:
    std::shared_ptr<detail::AsyncOperationState> _state;
};

// A download of the bundles of a label.
using DownloadHandle = AsyncOperation;

// A measured download size in bytes.
class SizeHandle : public AsyncOperation {
public:
    using AsyncOperation::AsyncOperation;
    int64_t Result() const { return _state ? _state->size : 0; }
};

// The ids of catalogues that have a newer version on the host.
class CatalogueCheckHandle : public AsyncOperation {
public:
    using AsyncOperation::AsyncOperation;
    std::vector<std::string> Result() const { return _state ? _state->names : std::vector<std::string>(); }
};

} // namespace engine
