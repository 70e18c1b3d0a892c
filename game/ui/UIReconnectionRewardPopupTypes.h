#pragma once

// What the come-back reward popup hands back when it closes; the popup derives from this.
struct UIReconnectionRewardPopupTypes {
    struct Results {
        bool isRewarded = false;
    };
};
