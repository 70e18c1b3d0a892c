#pragma once

#include "engine/json/JsonRecord.h"

#include <string>
#include <vector>

// The server's start-up information as it arrives in the answer's data; lists missing from it stay empty.
struct DBInitialInfo {
    // Per platform store, the app versions named in the server's coupon settings.
    struct Coupon {
        std::vector<std::string> playstore;
        std::vector<std::string> onestore;
        std::vector<std::string> appstore;

        bool operator==(const Coupon&) const = default;
        ENGINE_RECORD(Coupon, playstore, onestore, appstore)
    };

    Coupon coupon;

    bool operator==(const DBInitialInfo&) const = default;
    ENGINE_RECORD(DBInitialInfo, coupon)
};
