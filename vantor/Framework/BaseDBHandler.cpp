/*
 * Keeps a handle to the storage container for subclasses to use.
 */
#include "vantor/Framework/BaseDBHandler.h"

namespace Vantor::Framework {

void BaseDBHandler::Initialize(BaseStorageContainer* storages) {
    _storages = storages;
}

} // namespace Vantor::Framework
