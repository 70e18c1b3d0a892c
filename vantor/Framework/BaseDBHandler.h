#pragma once

#include "vantor/Framework/BaseStorageContainer.h"
#include "vantor/Utility/LongBitFlags.h"

#include "engine/core/Handle.h"

#include <functional>
#include <string>

namespace Vantor::Framework {

// The remote copy of the player's storages. Unbound until Initialize gives it the container.
class BaseDBHandler {
public:
    BaseDBHandler() = default;
    virtual ~BaseDBHandler() = default;
    BaseDBHandler(const BaseDBHandler&) = delete;
    BaseDBHandler& operator=(const BaseDBHandler&) = delete;

    virtual void Initialize(BaseStorageContainer* storages);
    // Fetches the player's remote copy and reports success through cbFinish.
    virtual void LoadDataFromDB(std::string userID, std::function<void(bool)> cbFinish) = 0;
    // Uploads the storages whose bits are set in saveTypes.
    virtual void SaveDataToDB(std::string userID, Utility::LongBitFlags saveTypes) = 0;

protected:
    engine::Handle<BaseStorageContainer> _storages;
};

} // namespace Vantor::Framework
