/*
 * Runs the shared unlock check: TryUnlock sets the dirty mark and starts the routine, and the
 * routine calls the virtual UnlockPass until a frame finds the mark clear. Derived managers fill
 * their lists after Initialize has emptied the base's one, and only then ask for a check.
 */
#include "game/scenes/UnlockHandler.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/VisitMode.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "vantor/Conditions/Checker.h"

const TableContainer* UnlockHandler::Tables() {
    AppDataManager* data = AppDataManager::Instance();
    return data != nullptr ? data->Tables() : nullptr;
}

StorageContainer* UnlockHandler::Storages() {
    AppDataManager* data = AppDataManager::Instance();
    return data != nullptr ? data->Storages() : nullptr;
}

void UnlockHandler::CheckUnlessVisiting() {
    if (!VisitMode::IsOn())
        TryUnlock();
}

void UnlockHandler::Initialize() {
    _lockedIDs.clear();
}

bool UnlockHandler::BeginInitialize(std::string_view className) {
    engine::Log::Info(engine::Format("{0}::{1}", className, "Initialize"));
    _initialized = !VisitMode::IsOn();
    return _initialized;
}

void UnlockHandler::TryUnlock() {
    // Set before the running test, so a request made in the middle of a pass is not lost but
    // picked up on the next frame.
    _isDirty = true;
    if (IsCheckRunning())
        return;
    // The first pass runs inside StartRoutine, and what it unlocks calls back here before the handle is kept.
    _isStartingCheck = true;
    _tryUnlockCoroutine = StartRoutine(TryUnlockCoroutine());
    _isStartingCheck = false;
}

engine::Routine UnlockHandler::TryUnlockCoroutine() {
    engine::NextFrame nextFrame;
    while (_isDirty) {
        // Cleared before the pass, not after it: otherwise a mark set by an unlock inside the pass
        // would be wiped and the chain would stop.
        _isDirty = false;
        UnlockPass();
        co_await nextFrame;
    }
}

void UnlockHandler::UnlockPass() {
    RemoveUnlocked(
        _lockedIDs, [this](int id) { return GetConditions(id); }, [this](int id) { Unlock(id); });
}

bool UnlockHandler::ConditionsHold(const std::optional<Conditions::Data>& conditions) {
    return conditions.has_value() && Conditions::Checker::CheckConditions(*conditions).first;
}
