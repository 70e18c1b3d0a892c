#pragma once

#include "engine/core/Handle.h"
#include "vantor/Framework/Singleton.h"
#include "vantor/Localization/LocalizationData.h"

#include <functional>
#include <string>
#include <string_view>

// The one road by which a store row is bought: no money is taken in this edition, so a row is granted for nothing,
// for a price in game items, or after a rewarded advert, a skip-advert ticket standing in for the advert on the rows
// that allow it. Rows paid by advert have a fixed number of grants, counted in the preferences.
//
// Every purchase answers its callback once with whether the row was granted, except while an advert is still to be
// watched: a view that does not grant yet (the rows that need several), no advert and a declined one answer nothing,
// as the SDK never answers them.
class PurchaseHandler : public Vantor::Framework::Singleton<PurchaseHandler> {
public:
    using ResultCallback = std::function<void(bool isSuccess)>;
    using DetailedResultCallback = std::function<void(bool isSuccess, const std::string& failureText)>;

    static constexpr std::string_view ClassName = "PurchaseHandler";
    static constexpr std::string_view AdsItemNeedNumberKeyPrefix = "OrbelAdsItemNeedNumber";

    // The acquisition notice; {0} is the row's title.
    Vantor::Localization::LocalizationData localPurchaseCompleted{Vantor::Localization::LocalizationTable::System,
                                                                  "Message/PurchaseCompleted"};
    // Grants a platform-store row for nothing; honoured only in developer builds.
    bool freeIAPItemInEditor = false;

    void ProcessPurchase(int storeItemID, ResultCallback callback = {});
    // Pays and grants by the row's payment method; a failure with a text shows it in a notification.
    void Purchase(int storeItemID, ResultCallback callback);
    void Purchase(int storeItemID, DetailedResultCallback cbResult);
    void CollectStoreItem(int storeItemID);

    // The advert-view limit of the row (grants counted in "OrbelAdsItem" + id); rows without one always pass.
    static int AdsItemLimit(int adsItemCode);
    static bool OrbelCanGetAdsItem(int adsItemCode);
    static void OrbelSetAdsItem(int adsItemCode);
    static bool OrbelCanGetAdsItemNeedNumber(int adsItemCode, int number);
    static void OrbelSetAdsItemNeedNumber(int adsItemCode);
    static void OrbelResetAdsItemNeedNumber(int adsItemCode);
    static std::string AdsItemNeedNumberKey(int adsItemCode);

    // Whether platform-store rows are granted for nothing in this build.
    bool IsFreeInAppPurchase() const;

private:
    // A ticket when held (spent only once the grant succeeds), else an advert; counts the grant.
    void PurchaseWithTicketOrAdvert(int storeItemID, ResultCallback callback);
    void PurchaseAfterAdvert(int storeItemID, ResultCallback callback);
    void PurchaseTwoViewsRow(int storeItemID, ResultCallback callback);
    void PurchasePassRow(int storeItemID, ResultCallback callback);

};
