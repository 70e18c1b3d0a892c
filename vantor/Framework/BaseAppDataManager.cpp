/*
 * Brings up the tables, the storages and the database handler in that order, and saves the
 * storages on request or from a repeating coroutine. Both kinds of save go through Save, whose
 * flag tells them apart. Initialize does not start the countdown; BeginAutoSave or the first
 * explicit save does.
 */
#include "vantor/Framework/BaseAppDataManager.h"

#include "vantor/Framework/ClassName.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"

#include <typeinfo>

namespace Vantor::Framework {

std::string BaseAppDataManager::TypeName() const {
    // typeid on the dereferenced this gives the runtime class, so a subclass logs under its own
    // name.
    return ClassName::Of(typeid(*this));
}

bool BaseAppDataManager::Initialize() {
    // Cleared first so that a failed repeat does not leave an earlier success standing.
    _isInitialized = false;

    BaseTableContainer* tableContainer = tables.Get();
    BaseStorageContainer* storageContainer = storages.Get();
    if (!tableContainer || !storageContainer) {
        engine::Log::Error(engine::Format("{0}::{1}: the containers are not wired. tables={2}, storages={3}",
                                          TypeName(), "Initialize", tableContainer != nullptr,
                                          storageContainer != nullptr));
        return false;
    }
    if (!tableContainer->Initialize())
        return false;
    // A storage that failed is logged by the container; the manager stays uninitialised, so the next call tries again.
    if (!storageContainer->Initialize())
        return false;
    if (_dbHandler)
        _dbHandler->Initialize(storageContainer);

    _isInitialized = true;
    return true;
}

void BaseAppDataManager::Save(bool fromAutoSave) {
    // A timed save must not do this: it would cancel the very coroutine that is making the call.
    if (!fromAutoSave)
        StopWaitForSaveRoutine();

    if (_dbHandler) {
        if (BaseStorageContainer* storageContainer = storages.Get()) {
            Utility::LongBitFlags saved = storageContainer->SaveAndGetSaved();
            // Called whatever the mask holds, even with no bit set.
            _dbHandler->SaveDataToDB(_userID, saved);
        } else {
            engine::Log::Error(
                engine::Format("{0}::{1}: the storage container is not wired, nothing saved.", TypeName(), "Save"));
        }
    }

    // Also reached when nothing could be saved, so an explicit save without a handler still
    // restarts the countdown.
    if (!fromAutoSave)
        BeginAutoSave();
}

void BaseAppDataManager::BeginAutoSave() {
    BaseAppSettingContainer* settingContainer = settings.Get();
    if (!settingContainer) {
        StopWaitForSaveRoutine();
        engine::Log::Error(
            engine::Format("{0}::{1}: the settings are not wired, no automatic save.", TypeName(), "BeginAutoSave"));
        return;
    }
    // The interval is read here and passed by value, so a changed setting does not reach a
    // countdown already running.
    BeginWaitForSaveRoutine(settingContainer->GetAutoSaveInterval());
}

void BaseAppDataManager::BeginWaitForSaveRoutine(float interval) {
    StopWaitForSaveRoutine();
    if (interval > 0.0f) {
        _waitForSaveRoutine = StartRoutine(WaitForSaveRoutine(interval));
    } else {
        engine::Log::Warning(engine::Format("{0}::{1}: 자동 세이브 세팅: Off. interval={2}", TypeName(),
                                            "BeginWaitForSaveRoutine", interval));
    }
}

void BaseAppDataManager::StopWaitForSaveRoutine() {
    StopRoutine(_waitForSaveRoutine);
}

engine::Routine BaseAppDataManager::WaitForSaveRoutine(float interval) {
    while (true) {
        // The wait comes before the save: with an interval of 60, saves fall at about 60, 120 and
        // 180 s, and an explicit save at 90 moves the next one to about 150.
        engine::WaitForSeconds wait{interval};
        co_await wait;
        Save(true);
    }
}

} // namespace Vantor::Framework
