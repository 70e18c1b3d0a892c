#pragma once

#include "game/data/AppConditionsContext.h"
#include "game/data/AppStoreContext.h"
#include "game/data/DBHandler.h"
#include "game/data/StorageContainer.h"
#include "game/data/settings/AppSettingContainer.h"
#include "game/tables/ConsumablesTable.h"
#include "game/tables/CurrencyTable.h"
#include "game/tables/ManagedTableUnit.h"
#include "game/tables/StaffTableUnit.h"
#include "game/tables/TableContainer.h"
#include "game/tables/defines/BundleItem.h"
#include "game/tables/shared/AppStartingInformation.h"
#include "game/tables/shared/DBInitialInfo.h"

#include "engine/core/Handle.h"
#include "vantor/Domain/Staff.h"
#include "vantor/Framework/BaseAppDataManager.h"
#include "vantor/Framework/BaseDBHandler.h"
#include "vantor/Managed/Code.h"
#include "vantor/Managed/CollectHow.h"
#include "vantor/Managed/ConsumablesCode.h"
#include "vantor/Managed/ConsumeWhere.h"
#include "vantor/Managed/CurrencyCode.h"
#include "vantor/Managed/Item.h"
#include "vantor/Utility/LongBitFlags.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

// The one owner of the player's data and of the game's static data for the whole run, and the single door through
// which the game gains or spends anything: CollectManagedItem and ConsumeManagedItem route an item by its kind to the
// storage that keeps it. It also answers how much of a thing the player has and which table row describes it, and
// keeps the flags of the session.
//
// Every kind with a storage is routed: experience, currencies, area products, facilities, staff with their dresses
// and stories, visitor stories and consumables are gained here; consumables, area products and currencies are
// spent here. The other kinds (areas, visitors, animals) are refused with a log line: their storages have operations
// of their own for them.
class AppDataManager : public Vantor::Framework::BaseAppDataManager, public BundleItem::ICollector {
public:
    // The single instance, or none before the first manager wakes and after it is destroyed.
    static AppDataManager* Instance();
    // Builds the data manager's object with its settings, tables and storages read from the shipped content;
    // adjustSettings may change the settings before anything reads them.
    static AppDataManager* CreateFromContent(const std::function<void(AppSettingContainer&)>& adjustSettings = {});

    // The first manager becomes the instance and survives every scene load; a copy a later scene brings destroys
    // its object.
    void Awake() override;
    void OnDestroy() override;
    // Pausing (a phone sending the game to the background) and quitting write the dirty storages to the preferences
    // store at once, so nothing since the last change is lost. The countdown of the automatic save runs on as it was.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Validates the tables, then registers, loads and initialises the storages and binds a new database handler;
    // then takes the language from the preferences (or gives them the current locale). False at once after a
    // success. False as well when the tables or the storages failed: IsInitialized stays false and the next call
    // runs it all again, so callers test IsInitialized and show the failure.
    //
    // Each call also hands the server's services to those that use them: the game clock gets the server-time
    // request and the new handler as the one told of a taken-over session, the storages' gain and spend reports go
    // to the REST connector, and a live connector gets the server addresses of the system settings.
    bool Initialize() override;

    AppSettingContainer* Settings() const;
    TableContainer* Tables() const;
    StorageContainer* Storages() const;
    // Created by Initialize; none before.
    ::DBHandler* DBHandler() const;

    bool IsServerLogined() const { return _isServerLogined; }
    bool IsGuestLogin() const { return _isGuestLogin; }
    bool IsVisitMode() const { return _isVisitMode; }
    const std::string& HostUserID() const { return _hostUserID; }
    // Play scenes started since the login scene last ended into the play scene.
    int PlaySceneRound() const { return _playSceneRound; }
    void SetPlaySceneRound(int round) { _playSceneRound = round; }
    bool IsFirstPlayScene() const { return _playSceneRound < 2; }

    void SetServerLogined(bool isLogined) { _isServerLogined = isLogined; }
    void SetGuest(bool isGuest) { _isGuestLogin = isGuest; }
    void SetVisitMode(bool on) { _isVisitMode = on; }
    void SetHostUserID(std::string id) { _hostUserID = std::move(id); }

    void SetAppStartInformation(const DBInitialInfo& dbInitialInfo);
    const AppStartingInformation& AppStartingInfo() const { return _appStartingInfo; }
    // Coupons are not offered in this edition: always false.
    bool IsActiveCoupon(const std::string& stroeCode) const;

    // Both hand the database handler's result to callback; before Initialize there is no handler and it hears false.
    void GetDataFromDB(std::string userID, std::function<void(bool)> callback);
    void GetHostDataFromDB(std::string hostID, std::function<void(bool)> callback);

    // The amount is refused when negative (for experience and currencies, where it counts). A currency item's id is
    // the currency table's row id, turned into its currency code here; a row id without a row is refused.
    bool CollectManagedItem(const Managed::Item& item, Managed::CollectHow how) override;
    bool CollectManagedItem(Managed::Code code, int id, std::int64_t amount, Managed::CollectHow how);
    // Gives back what a spend took when the exchange it paid for is refused: currencies, consumables and area
    // products, the kinds that can be spent. The amount returns without a gain, so no quest or mark counts it.
    bool GiveBackManagedItem(const Managed::Item& item, Managed::CollectHow how);
    // A spend beyond the amount held is refused silently; a negative one, or one of a kind that cannot be spent,
    // with a log line.
    bool ConsumeManagedItem(const Managed::Item& item, Managed::ConsumeWhere where);
    bool ConsumeManagedItem(Managed::Code code, int id, std::int64_t amount, Managed::ConsumeWhere where);
    // The user storage's IncreaseExp: the new experience.
    std::int64_t IncreaseExp(std::int64_t amount, Managed::CollectHow how);
    std::int64_t GetCollectedAmount(Managed::Code code, int id);
    // The first row of that kind the player holds, with its amount; else the kind's last row with 0; else none.
    std::pair<ConsumablesTable::Row, std::int64_t> GetConsumablesData(Managed::ConsumablesCode consumablesCode);

    // Thin forwards to the tables; a missing row gives null, None or 0.
    const ManagedTableUnit* GetManagedTableUnit(Managed::Code code, int id) const;
    CurrencyTable::Row GetCurrencyTableUnit(Managed::CurrencyCode code) const;
    Managed::CurrencyCode GetCurrencyCode(int id) const;
    std::shared_ptr<StaffTableUnit> GetStaffTableUnit(Staff::Code code) const;
    int GetStaffID(Staff::Code code) const;
    Staff::Code GetStaffCode(int id) const;
    Managed::ConsumablesCode GetConsumablesCode(int id) const;

private:
    // The local step of a save: every dirty storage of the player to the preferences store, committed now.
    void WriteStoragesLocally(const char* operation);
    void ApplyLanguage();
    void WireServerServices(const std::shared_ptr<::DBHandler>& handler);

    // The storages once they are loaded; before that a gain or a spend would be lost at the load, so none is taken.
    StorageContainer* RequireStorages(const char* operation) const;
    TableContainer* RequireTables(const char* operation) const;
    bool RefuseNegative(const char* operation, Managed::Code code, int id, std::int64_t amount) const;
    Managed::CurrencyCode CurrencyCodeOf(const char* operation, int id, std::int64_t amount) const;
    std::int64_t HeldAmount(StorageContainer& storages, Managed::Code code, int id) const;

    static void RegisterReset();

    static inline engine::Handle<AppDataManager> _instance;

    bool _isServerLogined = false;
    bool _isGuestLogin = true;
    bool _isVisitMode = false;
    std::string _hostUserID;
    AppStartingInformation _appStartingInfo;
    int _playSceneRound = 0;

    AppConditionsContext _conditionsContext;
    AppStoreContext _storeContext;
};
