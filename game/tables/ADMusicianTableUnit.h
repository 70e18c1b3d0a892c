#pragma once

#include "game/tables/VisitorTableUnit.h"

#include <cstdint>
#include <string>

// A street musician who, for an advert, plays a tune that draws a crowd of buyers to the flower shop.
struct ADMusicianTableUnit : VisitorTableUnit {
    // Seconds it stays at work before it gets ready to leave.
    std::int32_t waitTime = 0;
    // Seconds its tune plays.
    float musicPlayTime = 0.0f;
    // Visitors called after the advert.
    std::int32_t callAmount = 0;
    // The tune (an audio clip key).
    std::string music;

    ENGINE_RECORD_DERIVED(ADMusicianTableUnit, VisitorTableUnit, waitTime, musicPlayTime, callAmount, music)
};
