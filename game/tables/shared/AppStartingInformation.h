#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/shared/DBInitialInfo.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The server's start-up information as the application data manager keeps it for the whole run.
class AppStartingInformation {
public:
    // The app versions of each platform store for which coupons are switched off.
    struct Coupon {
        std::vector<std::string> disableGoogleVersions;
        std::vector<std::string> disableOneStoreVersions;
        std::vector<std::string> disableAppStoreVersions;

        void SetDataFromDB(const DBInitialInfo::Coupon& dbCoupon);
        DBInitialInfo::Coupon ConvertToDBData() const;

        // Coupons are not offered in this edition, whatever the store.
        bool IsActiveCoupone(std::string_view stroeCode) const;

        bool operator==(const Coupon&) const = default;
        ENGINE_RECORD(Coupon, disableGoogleVersions, disableOneStoreVersions, disableAppStoreVersions)
    };

    Coupon coupon;

    // False, and nothing changes, when the server sent no information.
    bool SetDataFromDB(const std::optional<DBInitialInfo>& dbInitialInfo);
    // The information only ever travels from the server, so there is nothing to send back.
    std::optional<DBInitialInfo> ConvertToDBData() const;

    bool operator==(const AppStartingInformation&) const = default;
    ENGINE_RECORD(AppStartingInformation, coupon)
};
