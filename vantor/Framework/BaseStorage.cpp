/*
 * Keeps a loaded and a dirty flag; Save copies the dirty flag before clearing it, so an immediate
 * second Save returns false.
 */
#include "vantor/Framework/BaseStorage.h"

namespace Vantor::Framework {

void BaseStorage::Clear() {
    _isLoaded = false;
    _isDirty = false;
}

bool BaseStorage::Load() {
    _isLoaded = true;
    return true;
}

bool BaseStorage::Save() {
    const bool wasDirty = _isDirty;
    _isDirty = false;
    return wasDirty;
}

} // namespace Vantor::Framework
