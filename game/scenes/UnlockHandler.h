#pragma once

#include "engine/core/Component.h"
#include "engine/routine/RoutineHandle.h"
#include "vantor/Conditions/Data.h"

#include <optional>
#include <string_view>
#include <vector>

class StorageContainer;
class TableContainer;

// Base of the play-scene managers that keep a list of things the player does not have yet, each with its unlock
// conditions, and unlock each of them once its conditions hold. The list is re-checked only after something was
// collected: each collect event calls TryUnlock, which marks the handler dirty and, unless it runs already, starts the
// check routine. The routine makes one pass at once and one more on every following frame for as long as the mark
// was set again meanwhile, so a chain of unlocks (an unlocked visitor that is the condition of an animal) resolves
// over consecutive frames; it ends on the first frame that finds the mark clear.
class UnlockHandler : public engine::Component {
public:
    void TryUnlock();
    void SetDirty(bool isDirty) { _isDirty = isDirty; }
    bool IsDirty() const { return _isDirty; }
    bool IsCheckRunning() const { return _isStartingCheck || _tryUnlockCoroutine.IsRunning(); }
    // Whether the last Initialize started the manager (never while visiting a friend).
    bool IsInitialized() const { return _initialized; }
    const std::vector<int>& LockedIDs() const { return _lockedIDs; }

    virtual void Initialize();

protected:
    // The unlock conditions of an id; none for an id without a table row, which then never unlocks.
    virtual std::optional<Conditions::Data> GetConditions(int id) = 0;
    virtual void Unlock(int id) = 0;
    // One check pass: removes, in list order, every locked id whose conditions hold and unlocks it before the next
    // id is tested.
    virtual void UnlockPass();

    // The application's tables and storages; none before the data manager exists.
    static const TableContainer* Tables();
    static StorageContainer* Storages();
    // What every collect handler does: a check, unless the player is visiting a friend.
    void CheckUnlessVisiting();

    // The "<class>::Initialize" line of every handler; returns whether the manager starts (not while visiting).
    bool BeginInitialize(std::string_view className);
    // Removes from the list every id whose conditions hold, in one pass, calling onRemoved for each as it goes.
    template <class ConditionsOf, class OnRemoved>
    static void RemoveUnlocked(std::vector<int>& ids, ConditionsOf conditionsOf, OnRemoved onRemoved);
    static bool ConditionsHold(const std::optional<Conditions::Data>& conditions);

    std::vector<int> _lockedIDs;

private:
    engine::Routine TryUnlockCoroutine();

    bool _isDirty = false;
    bool _isStartingCheck = false;
    bool _initialized = false;
    engine::RoutineHandle _tryUnlockCoroutine;
};

template <class ConditionsOf, class OnRemoved>
void UnlockHandler::RemoveUnlocked(std::vector<int>& ids, ConditionsOf conditionsOf, OnRemoved onRemoved) {
    // By index: what an unlock raises may reach this handler again while the pass goes on.
    for (std::size_t i = 0; i < ids.size();) {
        const int id = ids[i];
        if (!ConditionsHold(conditionsOf(id))) {
            ++i;
            continue;
        }
        ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(i));
        onRemoved(id);
    }
}
