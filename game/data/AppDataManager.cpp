/*
 * Routes gains, spends and amount queries by item kind to the storage that keeps the item, and
 * ties that data to the life of the process. Awake claims the shared instance, Initialize loads
 * the data and publishes the condition and store contexts, and OnDestroy withdraws them. Until
 * Initialize succeeds, RequireStorages turns gains, spends and amount queries away, and pausing or
 * quitting writes nothing. Public calls pass through small guards (RequireStorages, RequireTables,
 * RefuseNegative, CurrencyCodeOf) that log the reason, so their callers only have to return an
 * empty answer.
 */
#include "game/data/AppDataManager.h"

#include "vantor/Managed/CodeName.h"

#include "engine/core/GameObject.h"
#include "engine/events/ProcessReset.h"
#include "engine/localization/Localization.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/storages/IServerReport.h"
#include "vantor/Conditions/Checker.h"
#include "vantor/Network/APIConnector.h"
#include "vantor/Network/APIServerClock.h"
#include "vantor/Time/TimeManager.h"

#include <optional>
#include <string_view>

namespace {

// Log lines name a kind as it is declared; a number without a name is written as the number.

// The bits of a save mask, as a number for the log.
std::int64_t MaskValue(const Vantor::Utility::LongBitFlags& mask) {
    // Rebuilt by testing the bit of each type in StorageContainer::Types, so a bit that belongs to
    // no listed type does not show. With the bits 1 and 4 set, the result is 0 | 1 | 4 = 5.
    std::int64_t value = 0;
    for (const auto& info : StorageContainer::Types)
        if (mask.HasValue(StorageContainer::Bit(info.type)))
            value |= StorageContainer::Bit(info.type);
    return value;
}

// The storages' gain and spend reports, sent through the live REST connector while the manager has a server session.
class ConnectorReport final : public IServerReport {
public:
    // Holds a handle, not a pointer, because the reporter is handed to IServerReport and can
    // outlast the manager; a destroyed manager then reads as no session.
    explicit ConnectorReport(engine::Handle<AppDataManager> manager) : _manager(manager) {}

    bool HasServerSession() const override {
        // The handle is tested first, so the login flag is read only from a live manager. A login
        // without a connector does not count as a session, since there would be nothing to send
        // through.
        return _manager && _manager->IsServerLogined() && Vantor::Network::APIConnector::Instance() != nullptr;
    }
    void CurrencyCollect(Managed::CollectHow collectHow, Managed::CurrencyCode currency, std::int64_t delta) override {
        // The connector is looked up anew for each report instead of being kept, and without one
        // the report is dropped silently. Here and in the reports below the login is not tested;
        // that question belongs to HasServerSession.
        if (auto* connector = Vantor::Network::APIConnector::Instance())
            connector->CurrencyCollect(collectHow, currency, delta);
    }
    void ExpCollect(Managed::CollectHow collectHow, std::int64_t delta) override {
        if (auto* connector = Vantor::Network::APIConnector::Instance())
            connector->ExpCollect(collectHow, delta);
    }
    void CurrencyConsume(Managed::ConsumeWhere consumeWhere, Managed::CurrencyCode currency,
                         std::int64_t delta) override {
        if (auto* connector = Vantor::Network::APIConnector::Instance())
            connector->CurrencyConsume(consumeWhere, currency, delta);
    }
    void UpdatePreference(const std::string& langCode) override {
        if (auto* connector = Vantor::Network::APIConnector::Instance())
            connector->UpdatePreference(langCode);
    }

private:
    engine::Handle<AppDataManager> _manager;
};

// The handler a load from the server goes through; before Initialize there is none: that is logged with the
// operation and the id, and the callback answers false.
::DBHandler* LoadingHandler(::DBHandler* handler, const std::string& typeName, const char* operation,
                            const char* idName, const std::string& id, const std::function<void(bool)>& callback) {
    // With a handler the callback is left alone, and answering it becomes the handler's task.
    if (handler != nullptr)
        return handler;
    engine::Log::Error(engine::Format("{0}::{1}: there is no database handler before Initialize. {2}({3})", typeName,
                                      operation, idName, id));
    // The callback runs here, before the load call returns to its caller, so a caller must be
    // ready for the answer by the time it asks. The test is needed because calling an empty
    // std::function throws.
    if (callback)
        callback(false);
    return nullptr;
}

} // namespace

void AppDataManager::RegisterReset() {
    // A function-local static is initialised once per process, so the reset is registered a single
    // time however many managers wake.
    static const int resetId = engine::ProcessReset::Register([] { _instance.Reset(); });
    (void)resetId;
}

AppDataManager* AppDataManager::CreateFromContent(const std::function<void(AppSettingContainer&)>& adjustSettings) {
    engine::GameObject* data = engine::GameObject::Create("DataManager");
    auto* settings = data->AddComponent<AppSettingContainer>();
    settings->LoadFromContent();
    // The adjustment comes after the content is read, or loading would overwrite it, and before
    // the tables and storages are added, so that they are created with the final settings in
    // place.
    if (adjustSettings)
        adjustSettings(*settings);
    auto* tables = data->AddComponent<TableContainer>();
    auto* storages = data->AddComponent<StorageContainer>();
    storages->LoadFromContent();
    // The manager is added last, and its three pointers are wired only after AddComponent returns.
    // Awake therefore must not use the settings, tables or storages; the work that needs them
    // waits for Initialize.
    auto* manager = data->AddComponent<AppDataManager>();
    manager->settings = settings;
    manager->tables = tables;
    manager->storages = storages;
    return manager;
}

AppDataManager* AppDataManager::Instance() {
    return _instance.Get();
}

void AppDataManager::Awake() {
    RegisterReset();
    AppDataManager* current = _instance.Get();
    // Comparing with this lets the same manager wake twice without destroying itself. A copy
    // leaves before it touches _instance, so the first manager stays in charge.
    if (current != nullptr && current != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    _instance = this;
    // Only the manager is set at this point. The context gets its tables, and becomes visible to
    // the checker, when Initialize succeeds.
    _conditionsContext.SetManager(this);
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void AppDataManager::OnDestroy() {
    // Both contexts are members of this object, so a global pointer to them must not outlive it.
    // Each global is cleared only if it still points here: when a copy refused by Awake is
    // destroyed, the contexts and the instance of the surviving manager stay in place.
    if (Conditions::Checker::Context() == &_conditionsContext)
        Conditions::Checker::SetContext(nullptr);
    if (StoreItem::Context() == &_storeContext)
        StoreItem::SetContext(nullptr);
    if (_instance.Get() == this)
        _instance.Reset();
}

void AppDataManager::OnApplicationPause(bool paused) {
    // Coming back from a pause also calls this, with false, and writes nothing.
    if (paused)
        WriteStoragesLocally("OnApplicationPause");
}

void AppDataManager::OnApplicationQuit() {
    WriteStoragesLocally("OnApplicationQuit");
}

void AppDataManager::WriteStoragesLocally(const char* operation) {
    // Before the storages are loaded their records are only defaults; writing them would replace what is stored.
    if (!IsInitialized())
        return;
    StorageContainer* storageContainer = Storages();
    if (storageContainer == nullptr)
        return;
    // The mask names the storages written by this call and feeds both the pending uploads and the
    // log line. The order matters: records first, then their pending marks, then one commit for
    // both. If the commit came before the marks, a process ending in between could keep a changed
    // record without the note that it still has to be uploaded.
    const Vantor::Utility::LongBitFlags saved = storageContainer->SaveAndGetSaved();
    // The handler keeps them pending under its own key, committed below with the records themselves.
    if (::DBHandler* handler = DBHandler())
        handler->AddPendingUploadTypes(saved);
    // The process may end before the frame does, so the writes are committed now rather than at the frame's end.
    if (!engine::PlayerPrefs::Save())
        engine::Log::Error(engine::Format("{0}::{1}: the preferences store could not be written; it is tried again "
                                          "at the end of the frame. savedTypes={2}",
                                          TypeName(), operation, MaskValue(saved)));
}

bool AppDataManager::Initialize() {
    if (IsInitialized())
        return false;

    // Each attempt gets its own handler, so a retry after a failure does not continue with the one
    // from the failed attempt.
    auto handler = std::make_shared<::DBHandler>();
    // The check captures a handle instead of this, because the handler is shared and may be asked
    // after the manager is gone; the answer is then false.
    handler->SetSessionCheck([self = engine::Handle<AppDataManager>(this)] { return self && self->IsServerLogined(); });
    // The handler and the server services are in place before the base Initialize runs, because
    // that call does the loading.
    _dbHandler = handler;
    WireServerServices(handler);
    const bool ready = BaseAppDataManager::Initialize();
    if (ready) {
        // The contexts are published only after a successful load, so conditions and store items
        // are not answered from half-loaded data. Manager and tables are set before SetContext,
        // which means the checker never sees this context without them.
        _conditionsContext.SetManager(this);
        _conditionsContext.SetTables(Tables());
        Conditions::Checker::SetContext(&_conditionsContext);
        _storeContext.SetManager(this);
        StoreItem::SetContext(&_storeContext);
    } else {
        engine::Log::Error(engine::Format("{0}::{1}: the tables or the storages failed; the player's data is not "
                                          "loaded and the next call tries again.",
                                          TypeName(), "Initialize"));
    }

    // Runs after a failed load too, so a locale is settled in either case.
    ApplyLanguage();
    return ready;
}

void AppDataManager::WireServerServices(const std::shared_ptr<::DBHandler>& handler) {
    // The callables below share this handle. They are stored in places that live beyond the
    // manager, so each tests it before use and answers false or nothing once the manager is
    // destroyed.
    const engine::Handle<AppDataManager> self(this);
    // The clock is given a question to ask, not the current flag, so a later login or logout takes
    // effect without wiring it again.
    Vantor::TimeUtility::TimeManager::SetServerClock(
        std::make_shared<Vantor::Network::APIServerClock>([self] { return self && self->IsServerLogined(); }));
    Vantor::TimeUtility::TimeManager::SetDuplicatedUserHandler(handler);
    IServerReport::SetReporter(std::make_shared<ConnectorReport>(self));

    // Read at each request, so a connector made later, or settings changed later, are followed.
    using Connector = Vantor::Network::APIConnector;
    Connector::SetSettingsSource([self]() -> std::optional<Connector::ServerSettings> {
        const AppSettingContainer* settingContainer = self ? self->Settings() : nullptr;
        // Covers a destroyed manager as well as one whose settings are not wired: the connector
        // gets no settings at all, not a set of empty addresses.
        if (settingContainer == nullptr)
            return std::nullopt;
        const SystemSettings& system = settingContainer->System();
        // The develop flag and both addresses are passed on as they are; which address applies is
        // not decided here.
        return Connector::ServerSettings{system.DevelopOnly(), system.LiveServerUrl(), system.DevelopServerURL()};
    });
}

void AppDataManager::ApplyLanguage() {
    StorageContainer* storageContainer = Storages();
    if (storageContainer == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: the storage container is not wired; no language is set.",
                                          TypeName(), "Initialize"));
        return;
    }
    PreferencesStorage& preferences = storageContainer->Preferences();
    const std::string languageCode = preferences.GetLanguageCode();
    // An empty code means that no language is stored yet, so the preferences take over the current
    // locale; otherwise the stored code wins. With nothing stored and the locale "en", the
    // preferences become "en"; with "ko" stored, the locale becomes "ko".
    if (languageCode.empty())
        preferences.SetLanguageCode(engine::Localization::SelectedLocale());
    else
        engine::Localization::SetSelectedLocale(languageCode);
}

AppSettingContainer* AppDataManager::Settings() const {
    // The cast gives null when nothing is wired and also when the wired object is of another kind,
    // so callers have a single case to test. Tables and Storages work the same way.
    return dynamic_cast<AppSettingContainer*>(BaseSettings());
}

TableContainer* AppDataManager::Tables() const {
    return dynamic_cast<TableContainer*>(BaseTables());
}

StorageContainer* AppDataManager::Storages() const {
    return dynamic_cast<StorageContainer*>(BaseStorages());
}

::DBHandler* AppDataManager::DBHandler() const {
    // Only Initialize sets the handler, and always to this kind.
    return static_cast<::DBHandler*>(BaseDB());
}

void AppDataManager::SetAppStartInformation(const DBInitialInfo& dbInitialInfo) {
    _appStartingInfo.SetDataFromDB(std::optional<DBInitialInfo>(dbInitialInfo));
}

bool AppDataManager::IsActiveCoupon(const std::string& stroeCode) const {
    return _appStartingInfo.coupon.IsActiveCoupone(stroeCode);
}

void AppDataManager::GetDataFromDB(std::string userID, std::function<void(bool)> callback) {
    // The id and the callback are lent to LoadingHandler by reference and moved only after it has
    // returned a handler, so its log line and its false answer still see them whole. On null there
    // is nothing left to do, as the callback has been answered.
    if (::DBHandler* handler = LoadingHandler(DBHandler(), TypeName(), "GetDataFromDB", "userID", userID, callback))
        handler->LoadDataFromDB(std::move(userID), std::move(callback));
}

void AppDataManager::GetHostDataFromDB(std::string hostID, std::function<void(bool)> callback) {
    if (::DBHandler* handler = LoadingHandler(DBHandler(), TypeName(), "GetHostDataFromDB", "hostID", hostID, callback))
        handler->LoadHostDataFromDB(std::move(hostID), std::move(callback));
}

StorageContainer* AppDataManager::RequireStorages(const char* operation) const {
    StorageContainer* storageContainer = Storages();
    // Both tests are needed: the container is wired when the object is built, long before its
    // records are loaded, and a change made in between would be overwritten by the load.
    if (!IsInitialized() || storageContainer == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: the player's data is not initialised; nothing is read or changed.",
                                          TypeName(), operation));
        return nullptr;
    }
    return storageContainer;
}

TableContainer* AppDataManager::RequireTables(const char* operation) const {
    // Only the wiring is tested, not IsInitialized, so a table lookup is not held back by storages
    // that are not loaded.
    TableContainer* tableContainer = Tables();
    if (tableContainer == nullptr)
        engine::Log::Error(engine::Format("{0}::{1}: the table container is not wired.", TypeName(), operation));
    return tableContainer;
}

// True means refused and already logged, so the caller returns false at once. Zero is allowed: -1
// is refused, 0 and 1 pass.
bool AppDataManager::RefuseNegative(const char* operation, Managed::Code code, int id, std::int64_t amount) const {
    if (amount >= 0)
        return false;
    engine::Log::Error(engine::Format("{0}::{1}: a negative amount is refused. code={2}, id={3}, amount={4}",
                                      TypeName(), operation, Managed::CodeName(code), id, amount));
    return true;
}

std::int64_t AppDataManager::HeldAmount(StorageContainer& storages, Managed::Code code, int id) const {
    // Owned-or-not kinds answer 1 or 0; the facility and staff answers follow the visit.
    switch (code) {
    case Managed::Code::Exp:
        return storages.User().Exp();
    case Managed::Code::Currency: {
        // GetCurrencyCode is called directly, not through CurrencyCodeOf, because asking about an
        // id without a row is no error here: the player simply holds 0 of it.
        const Managed::CurrencyCode currencyCode = GetCurrencyCode(id);
        return currencyCode == Managed::CurrencyCode::None ? 0 : storages.Currency().GetAmount(currencyCode);
    }
    case Managed::Code::AreaProduct:
        return storages.AreaProduct().GetItemAmount(id);
    case Managed::Code::Facility:
        return storages.Facility().ExistFacility(id) ? 1 : 0;
    case Managed::Code::Staff:
        return storages.Staff().ExistStaff(id) ? 1 : 0;
    case Managed::Code::StaffDress:
        return storages.Staff().ExistDress(id) ? 1 : 0;
    case Managed::Code::StaffStory:
        return storages.Staff().ExistStory(id) ? 1 : 0;
    case Managed::Code::Visitor:
        return storages.Visitor().ExistVisitor(id) ? 1 : 0;
    case Managed::Code::VisitorStory:
        return storages.Visitor().ExistStory(id) ? 1 : 0;
    case Managed::Code::Animal:
        return storages.Animal().ExistAnimal(id) ? 1 : 0;
    case Managed::Code::Consumables:
        return storages.Consumables().GetAmount(id);
    default:
        return 0;
    }
}

Managed::CurrencyCode AppDataManager::CurrencyCodeOf(const char* operation, int id, std::int64_t amount) const {
    // The currency storage is keyed by the currency code; an id without a row would make an entry of no currency.
    const Managed::CurrencyCode currencyCode = GetCurrencyCode(id);
    // None also comes back when the tables are not wired, which RequireTables has logged by then.
    // Either way the caller must stop before it touches the currency storage.
    if (currencyCode == Managed::CurrencyCode::None)
        engine::Log::Error(engine::Format("{0}::{1}: the currency table has no row with this id; nothing changes. "
                                          "code={2}, id={3}, amount={4}",
                                          TypeName(), operation, Managed::CodeName(Managed::Code::Currency), id,
                                          amount));
    return currencyCode;
}

bool AppDataManager::CollectManagedItem(const Managed::Item& item, Managed::CollectHow how) {
    return CollectManagedItem(item.code, item.id, item.amount, how);
}

bool AppDataManager::CollectManagedItem(Managed::Code code, int id, std::int64_t amount, Managed::CollectHow how) {
    constexpr const char* operation = "CollectManagedItem";
    // This first switch only sorts out kinds that cannot be gained, so they get their own log line
    // even before the data is loaded. A kind added later needs a case in both switches: listed
    // only here, it would reach the default of the second one and be refused without a log line.
    switch (code) {
    case Managed::Code::Exp:
    case Managed::Code::Currency:
    case Managed::Code::AreaProduct:
    case Managed::Code::Facility:
    case Managed::Code::Staff:
    case Managed::Code::StaffDress:
    case Managed::Code::StaffStory:
    case Managed::Code::VisitorStory:
    case Managed::Code::Consumables:
        break;
    default:
        engine::Log::Error(engine::Format("{0}::{1}: 획득 불가능 아이템. code={2}, id={3}, amount={4}", TypeName(),
                                          operation, Managed::CodeName(code), id, amount));
        return false;
    }
    StorageContainer* storageContainer = RequireStorages(operation);
    if (storageContainer == nullptr)
        return false;

    switch (code) {
    case Managed::Code::Exp:
        // The sign is checked before the storage is called, because experience is gained through
        // this path and must not shrink by it.
        if (RefuseNegative(operation, code, id, amount))
            return false;
        storageContainer->User().IncreaseExp(amount, how);
        return true;
    case Managed::Code::Currency: {
        if (RefuseNegative(operation, code, id, amount))
            return false;
        // The item carries a table row id while the storage is keyed by currency code, so the id
        // is translated before anything changes.
        const Managed::CurrencyCode currencyCode = CurrencyCodeOf(operation, id, amount);
        if (currencyCode == Managed::CurrencyCode::None)
            return false;
        storageContainer->Currency().Increase(currencyCode, amount, how);
        return true;
    }
    case Managed::Code::AreaProduct:
        // The amount is not passed on, here or for facilities, staff, dresses and stories, which
        // is why its sign is not checked for them. An item with amount 5 still makes one AddItem
        // call, and the answer is the storage's own.
        return storageContainer->AreaProduct().AddItem(id, how);
    case Managed::Code::Facility: {
        TableContainer* tableContainer = RequireTables(operation);
        if (tableContainer == nullptr)
            return false;
        // The slot a facility stands in is named by its row; without a row there is no slot to fill.
        const FacilityTable::Unit row = tableContainer->Facility().GetUnit(id);
        if (!row) {
            engine::Log::Error(engine::Format("{0}::{1}: the facility table has no row with this id; nothing "
                                              "changes. code={2}, id={3}, amount={4}",
                                              TypeName(), operation, Managed::CodeName(code), id, amount));
            return false;
        }
        // The row supplies the slot and the id says what goes into it, so the caller does not need
        // to know the layout.
        return storageContainer->Facility().CollectFacility(row->facilityLayoutCode, id, how);
    }
    case Managed::Code::Staff:
        return storageContainer->Staff().AddStaff(id, how);
    case Managed::Code::StaffDress:
        return storageContainer->Staff().AddDress(id, how);
    case Managed::Code::StaffStory:
        return storageContainer->Staff().AddStory(id, how);
    case Managed::Code::VisitorStory:
        return storageContainer->Visitor().AddStory(id, how);
    case Managed::Code::Consumables:
        if (RefuseNegative(operation, code, id, amount))
            return false;
        // Experience and currency answer true once the call is made; here success depends on what
        // Increase returns, and 0 counts as a failure.
        return storageContainer->Consumables().Increase(id, amount, how) > 0;
    default:
        return false;
    }
}

bool AppDataManager::GiveBackManagedItem(const Managed::Item& item, Managed::CollectHow how) {
    constexpr const char* operation = "GiveBackManagedItem";
    // These are the same three kinds that ConsumeManagedItem accepts, and the two lists must stay
    // alike, or a spend could be made that cannot be returned.
    if (item.code != Managed::Code::Currency && item.code != Managed::Code::Consumables &&
        item.code != Managed::Code::AreaProduct) {
        engine::Log::Error(engine::Format("{0}::{1}: only what can be spent can be given back. code={2}, id={3}",
                                          TypeName(), operation, Managed::CodeName(item.code), item.id));
        return false;
    }
    StorageContainer* storageContainer = RequireStorages(operation);
    // The storages are tested first, so data that is not loaded yields one log line and the amount
    // is not looked at.
    if (storageContainer == nullptr || RefuseNegative(operation, item.code, item.id, item.amount))
        return false;
    switch (item.code) {
    case Managed::Code::Currency: {
        const Managed::CurrencyCode currencyCode = CurrencyCodeOf(operation, item.id, item.amount);
        if (currencyCode == Managed::CurrencyCode::None)
            return false;
        storageContainer->Currency().GiveBack(currencyCode, item.amount, how);
        return true;
    }
    case Managed::Code::Consumables:
        // Only the currency storage is told the caller's reason; for consumables and area products
        // it is not passed on.
        storageContainer->Consumables().GiveBack(item.id, item.amount);
        return true;
    case Managed::Code::AreaProduct: {
        // A spend never removes the entry; a reason other than a harvest or a catch raises only the update.
        AreaProductStorage& areaProduct = storageContainer->AreaProduct();
        // Without an entry there was no spend to return, so the call is refused without a log line
        // and no entry is created.
        if (!areaProduct.IsExist(item.id))
            return false;
        // None replaces the caller's reason on purpose: passing on a harvest would count the
        // returned amount as a new harvest.
        areaProduct.IncreaseAmount(item.id, item.amount, Managed::CollectHow::None);
        return true;
    }
    default:
        return false;
    }
}

bool AppDataManager::ConsumeManagedItem(const Managed::Item& item, Managed::ConsumeWhere where) {
    return ConsumeManagedItem(item.code, item.id, item.amount, where);
}

bool AppDataManager::ConsumeManagedItem(Managed::Code code, int id, std::int64_t amount, Managed::ConsumeWhere where) {
    constexpr const char* operation = "ConsumeManagedItem";
    if (code != Managed::Code::Currency && code != Managed::Code::Consumables && code != Managed::Code::AreaProduct) {
        engine::Log::Error(engine::Format("{0}::{1}: 소모가 불가능한 아이템. code={2}, id={3}", TypeName(), operation,
                                          Managed::CodeName(code), id));
        return false;
    }
    StorageContainer* storageContainer = RequireStorages(operation);
    // The negative amount has to be stopped before the comparisons below, because they would let
    // it through: with 3 held and an amount of -2, the test 3 >= -2 is true.
    if (storageContainer == nullptr || RefuseNegative(operation, code, id, amount))
        return false;

    // A spend beyond the amount held is refused without a word.
    switch (code) {
    case Managed::Code::Currency: {
        const Managed::CurrencyCode currencyCode = CurrencyCodeOf(operation, id, amount);
        if (currencyCode == Managed::CurrencyCode::None)
            return false;
        CurrencyStorage& currency = storageContainer->Currency();
        // The amount is tested first, and && skips Decrease when it is too small, so a refused
        // spend leaves the storage untouched. The first member of Decrease's result says whether
        // the spend took place, so the storage can still refuse.
        return currency.HasAmount(currencyCode, amount) && currency.Decrease(currencyCode, amount, where).first;
    }
    case Managed::Code::Consumables: {
        ConsumablesStorage& consumables = storageContainer->Consumables();
        // With 3 held, a spend of 5 stops at 3 >= 5 and Decrease is not called, while a spend of 3
        // goes on to it. Zero passes the test even when nothing is held.
        return consumables.GetAmount(id) >= amount && consumables.Decrease(id, amount, where).first;
    }
    case Managed::Code::AreaProduct: {
        AreaProductStorage& areaProduct = storageContainer->AreaProduct();
        return areaProduct.GetItemAmount(id) >= amount && areaProduct.DecreaseAmount(id, amount, where).first;
    }
    default:
        return false;
    }
}

std::int64_t AppDataManager::IncreaseExp(std::int64_t amount, Managed::CollectHow how) {
    StorageContainer* storageContainer = RequireStorages("IncreaseExp");
    // 0 means that the data is not loaded, as RequireStorages has logged. The amount goes to the
    // user storage as given, without the sign check that CollectManagedItem makes, so callers have
    // to bring a valid one.
    if (storageContainer == nullptr)
        return 0;
    return storageContainer->User().IncreaseExp(amount, how);
}

std::int64_t AppDataManager::GetCollectedAmount(Managed::Code code, int id) {
    // There is no default, so a kind without a case falls out of the switch to the warning below,
    // and a compiler that checks enum switches can point it out. None and Area answer 0 before the
    // storages are asked, and so without a log line.
    switch (code) {
    case Managed::Code::None:
    case Managed::Code::Area:
        return 0;
    case Managed::Code::Exp:
    case Managed::Code::Currency:
    case Managed::Code::AreaProduct:
    case Managed::Code::Facility:
    case Managed::Code::Staff:
    case Managed::Code::StaffDress:
    case Managed::Code::StaffStory:
    case Managed::Code::Visitor:
    case Managed::Code::VisitorStory:
    case Managed::Code::Animal:
    case Managed::Code::Consumables: {
        // The kinds listed here must match the cases of HeldAmount; one missing there would
        // silently count as 0.
        StorageContainer* storageContainer = RequireStorages("GetCollectedAmount");
        return storageContainer ? HeldAmount(*storageContainer, code, id) : 0;
    }
    }
    engine::Log::Warning(engine::Format("GetCollectedAmount:: {0} is Undefined case.", Managed::CodeName(code)));
    return 0;
}

// Several rows can share one consumables code, so the rows are walked in table order until one is
// held. With amounts 0, 4 and 7 the second row is returned with 4, not the sum 11; with only
// zeros, the last row is returned with 0. The row is null when the tables or the kind's list are
// missing, so callers test it first.
std::pair<ConsumablesTable::Row, std::int64_t>
AppDataManager::GetConsumablesData(Managed::ConsumablesCode consumablesCode) {
    TableContainer* tableContainer = RequireTables("GetConsumablesData");
    if (tableContainer == nullptr)
        return {nullptr, 0};
    const auto rows = tableContainer->Consumables().GetList(consumablesCode);
    if (!rows)
        return {nullptr, 0};
    ConsumablesTable::Row last;
    for (const ConsumablesTable::Row& row : *rows) {
        // Empty entries are skipped and never become last, so the fallback is the last real row,
        // or null if there is none.
        if (!row)
            continue;
        // Before the data is loaded each of these calls logs and gives 0, so the walk ends with
        // the last row and 0.
        const std::int64_t amount = GetCollectedAmount(Managed::Code::Consumables, row->id);
        if (amount > 0)
            return {row, amount};
        last = row;
    }
    return {last, 0};
}

const ManagedTableUnit* AppDataManager::GetManagedTableUnit(Managed::Code code, int id) const {
    if (code == Managed::Code::Area) {
        engine::Log::Error(engine::Format("{0}::{1}: 작업 해야 함. code={2}, id={3}", TypeName(), "GetManagedTableUnit",
                                          Managed::CodeName(code), id));
        return nullptr;
    }
    const TableContainer* tableContainer = RequireTables("GetManagedTableUnit");
    return tableContainer ? tableContainer->GetManagedTableUnit(code, id) : nullptr;
}

CurrencyTable::Row AppDataManager::GetCurrencyTableUnit(Managed::CurrencyCode code) const {
    const TableContainer* tableContainer = RequireTables("GetCurrencyTableUnit");
    return tableContainer ? tableContainer->Currency().GetUnit(code) : nullptr;
}

Managed::CurrencyCode AppDataManager::GetCurrencyCode(int id) const {
    const TableContainer* tableContainer = RequireTables("GetCurrencyCode");
    // Amount queries use this translation directly, and gains, spends and returns of currency use
    // it through CurrencyCodeOf. Without the tables all of them see None, so nothing counts as
    // held and nothing changes.
    return tableContainer ? tableContainer->Currency().GetCurrencyCode(id) : Managed::CurrencyCode::None;
}

std::shared_ptr<StaffTableUnit> AppDataManager::GetStaffTableUnit(Staff::Code code) const {
    const TableContainer* tableContainer = RequireTables("GetStaffTableUnit");
    return tableContainer ? tableContainer->Staff().GetUnit(code) : nullptr;
}

int AppDataManager::GetStaffID(Staff::Code code) const {
    const TableContainer* tableContainer = RequireTables("GetStaffID");
    // 0 stands for no staff member, so callers must not treat it as a row id.
    return tableContainer ? tableContainer->Staff().GetStaffID(code) : 0;
}

Staff::Code AppDataManager::GetStaffCode(int id) const {
    const TableContainer* tableContainer = RequireTables("GetStaffCode");
    return tableContainer ? tableContainer->Staff().GetStaffCode(id) : Staff::Code::None;
}

Managed::ConsumablesCode AppDataManager::GetConsumablesCode(int id) const {
    const TableContainer* tableContainer = RequireTables("GetConsumablesCode");
    // Without the table container the answer is None, the same as for an id without a row; only
    // the log line from RequireTables tells the two apart.
    return tableContainer ? tableContainer->Consumables().GetConsumablesCode(id) : Managed::ConsumablesCode::None;
}
