#pragma once

#include <cstdint>

// What the advert reward panel hands back when it closes; the panel of the interface derives from this.
struct UIAdsRewardPanelTypes {
    enum class Code : std::int32_t {
        None = 0,
        BasicReward = 1,
        AdReward = 2,
    };
    struct Results {
        Code code = Code::None;
    };
};
