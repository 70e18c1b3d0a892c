#pragma once

#include "engine/json/JsonRecord.h"

#include <string>
#include <vector>

// The advert views and days authored per store row for this publisher's edition. Authored in
// content/settings/OrbelAdsItemData.json beside the other settings; the purchase flow keeps its own fixed limits and
// view counts, so this record is reference data for the people who tune them.
struct OrbelAdsItemData {
    struct AdsItemData {
        // The store row's id, as text.
        std::string code;
        // Rewarded adverts a grant takes.
        int watchAds = 0;
        // Days the row's advert limit spans.
        int dayCount = 0;

        ENGINE_RECORD(AdsItemData, code, watchAds, dayCount)
    };

    std::vector<AdsItemData> adsItemDataList;

    ENGINE_RECORD(OrbelAdsItemData, adsItemDataList)
};
