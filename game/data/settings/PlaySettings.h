#pragma once

#include "game/data/settings/EaseJsonField.h"

#include "engine/json/JsonRecord.h"
#include "engine/tween/Ease.h"
#include "vantor/Managed/Item.h"

#include <cstdint>
#include <vector>

// The tuning of play: touch feedback, advert rewards, visitor calls, field drops and the fish tank.
// Authored in content/settings/PlaySettings.json; nothing in the game writes it.
struct PlaySettings {
    // The pop of a facility when it is pressed and released.
    struct ScaleOnTouchData {
        float scale = 1.1f;
        float time = 0.25f;
        engine::Ease ease = engine::Ease::OutBack;

        ENGINE_RECORD(ScaleOnTouchData, scale, time, ease)
    };

    struct AdsRewardData {
        // The share of an idle-reward counter's reward paid for watching an advert.
        float IdleRewardScale = 0.5f;

        ENGINE_RECORD(AdsRewardData, IdleRewardScale)
    };

    struct VisitorCallData {
        // Seconds between automatic calls in the flower shop; zero or less stops them.
        int autoCallInterval = 30;
        // Taps on the call button that make one manual call.
        int manualClickCount = 10;
        // Visitors called by one manual or automatic call.
        int numManualCall = 1;
        // Visitors called by an advert or a promotional ticket.
        int numAdsCall = 10;
        // Seconds between automatic calls in the aquarium; zero or less stops them.
        int aquariumAutoCallInterval = 30;

        ENGINE_RECORD(VisitorCallData, autoCallInterval, manualClickCount, numManualCall, numAdsCall,
                      aquariumAutoCallInterval)
    };

    struct GarbageData {
        int generationIntervalSec = 1800;
        // Most drops made up for the time the player was away.
        int maxNumDrop = 6;
        // A flower buyer orders only while fewer garbage drops than this lie on the field.
        int minNumDirty = 3;

        ENGINE_RECORD(GarbageData, generationIntervalSec, maxNumDrop, minNumDirty)
    };

    struct FishingBaitData {
        int generationIntervalSec = 1800;
        // Most drops made up for the time the player was away.
        int maxNumDrop = 6;
        // What one bait drop gives.
        Managed::Item item;

        ENGINE_RECORD(FishingBaitData, generationIntervalSec, maxNumDrop, item)
    };

    struct FishTankData {
        int maxFish = 0;
        // A fish is put within this radius of the tank's placement.
        float radiusRandomPosition = 0.0f;

        ENGINE_RECORD(FishTankData, maxFish, radiusRandomPosition)
    };

    ScaleOnTouchData scaleOnTouch;
    AdsRewardData adsReward;
    // Most visitors waiting at once for the flower shop.
    int maxWaitingVisitor = 0;
    VisitorCallData visitorCall;
    GarbageData garbage;
    FishingBaitData fishingBait;
    FishTankData fishTank;
    // Kept with the content; nothing in this edition reads it.
    std::int64_t opinionPollExp = 0;
    // The items sent to a friend as a visiting gift.
    std::vector<Managed::Item> visitingGifts;

    ENGINE_RECORD(PlaySettings, scaleOnTouch, adsReward, maxWaitingVisitor, visitorCall, garbage, fishingBait, fishTank,
                  opinionPollExp, visitingGifts)
};
