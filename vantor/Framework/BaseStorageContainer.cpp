/*
 * Walks a list of storage pointers in registration order, first to load them all and then to
 * initialise them. Initialize has the subclass fill the list, calls Load, and only then starts the
 * second walk. Calls into a storage go through Guarded, which turns an exception into a logged
 * false that ends the walk.
 */
#include "vantor/Framework/BaseStorageContainer.h"

#include "vantor/Framework/ClassName.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <cstddef>
#include <exception>
#include <typeinfo>

namespace Vantor::Framework {
namespace {

// A storage that throws must not take the game down with it; the walk stops at that storage and the caller is told.
template <class Fn>
bool Guarded(const BaseStorageContainer& container, const char* operation, std::size_t index, Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        // typeid on the reference gives the run-time class, so the log names the subclass.
        engine::Log::Error(engine::Format("{0}::{1} - a storage failed, the walk stops here. idx={2}, error={3}",
                                          ClassName::Of(typeid(container)), operation, index, e.what()));
    } catch (...) {
        engine::Log::Error(engine::Format("{0}::{1} - a storage failed, the walk stops here. idx={2}, error=unknown",
                                          ClassName::Of(typeid(container)), operation, index));
    }
    return false;
}

} // namespace

bool BaseStorageContainer::Load() {
    if (_isLoaded)
        return true;
    for (std::size_t i = 0; i < _storages.size(); ++i) {
        BaseStorage* storage = _storages[i];
        if (!Guarded(*this, "Load", i, [storage] { storage->Load(); }))
            return false;
    }
    // Set only after the whole walk: if the storage at index 2 throws, the next Load starts again
    // at index 0 and loads the earlier ones a second time.
    _isLoaded = true;
    return true;
}

void BaseStorageContainer::RegisterStorage(BaseStorage* storage) {
    // Null is turned away here because both walks dereference their entries unchecked.
    if (!storage) {
        engine::Log::Error(engine::Format("{0}::{1} - no storage given, nothing registered. idx={2}",
                                          ClassName::Of(typeid(*this)), "RegisterStorage", _storages.size()));
        return;
    }
    _storages.push_back(storage);
}

bool BaseStorageContainer::Initialize() {
    RegisterStorages();
    if (!Load())
        return false;
    for (std::size_t i = 0; i < _storages.size(); ++i) {
        BaseStorage* storage = _storages[i];
        if (!Guarded(*this, "Initialize", i, [storage] { storage->Initialize(); }))
            return false;
    }
    return true;
}

} // namespace Vantor::Framework
