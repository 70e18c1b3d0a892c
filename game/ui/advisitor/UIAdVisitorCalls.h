#pragma once

// The advert visitors' calls to the flower shop, the one area that takes called visitors.
class UIAdVisitorCalls {
public:
    // Whether the flower shop takes `number` more waiting visitors.
    static bool CanCall(int number);
    // Calls up to `number` advert visitors, as many as the shop still takes; the number called.
    static int CallAsManyAsFit(int number);
    // The settings' crowd of one promotion (10 when the settings are missing).
    static int NumAdsCall();
    // Whether the publisher's video is playing now.
    static bool IsAdvertPlaying();
};
