/*
 * Turns a store row id into a grant. ProcessPurchase checks the row's grant cap and picks a route
 * by id: straight to Purchase, by ticket, or by advert. Purchase then charges by the row's payment
 * method and has CollectStoreItem apply the bundle, record the purchase and save. The grant and
 * view counters sit in PlayerPrefs and are changed by the routes, not by Purchase, so a direct
 * call to Purchase neither checks nor uses up a cap.
 */
#include "game/scenes/PurchaseHandler.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/IPlayUIManager.h"
#include "game/scenes/OrbelGameManager.h"
#include "game/scenes/RewardedAdHandler.h"
#include "game/tables/StoreItem.h"
#include "game/tables/TableContainer.h"

#include "engine/core/GameObject.h"
#include "engine/events/ProcessReset.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "vantor/Sound/MusicBox.h"
#include "vantor/Time/TimeManager.h"

#include <ctime>
#include <memory>
#include <utility>

namespace {

constexpr int kTwoViewsRow = 2;
constexpr int kTwoViewsNeeded = 2;
constexpr int kPassViewsNeeded = 3;
constexpr int kCountedRowWithoutAdvert = 344;

// Returns shared ownership, so the row stays alive while the caller works with it. Missing tables
// are logged; an unknown id just gives null.
std::shared_ptr<const StoreTableItemUnit> FindRow(int storeItemID) {
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr || data->Tables() == nullptr) {
        engine::Log::Error(engine::Format("{0}: no tables for store row {1}", PurchaseHandler::ClassName, storeItemID));
        return nullptr;
    }
    std::shared_ptr<StoreItem> item = data->Tables()->Store().GetItemWithID(storeItemID);
    return item != nullptr ? item->TableUnit() : nullptr;
}

void PlayPaymentCompleted() {
    if (auto* musicBox = Vantor::Sound::MusicBox::Instance())
        musicBox->PlaySFX(Vantor::Sound::MusicBox::SfxType::PaymentCompleted);
}

void Save() {
    if (AppDataManager* data = AppDataManager::Instance())
        data->Save(false);
}

// Stamps the purchase record from the TimeManager, or from the system clock when there is no
// manager.
std::int64_t GameClockSeconds() {
    if (auto* time = Vantor::TimeUtility::TimeManager::Instance())
        return time->GetTimeStamp_Sec();
    return static_cast<std::int64_t>(std::time(nullptr));
}

} // namespace

bool PurchaseHandler::IsFreeInAppPurchase() const {
#ifdef PETALTOWN_DEV_TOOLS
    return freeIAPItemInEditor;
#else
    return false;
#endif
}

// Caps grants, not adverts watched: row 2 needs two views a grant, so its cap of 3 is reached
// after six views if each purchase succeeds. A negative result means no cap.
int PurchaseHandler::AdsItemLimit(int adsItemCode) {
    switch (adsItemCode) {
    case 1:
    case 103:
        return 1;
    case 2:
    case 102:
    case 344:
        return 3;
    case 101:
    case 301:
    case 311:
        return 20;
    case 313:
    case 343:
        return 5;
    default:
        return -1;
    }
}

// With a cap of 3, stored counts 0, 1 and 2 pass and 3 is refused.
bool PurchaseHandler::OrbelCanGetAdsItem(int adsItemCode) {
    const int limit = AdsItemLimit(adsItemCode);
    return limit < 0 || engine::PlayerPrefs::GetInt(StoreItem::AdsItemKey(adsItemCode)) < limit;
}

void PurchaseHandler::OrbelSetAdsItem(int adsItemCode) {
    const std::string key = StoreItem::AdsItemKey(adsItemCode);
    engine::PlayerPrefs::SetInt(key, engine::PlayerPrefs::GetInt(key) + 1);
}

// Row 2 gives "OrbelAdsItemNeedNumber2". This key is separate from the grant counter, so clearing
// the views leaves the count of grants alone.
std::string PurchaseHandler::AdsItemNeedNumberKey(int adsItemCode) {
    return std::string(AdsItemNeedNumberKeyPrefix) + std::to_string(adsItemCode);
}

bool PurchaseHandler::OrbelCanGetAdsItemNeedNumber(int adsItemCode, int number) {
    return engine::PlayerPrefs::GetInt(AdsItemNeedNumberKey(adsItemCode)) >= number;
}

void PurchaseHandler::OrbelSetAdsItemNeedNumber(int adsItemCode) {
    const std::string key = AdsItemNeedNumberKey(adsItemCode);
    engine::PlayerPrefs::SetInt(key, engine::PlayerPrefs::GetInt(key) + 1);
}

void PurchaseHandler::OrbelResetAdsItemNeedNumber(int adsItemCode) {
    engine::PlayerPrefs::SetInt(AdsItemNeedNumberKey(adsItemCode), 0);
}

void PurchaseHandler::ProcessPurchase(int storeItemID, ResultCallback callback) {
    engine::Log::Info("Orbel日志： 商品代号" + std::to_string(storeItemID));
    // Tested before any advert opens, so nobody watches one for a row that is already used up.
    if (!OrbelCanGetAdsItem(storeItemID)) {
        engine::Log::Info("Orbel日志： 已达每日上限");
        if (callback)
            callback(false);
        return;
    }
    switch (storeItemID) {
    case 1:
    case 101:
    case 102:
    case 311:
    case 313:
    case 343:
        PurchaseWithTicketOrAdvert(storeItemID, std::move(callback));
        return;
    case 301:
        PurchaseAfterAdvert(storeItemID, std::move(callback));
        return;
    case kTwoViewsRow:
        PurchaseTwoViewsRow(storeItemID, std::move(callback));
        return;
    case 1001:
    case 1002:
        PurchasePassRow(storeItemID, std::move(callback));
        return;
    case kCountedRowWithoutAdvert:
        // This row shows no advert, but its grants still count against the cap, so the caller's
        // callback is wrapped to raise the count first.
        Purchase(storeItemID, [storeItemID, callback = std::move(callback)](bool isSuccess) {
            if (isSuccess)
                OrbelSetAdsItem(storeItemID);
            if (callback)
                callback(isSuccess);
        });
        return;
    default:
        Purchase(storeItemID, std::move(callback));
        return;
    }
}

void PurchaseHandler::PurchaseWithTicketOrAdvert(int storeItemID, ResultCallback callback) {
    if (!RewardedAdHandler::HasSkipAdsTicket()) {
        PurchaseAfterAdvert(storeItemID, std::move(callback));
        return;
    }
    Purchase(storeItemID, [storeItemID, callback = std::move(callback)](bool isSuccess) {
        if (isSuccess) {
            RewardedAdHandler::TrySpendSkipAdsTicket();
            OrbelSetAdsItem(storeItemID);
            // CollectStoreItem saved before the ticket was spent, so a second save follows the
            // spending.
            Save();
        }
        if (callback)
            callback(isSuccess);
    });
}

void PurchaseHandler::PurchaseAfterAdvert(int storeItemID, ResultCallback callback) {
    // The advert ends later, when this object may be gone. The handle then gives null, nothing is
    // granted and the callback is not called. The lambda is mutable so that the captured callback
    // can be moved on into Purchase.
    engine::Handle<PurchaseHandler> self(this);
    RewardedAdHandler::ShowAdvert([self, storeItemID, callback = std::move(callback)]() mutable {
        if (PurchaseHandler* handler = self.Get())
            handler->Purchase(storeItemID, [storeItemID, callback = std::move(callback)](bool isSuccess) {
                if (isSuccess)
                    OrbelSetAdsItem(storeItemID);
                if (callback)
                    callback(isSuccess);
            });
    });
}

void PurchaseHandler::PurchaseTwoViewsRow(int storeItemID, ResultCallback callback) {
    engine::Handle<PurchaseHandler> self(this);
    RewardedAdHandler::ShowAdvert([self, storeItemID, callback = std::move(callback)]() mutable {
        // Counted before the test, so the second view reads 2 and grants. A failed purchase leaves
        // the count standing, and the next view tries again.
        OrbelSetAdsItemNeedNumber(storeItemID);
        PurchaseHandler* handler = self.Get();
        if (handler != nullptr && OrbelCanGetAdsItemNeedNumber(storeItemID, kTwoViewsNeeded))
            handler->Purchase(storeItemID, [storeItemID, callback = std::move(callback)](bool isSuccess) {
                if (isSuccess) {
                    OrbelSetAdsItem(storeItemID);
                    OrbelResetAdsItemNeedNumber(storeItemID);
                }
                if (callback)
                    callback(isSuccess);
            });
        // Raised after each view, granting or not. Purchase answers before it returns, so
        // listeners already see the counter cleared by a grant. The row sent is the one held by
        // OrbelGameManager, not one looked up from storeItemID.
        if (const auto& row = OrbelGameManager::adsStoreTableItemUnit)
            OrbelGameManager::OrbelAdsEvent.Invoke(*row);
    });
}

// Unlike the two-view row, this route counts no grants, and AdsItemLimit sets no cap for its ids.
void PurchaseHandler::PurchasePassRow(int storeItemID, ResultCallback callback) {
    engine::Handle<PurchaseHandler> self(this);
    RewardedAdHandler::ShowAdvert([self, storeItemID, callback = std::move(callback)]() mutable {
        OrbelSetAdsItemNeedNumber(storeItemID);
        // The view count is kept: every view from the third on grants the pass again.
        PurchaseHandler* handler = self.Get();
        if (handler != nullptr && OrbelCanGetAdsItemNeedNumber(storeItemID, kPassViewsNeeded))
            handler->Purchase(storeItemID, std::move(callback));
        OrbelGameManager::OrbelPassAdsEvent.Invoke();
    });
}

void PurchaseHandler::Purchase(int storeItemID, ResultCallback callback) {
    // Adapts the plain callback to the detailed overload, which does the work. The notification
    // opens before the callback runs.
    Purchase(storeItemID, DetailedResultCallback([callback = std::move(callback)](bool isSuccess,
                                                                                  const std::string& failureText) {
                 if (!isSuccess && !failureText.empty())
                     if (IPlayUIManager* ui = IPlayUIManager::Instance())
                         ui->OpenNotification(failureText, "", "", {});
                 if (callback)
                     callback(isSuccess);
             }));
}

void PurchaseHandler::Purchase(int storeItemID, DetailedResultCallback cbResult) {
    // Holds cbResult by reference, which is sound because report is used only during this call.
    // Each path below reports once and then leaves.
    auto report = [&cbResult](bool isSuccess, const std::string& text = {}) {
        if (cbResult)
            cbResult(isSuccess, text);
    };
    std::shared_ptr<const StoreTableItemUnit> row = FindRow(storeItemID);
    if (row == nullptr) {
        report(false);
        return;
    }
    switch (row->paymentMethod) {
    case Store::PaymentMethod::None:
        CollectStoreItem(storeItemID);
        report(true);
        return;
    case Store::PaymentMethod::InApp:
        if (!IsFreeInAppPurchase()) {
            engine::Log::Warning(engine::Format("{0}::Purchase: store row {1} is sold by the platform store, which "
                                                "this edition does not have",
                                                ClassName, storeItemID));
            report(false);
            return;
        }
        PlayPaymentCompleted();
        CollectStoreItem(storeItemID);
        report(true);
        return;
    case Store::PaymentMethod::ManagedItem: {
        AppDataManager* data = AppDataManager::Instance();
        if (data == nullptr) {
            report(false);
            return;
        }
        // Payment comes before the grant, so a price that cannot be taken hands out nothing. The
        // failure text names the item that is short; without tables it is the bare name.
        if (!data->ConsumeManagedItem(row->price, Managed::ConsumeWhere::BuyAtStore)) {
            std::string name;
            if (const ManagedTableUnit* unit = data->GetManagedTableUnit(row->price.code, row->price.id))
                name = unit->localName.GetLocalizedString();
            report(false, data->Tables() != nullptr ? data->Tables()->LocalData().NotEnough(name) : name);
            return;
        }
        PlayPaymentCompleted();
        CollectStoreItem(storeItemID);
        report(true);
        return;
    }
    case Store::PaymentMethod::RewardedAd:
        // The advert, where the row has one, was watched before this call.
        CollectStoreItem(storeItemID);
        report(true);
        return;
    }
    engine::Log::Error(engine::Format("{0}::Purchase: store row {1} has an unknown payment method {2}", ClassName,
                                      storeItemID, static_cast<int>(row->paymentMethod)));
    report(false);
}

// Grants without charging or checking a cap, so callers must settle payment first. The row, the
// data manager and the storages are tested before anything is applied.
void PurchaseHandler::CollectStoreItem(int storeItemID) {
    std::shared_ptr<const StoreTableItemUnit> row = FindRow(storeItemID);
    AppDataManager* data = AppDataManager::Instance();
    if (row == nullptr || data == nullptr || data->Storages() == nullptr)
        return;
    row->bundle.Apply(Managed::CollectHow::BuyAtStore, *data);
    if (IPlayUIManager* ui = IPlayUIManager::Instance())
        ui->OpenAcquisitionNotification(
            row->icon, engine::Format(localPurchaseCompleted.GetLocalizedString(), row->localTitle.GetLocalizedString()),
            {});
    if (row->layout == Store::Layout::PremiumPass_Exp02)
        data->Storages()->Contents().SetPremiumPass(Pass::Category::Exp02, true);
    else if (row->layout == Store::Layout::PremiumPass_Exp01)
        data->Storages()->Contents().SetPremiumPass(Pass::Category::Exp01, true);
    // The bundle, the pass flag and this record are all in place before the save, so one save
    // covers them together.
    data->Storages()->Store().PurchaseItem(storeItemID, GameClockSeconds());
    data->Save(false);
}
