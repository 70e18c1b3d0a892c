/*
 * Answers a condition's questions about the player by forwarding them to the data manager held in
 * _manager. The three queries resolve that handle through RequireManager, which logs a missing
 * manager under the query's name, and then answer 0 or false.
 */
#include "game/data/AppConditionsContext.h"

#include "game/data/AppDataManager.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

namespace {

constexpr const char* kTypeName = "AppConditionsContext";

} // namespace

AppConditionsContext::AppConditionsContext(AppDataManager* manager) : _manager(manager) {}

void AppConditionsContext::SetManager(AppDataManager* manager) {
    _manager = manager;
}

AppDataManager* AppConditionsContext::Manager() const {
    return _manager.Get();
}

// The logging counterpart of Manager(): a null result has already been reported, so callers just
// return their empty answer.
AppDataManager* AppConditionsContext::RequireManager(const char* operation) const {
    AppDataManager* manager = _manager.Get();
    if (manager == nullptr)
        engine::Log::Error(engine::Format("{0}::{1}: the application data manager is not set.", kTypeName, operation));
    return manager;
}

std::int64_t AppConditionsContext::GetExp() {
    AppDataManager* manager = RequireManager("GetExp");
    if (manager == nullptr)
        return 0;
    // The id is 0 because experience has no rows; the manager reads the user's total without
    // looking at it.
    return manager->GetCollectedAmount(Managed::Code::Exp, 0);
}

bool AppConditionsContext::IsOpenedArea(Managed::AreaCode areaCode) {
    AppDataManager* manager = RequireManager("IsOpenedArea");
    if (manager == nullptr)
        return false;
    StorageContainer* storages = manager->Storages();
    // The container exists before its data is loaded, so a non-null pointer alone proves nothing.
    if (storages == nullptr || !manager->IsInitialized()) {
        // An unknown answer must not unlock anything, so the area counts as closed.
        engine::Log::Error(engine::Format("{0}::{1}: the player's data is not initialised; the area counts as "
                                          "closed. areaCode={2}",
                                          kTypeName, "IsOpenedArea", areaCode));
        return false;
    }
    return storages->World().IsOpenedArea(areaCode);
}

std::int64_t AppConditionsContext::GetCollectedAmount(Managed::Code code, int id) {
    AppDataManager* manager = RequireManager("GetCollectedAmount");
    if (manager == nullptr)
        return 0;
    // The manager checks for itself that the storages are loaded.
    return manager->GetCollectedAmount(code, id);
}
