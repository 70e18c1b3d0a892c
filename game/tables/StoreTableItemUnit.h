#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/defines/BundleItem.h"
#include "vantor/Domain/Store.h"
#include "vantor/Framework/BaseTable.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/Managed/Item.h"

#include <cstdint>
#include <string>

// One row of the store's catalogue: how it is shown, how it is paid for (free, platform store, a game item or a
// rewarded advert), how often it may be bought, and what a purchase grants.
struct StoreTableItemUnit : Vantor::Framework::BaseTable {
    std::int32_t id = 0;
    Store::Category category = Store::Category::None;
    // Also marks the rows that serve a purpose, such as the premium pass rows.
    Store::Layout layout = Store::Layout::None;
    Store::PaymentMethod paymentMethod = Store::PaymentMethod::None;
    Store::ProductIDs productIDs;
    // What the row costs when it is paid with a game item.
    Managed::Item price;
    bool display = true;
    Vantor::Localization::LocalizationData localTitle;
    Vantor::Localization::LocalizationData localDescription;
    // Asset key of the package's view in the store list.
    std::string packageTemplate;
    std::string icon;
    bool popupPurchaseConfirmation = false;
    Store::LimitData limit;
    Store::LabelKind label = Store::LabelKind::None;
    BundleItem bundle;

    // True when the row's limit has any flag of target.
    bool HasLimited(Store::LimitedKind target) const;

    ENGINE_RECORD(StoreTableItemUnit, id, category, layout, paymentMethod, productIDs, price, display, localTitle,
                  localDescription, packageTemplate, icon, popupPurchaseConfirmation, limit, label, bundle)
};
