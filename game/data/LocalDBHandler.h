#pragma once

#include "vantor/Framework/BaseDBHandler.h"
#include "vantor/Framework/BaseStorageContainer.h"
#include "vantor/Utility/LongBitFlags.h"

#include <functional>
#include <string>

// The database handler of a game without its server: the player's data lives only in the preferences store. Loads
// answer false, so every caller keeps the local data, and uploads do nothing, so a save is just its local write.
class LocalDBHandler : public Vantor::Framework::BaseDBHandler {
public:
    // The container bound by Initialize; none until then.
    Vantor::Framework::BaseStorageContainer* Storages() const { return _storages.Get(); }

    // There is no server copy to fetch: cbFinish, when set, hears false at once.
    void LoadDataFromDB(std::string userID, std::function<void(bool)> cbFinish) override;
    // There is no friend's copy to fetch either: cbFinish, when set, hears false at once and no host copy changes.
    void LoadHostDataFromDB(std::string hostID, std::function<void(bool)> cbFinish);
    // The storages were written locally by the save that calls this; there is nowhere to send them.
    void SaveDataToDB(std::string userID, Vantor::Utility::LongBitFlags saveTypes) override;

    // No server, so no other session can claim the account.
    bool IsDuplicated() const { return false; }
};
