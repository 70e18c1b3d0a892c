/*
 * Brings visitors to the flower shop: it unlocks new ones, announces them one by one and calls
 * known ones on two timers. A collect event starts the inherited check routine, whose Unlock
 * stores the visitor and queues its newspaper; closing the announcement puts the visitor in the
 * shop's waiting queue. Buyers drawn by weight use that queue too, while special and aquarium
 * visitors are spawned directly. Draws skip whatever is still in _lockedIDs, so that list has to
 * be filled before the first check and before the timers start.
 */
#include "game/scenes/VisitorManager.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/data/settings/AppSettingContainer.h"
#include "game/scenes/DialogueManager.h"
#include "game/scenes/IPlayUIManager.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/scenes/VisitMode.h"
#include "game/scenes/world/WorldManager.h"
#include "game/scenes/world/area/Area.h"
#include "game/tables/TableContainer.h"

#include "engine/core/Handle.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/routine/Waits.h"
#include "vantor/Utility/UtilFunctions.h"

#include <algorithm>

namespace {

// Without a data manager or settings the defaults of VisitorCallData apply. The result is a copy,
// so callers hold no reference into the settings.
PlaySettings::VisitorCallData CallSettings() {
    AppDataManager* data = AppDataManager::Instance();
    AppSettingContainer* settings = data != nullptr ? data->Settings() : nullptr;
    return settings != nullptr ? settings->Play().visitorCall : PlaySettings::VisitorCallData{};
}

// Covers the same kinds as IsSpecificVisitor; a special kind added there but not here would appear
// without a dialogue.
std::optional<Dialogue::Code> AppearanceDialogue(Visitor::Kind kind) {
    switch (kind) {
    case Visitor::Kind::Disrupter:
        return Dialogue::Code::AppearDisrupter;
    case Visitor::Kind::Thief:
        return Dialogue::Code::AppearThief;
    case Visitor::Kind::ADSalesman:
        return Dialogue::Code::FirstAppearGini;
    case Visitor::Kind::ADMusician:
        return Dialogue::Code::FirstAppearMusician;
    case Visitor::Kind::CoinDropper:
        return Dialogue::Code::FirstAppearCoinDropper;
    default:
        return std::nullopt;
    }
}

} // namespace

// ---- Life cycle

void VisitorManager::OnEnable() {
    auto check = [this] { CheckUnlessVisiting(); };
    // Handlers left from an earlier enable would make OnCollectVisitor run twice and list an
    // aquarium visitor twice, doubling its chance in AquariumCall.
    _subscriptions.clear();
    _subscriptions.emplace_back(FacilityStorage::OnCollectFacility, [check](int, Managed::CollectHow) { check(); });
    _subscriptions.emplace_back(StaffStorage::OnCollectDress, [check](int) { check(); });
    _subscriptions.emplace_back(StaffStorage::OnCollectStory, [check](int) { check(); });
    _subscriptions.emplace_back(VisitorStorage::OnCollect, [this](int id) { OnCollectVisitor(id); });
    _subscriptions.emplace_back(AreaProductStorage::OnCollect, [check](int) { check(); });
}

void VisitorManager::OnDisable() {
    _subscriptions.clear();
}

void VisitorManager::Initialize() {
    if (!BeginInitialize(ClassName))
        return;
    UnlockHandler::Initialize();
    InitLockedVisitors();
    InitCallableAquariumVisitors();
    StorageContainer* storages = Storages();
    WorldManager* world = WorldManager::Instance();
    // The world's first tick, raised inside its Initialize, found the queue empty; the stored calls come back now.
    if (storages != nullptr && world != nullptr)
        if (Area* flowerShop = world->GetArea(Managed::AreaCode::FlowerShop))
            flowerShop->ResetWaitingVisitor(storages->World().Data().calledFlowerBuyers);
    // Nothing is collected while the play scene starts, so without a check here a visitor whose conditions already
    // hold (a new player's first visitor has none) would wait for the first thing the player collects.
    TryUnlock();
    // Started last because the aquarium routine calls at once: by now the callable list is built
    // and the first unlock pass has run.
    StartAutoCallCoroutine();
}

void VisitorManager::InitLockedVisitors() {
    _lockedIDs.clear();
    const TableContainer* tables = Tables();
    StorageContainer* storages = Storages();
    if (tables == nullptr || storages == nullptr)
        return;
    // Conditions are not tested here. A visitor who already meets them is listed all the same, so
    // that the first check unlocks and announces it like any other.
    for (const auto& row : tables->Visitor().GetList())
        if (row && !storages->Visitor().ExistVisitor(row->id))
            _lockedIDs.push_back(row->id);
}

// Holds the aquarium visitors the player owns. It is rebuilt only here; those collected later are
// appended by OnCollectVisitor.
void VisitorManager::InitCallableAquariumVisitors() {
    _callableAquariumVisitorIDs.clear();
    const TableContainer* tables = Tables();
    StorageContainer* storages = Storages();
    if (tables == nullptr || storages == nullptr)
        return;
    for (const auto& row : tables->Visitor().GetUnits(Visitor::Kind::AquariumVisitor))
        if (row && storages->Visitor().ExistVisitor(row->id))
            _callableAquariumVisitorIDs.push_back(row->id);
}

// ---- Unlocks and announcements

std::optional<Conditions::Data> VisitorManager::GetConditions(int id) {
    const TableContainer* tables = Tables();
    const auto row = tables != nullptr ? tables->Visitor().GetUnit(id) : nullptr;
    if (!row)
        return std::nullopt;
    return row->unlockConditions;
}

// RemoveUnlocked has already taken the id off _lockedIDs, so random calls may draw this visitor
// from now on. What AddItem raises can lead back to TryUnlock, which then only sets the dirty mark
// because the check is still running.
void VisitorManager::Unlock(int id) {
    engine::Log::Info(engine::Format("{0}::{1}: id={2}", ClassName, "Unlock", id));
    if (StorageContainer* storages = Storages())
        storages->Visitor().AddItem(id, Managed::CollectHow::UnlockByCondition);
    _newspaperIDs.push_back(id);
    ShowNewspaper();
}

void VisitorManager::OnCollectVisitor(int id) {
    if (VisitMode::IsOn())
        return;
    // A collected visitor can itself be a condition of another one, so each collect asks for a new
    // check, whatever the visitor's kind.
    TryUnlock();
    const TableContainer* tables = Tables();
    const auto row = tables != nullptr ? tables->Visitor().GetUnit(id) : nullptr;
    if (row && row->kind == Visitor::Kind::AquariumVisitor)
        _callableAquariumVisitorIDs.push_back(id);
}

// Shows one announcement at a time. If one pass unlocks 4, 7 and 9, the newspaper for 4 opens
// while 7 and 9 wait in the queue; closing the announcement of 4 calls that visitor and opens the
// newspaper for 7.
void VisitorManager::ShowNewspaper() {
    if (_newspaperIDs.empty() || _isOnNewsPaper)
        return;
    const int id = _newspaperIDs.front();
    _newspaperIDs.pop_front();
    _isOnNewsPaper = true;
    IPlayUIManager* ui = IPlayUIManager::Instance();
    // With no interface the announcement counts as closed at once. The visitor is still called,
    // and OnCloseAnnouncement comes back here until the queue is empty.
    if (ui == nullptr) {
        OnCloseAnnouncement(id);
        return;
    }
    // The popups may close after this manager is gone, so their callbacks hold a handle and look
    // the manager up instead of keeping this.
    engine::Handle<VisitorManager> self(this);
    ui->OpenNewspaper(id, [self, id](const std::any&) {
        VisitorManager* manager = self.Get();
        if (manager == nullptr)
            return;
        IPlayUIManager* ui = IPlayUIManager::Instance();
        // A collection popup that is already open is not opened a second time. The announcement
        // must still be ended here, or _isOnNewsPaper would stay set and hold back every later
        // newspaper.
        if (ui == nullptr || ui->IsOpenedCollectionPopup()) {
            manager->OnCloseAnnouncement(id);
            return;
        }
        ui->OpenCollectionPopup(id, Managed::Code::Visitor, true, [self, id](const std::any&) {
            if (VisitorManager* manager = self.Get())
                manager->OnCloseAnnouncement(id);
        });
    });
}

void VisitorManager::OnCloseAnnouncement(int id) {
    CallVisitorByID(Managed::AreaCode::FlowerShop, id);
    // Cleared before the next call, since ShowNewspaper returns at once while the flag is set.
    _isOnNewsPaper = false;
    ShowNewspaper();
}

// ---- Calls

std::vector<int> VisitorManager::GetRandomCallableVisitorIDs(Visitor::CallType callType, int number) {
    _tempCallableVisitors.clear();
    _tempCallableIDs.clear();
    const TableContainer* tables = Tables();
    StorageContainer* storages = Storages();
    if (tables == nullptr || storages == nullptr)
        return _tempCallableIDs;
    const auto group = tables->VisitorCall().GetUnit(callType, storages->User().Exp());
    if (!group)
        return _tempCallableIDs;
    for (const Visitor::Weight& entry : group->visitors)
        if (std::find(_lockedIDs.begin(), _lockedIDs.end(), entry.id) == _lockedIDs.end())
            _tempCallableVisitors.push_back(entry);
    // Nothing callable in the group: the call queues nobody.
    if (_tempCallableVisitors.empty())
        return _tempCallableIDs;
    // Weights are taken from the filtered entries, so an index means the same in both vectors.
    // With A weighing 5, a locked B weighing 3 and C weighing 2, the weights are 5 and 2, and a
    // picked index of 1 is C.
    std::vector<int> weights;
    weights.reserve(_tempCallableVisitors.size());
    for (const Visitor::Weight& entry : _tempCallableVisitors)
        weights.push_back(entry.weight);
    for (int i = 0; i < number; ++i) {
        const int picked = Vantor::Utility::UtilFunctions::GetRandomWithWeight(weights);
        _tempCallableIDs.push_back(_tempCallableVisitors[static_cast<std::size_t>(picked)].id);
    }
    return _tempCallableIDs;
}

// A missing world or area counts as having no room.
bool VisitorManager::IsCanCallNumberOfVisitors(Managed::AreaCode areaCode, int number) const {
    WorldManager* world = WorldManager::Instance();
    Area* area = world != nullptr ? world->GetArea(areaCode) : nullptr;
    return area != nullptr && area->IsAvailableNewVisitor(number);
}

void VisitorManager::ArrangeNewVisitors(Visitor::CallType callType, Managed::AreaCode areaCode, int number) {
    const std::vector<int> ids = GetRandomCallableVisitorIDs(callType, number);
    WorldManager* world = WorldManager::Instance();
    if (Area* area = world != nullptr ? world->GetArea(areaCode) : nullptr)
        area->AddWaitingVisitors(callType, ids);
    // Listeners get the number asked for, not the number queued: the event is raised even when the
    // draw came back empty or the area is missing.
    OnVisitorCall.Invoke(callType, areaCode, number);
}

// Does nothing when the area has no room for one more: the visitor stays unlocked and can still
// come through a later random call.
void VisitorManager::CallVisitorByID(Managed::AreaCode areaCode, int id) {
    if (!IsCanCallNumberOfVisitors(areaCode, 1))
        return;
    // The world needs no null test here, because IsCanCallNumberOfVisitors returns false without
    // one.
    if (Area* area = WorldManager::Instance()->GetArea(areaCode))
        area->AddWaitingVisitor(Visitor::CallType::Manual, id);
}

// ---- Special visitors

bool VisitorManager::IsSpecificVisitor(Visitor::Kind kind) {
    switch (kind) {
    case Visitor::Kind::Disrupter:
    case Visitor::Kind::Thief:
    case Visitor::Kind::ADSalesman:
    case Visitor::Kind::ADMusician:
    case Visitor::Kind::CoinDropper:
        return true;
    default:
        return false;
    }
}

// A record only tells which instance was spawned last for the kind. Whether that visitor is still
// around has to be asked of the spawner, as AutoCall does.
std::optional<VisitorManager::SpecificVisitor> VisitorManager::GetSpecificVisitor(Visitor::Kind kind) const {
    for (const SpecificVisitor& visitor : _specificVisitors)
        if (visitor.kind == kind)
            return visitor;
    return std::nullopt;
}

// Keeps at most one record per kind: a new spawn overwrites the instance id of the one before.
void VisitorManager::RegisterSpecificVisitor(Visitor::Kind kind, int instanceID) {
    for (SpecificVisitor& visitor : _specificVisitors)
        if (visitor.kind == kind) {
            visitor.instanceID = instanceID;
            return;
        }
    _specificVisitors.push_back({kind, instanceID});
}

void VisitorManager::SpawnSpecificVisitor(Visitor::Kind kind) {
    if (!IsSpecificVisitor(kind))
        return;
    const TableContainer* tables = Tables();
    const auto row = tables != nullptr ? tables->Visitor().GetUnit(kind) : nullptr;
    LoadedObjectManager* spawner = LoadedObjectManager::Instance();
    if (!row || spawner == nullptr) {
        engine::Log::Warning(
            engine::Format("{0}::{1}: no visitor row or spawner. kind={2}", ClassName, "SpawnSpecificVisitor", kind));
        return;
    }
    const int visitorID = row->id;
    engine::Handle<VisitorManager> self(this);
    // The kind is recorded only once the spawner reports success, so a failed spawn leaves the
    // earlier record as it was and shows neither dialogue nor notification.
    spawner->SpawnVisitor(Managed::AreaCode::FlowerShop, visitorID, Visitor::CallType::None,
                          [self, kind, visitorID](bool success, int instanceID) {
                              VisitorManager* manager = self.Get();
                              if (!success || manager == nullptr)
                                  return;
                              manager->RegisterSpecificVisitor(kind, instanceID);
                              if (DialogueManager* dialogues = DialogueManager::Instance())
                                  if (const auto code = AppearanceDialogue(kind))
                                      dialogues->TryDialogue(*code);
                              const TableContainer* tables = Tables();
                              // Looked up again by id, so the callback does not depend on the row
                              // or the tables pointer found before the spawn.
                              const auto spawned = tables != nullptr ? tables->Visitor().GetUnit(visitorID) : nullptr;
                              IPlayUIManager* ui = IPlayUIManager::Instance();
                              IPlayMainPanel* panel = ui != nullptr ? ui->MainPanel() : nullptr;
                              if (panel != nullptr && spawned)
                                  panel->GuideNotification().ShowApeearanceNotification(
                                      Managed::AreaCode::FlowerShop, spawned->localName.GetLocalizedString());
                          });
}

// ---- Automatic calls

void VisitorManager::StartAutoCallCoroutine() {
    // Stopping first keeps a repeated start from leaving two pairs of timers running, which would
    // double the calls.
    StopAutoCallCoroutine();
    _autoCallCoroutine = StartRoutine(AutoCallRoutine());
    _aquariumAutoCallCoroutine = StartRoutine(AquariumAutoCallRoutine());
}

void VisitorManager::StopAutoCallCoroutine() {
    StopRoutine(_autoCallCoroutine);
    StopRoutine(_aquariumAutoCallCoroutine);
    _autoCallCoroutine = {};
    _aquariumAutoCallCoroutine = {};
}

engine::Routine VisitorManager::AutoCallRoutine() {
    // Read once when the routine starts, so a changed interval takes effect only after
    // StartAutoCallCoroutine runs again. An interval of 0 or less switches the automatic calls
    // off.
    const int interval = CallSettings().autoCallInterval;
    if (interval < 1)
        co_return;
    engine::WaitForSeconds wait{static_cast<float>(interval)};
    while (true) {
        // Waits before the first call, unlike the aquarium routine: with an interval of 30 the
        // calls come after 30, 60 and 90 seconds.
        co_await wait;
        AutoCall();
    }
}

// Each tick draws one kind by weight and then either spawns a special visitor or calls a group of
// buyers.
void VisitorManager::AutoCall() {
    const TableContainer* tables = Tables();
    StorageContainer* storages = Storages();
    if (tables == nullptr || storages == nullptr)
        return;
    const auto& kinds = tables->VisitorCall().AutoCallKinds();
    // An empty table leaves nothing to draw from, and the index below needs at least one entry.
    if (kinds.empty())
        return;
    std::vector<int> weights;
    weights.reserve(kinds.size());
    for (const Visitor::AutoCallWeight& entry : kinds)
        weights.push_back(entry.weight);
    const Visitor::Kind kind =
        kinds[static_cast<std::size_t>(Vantor::Utility::UtilFunctions::GetRandomWithWeight(weights))].kind;

    bool buyersCall = false;
    if (IsSpecificVisitor(kind)) {
        const auto known = GetSpecificVisitor(kind);
        const LoadedObjectManager* spawner = LoadedObjectManager::Instance();
        const auto row = tables->Visitor().GetUnit(kind);
        // A special visitor who is still present is not doubled. If the thief is drawn while the
        // last one is around, or while the player does not own that visitor yet, buyers come
        // instead, so the tick is not wasted.
        if (known && spawner != nullptr && spawner->ExistVisitor(known->instanceID))
            buyersCall = true;
        else if (row && storages->Visitor().ExistVisitor(row->id))
            SpawnSpecificVisitor(kind);
        else
            buyersCall = true;
    } else if (kind == Visitor::Kind::FlowerBuyer || kind == Visitor::Kind::AquariumVisitor) {
        // Any other kind drawn leaves buyersCall false, and the tick passes without a call.
        buyersCall = true;
    }
    if (!buyersCall)
        return;
    const int number = CallSettings().numManualCall;
    // All or nothing: when the shop cannot take the whole group, nobody is called and the next
    // tick draws afresh.
    if (IsCanCallNumberOfVisitors(Managed::AreaCode::FlowerShop, number))
        ArrangeNewVisitors(Visitor::CallType::Manual, Managed::AreaCode::FlowerShop, number);
}

engine::Routine VisitorManager::AquariumAutoCallRoutine() {
    const int interval = CallSettings().aquariumAutoCallInterval;
    if (interval < 1)
        co_return;
    engine::WaitForSeconds wait{static_cast<float>(interval)};
    while (true) {
        // Calls before waiting: with an interval of 30 the calls come at 0, 30 and 60 seconds.
        AquariumCall();
        co_await wait;
    }
}

// Needs at least one fish in the tank and one owned aquarium visitor. The visitor is spawned
// straight into the flower shop without asking IsCanCallNumberOfVisitors, and the outcome of the
// spawn is not followed up.
void VisitorManager::AquariumCall() {
    StorageContainer* storages = Storages();
    LoadedObjectManager* spawner = LoadedObjectManager::Instance();
    if (storages == nullptr || spawner == nullptr || storages->World().GetFishInTankCount() < 1 ||
        _callableAquariumVisitorIDs.empty())
        return;
    // Every listed visitor is drawn without weights, unlike the buyers. The list was found
    // non-empty above, so there is an index to draw.
    const int index = engine::Random::Range(0, static_cast<int>(_callableAquariumVisitorIDs.size()));
    spawner->SpawnVisitor(Managed::AreaCode::FlowerShop, _callableAquariumVisitorIDs[static_cast<std::size_t>(index)],
                          Visitor::CallType::None, nullptr);
}
