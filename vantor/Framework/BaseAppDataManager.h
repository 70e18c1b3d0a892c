#pragma once

#include "vantor/Framework/BaseAppSettingContainer.h"
#include "vantor/Framework/BaseDBHandler.h"
#include "vantor/Framework/BaseStorageContainer.h"
#include "vantor/Framework/BaseTableContainer.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"

#include <memory>
#include <string>

namespace Vantor::Framework {

// Owns the settings, the static tables, the player's storages and the remote database handler, and saves the
// storages on demand and on a timer of game time.
class BaseAppDataManager : public engine::Component {
public:
    BaseAppSettingContainer* BaseSettings() const { return settings.Get(); }
    BaseTableContainer* BaseTables() const { return tables.Get(); }
    BaseStorageContainer* BaseStorages() const { return storages.Get(); }
    BaseDBHandler* BaseDB() const { return _dbHandler.get(); }

    // True once Initialize has succeeded; false again from the start of every Initialize.
    bool IsInitialized() const { return _isInitialized; }
    const std::string& UserID() const { return _userID; }
    void SetUserID(std::string userID) { _userID = std::move(userID); }

    // Validates the tables, then registers, loads and initialises the storages and binds the database handler. A
    // failing table stops it before the storages are touched. False when the tables fail (or a storage fails).
    virtual bool Initialize();
    // Writes every dirty storage and hands the mask of written storages to the database handler; without a handler
    // nothing is written. An explicit save (fromAutoSave false) restarts the countdown at the full interval.
    virtual void Save(bool fromAutoSave);

    // Starts, or starts again, the countdown with the settings' interval.
    void BeginAutoSave();
    void StopWaitForSaveRoutine();

    // The class name the manager's log lines begin with, e.g. "AppDataManager".
    virtual std::string TypeName() const;

    // Wired in the scene.
    engine::Handle<BaseAppSettingContainer> settings;
    engine::Handle<BaseTableContainer> tables;
    engine::Handle<BaseStorageContainer> storages;

protected:
    void BeginWaitForSaveRoutine(float interval);

    // Set by the subclass; may be absent.
    std::shared_ptr<BaseDBHandler> _dbHandler;
    engine::RoutineHandle _waitForSaveRoutine;

private:
    // Waits in scaled game time, so the countdown holds while the time scale is 0; its own saves do not restart it.
    engine::Routine WaitForSaveRoutine(float interval);

    bool _isInitialized = false;
    std::string _userID;
};

} // namespace Vantor::Framework
