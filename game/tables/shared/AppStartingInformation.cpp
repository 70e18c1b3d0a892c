/*
 * Carries the server's coupon version lists into the application's own record, field by field
 * under new names.
 */
#include "game/tables/shared/AppStartingInformation.h"

// Each list is replaced, not merged, so an empty list from the server clears the earlier one.
void AppStartingInformation::Coupon::SetDataFromDB(const DBInitialInfo::Coupon& dbCoupon) {
    disableGoogleVersions = dbCoupon.playstore;
    disableOneStoreVersions = dbCoupon.onestore;
    disableAppStoreVersions = dbCoupon.appstore;
}

DBInitialInfo::Coupon AppStartingInformation::Coupon::ConvertToDBData() const {
    DBInitialInfo::Coupon dbCoupon;
    dbCoupon.playstore = disableGoogleVersions;
    dbCoupon.onestore = disableOneStoreVersions;
    dbCoupon.appstore = disableAppStoreVersions;
    return dbCoupon;
}

bool AppStartingInformation::Coupon::IsActiveCoupone(std::string_view) const {
    return false;
}

bool AppStartingInformation::SetDataFromDB(const std::optional<DBInitialInfo>& dbInitialInfo) {
    // Leaving before the copy keeps the lists from an earlier call.
    if (!dbInitialInfo)
        return false;
    coupon.SetDataFromDB(dbInitialInfo->coupon);
    return true;
}

// Empty even after SetDataFromDB has filled the coupon lists.
std::optional<DBInitialInfo> AppStartingInformation::ConvertToDBData() const {
    return std::nullopt;
}
