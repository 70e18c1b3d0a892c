#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/RowTypes.h"
#include "vantor/Framework/BaseTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The fishing level curve, one row per level from 1 without gaps, with the fishing game's zone sizes and handle speed
// at each level.
class FishingLevelTable : public Vantor::Framework::BaseTable {
public:
    struct Unit {
        std::int32_t level = 0;
        // The fishing experience this level needs before the next one.
        std::int64_t exp = 0;
        // Fractions of the gauge height.
        float goodScale = 1.0f;
        float perfectScale = 1.0f;
        // Gauge lengths per second.
        float handleSpeed = 1.0f;
        std::string levelUpSprite;

        ENGINE_RECORD(Unit, level, exp, goodScale, perfectScale, handleSpeed, levelUpSprite)
    };

    std::vector<std::shared_ptr<Unit>> list;

    bool LoadTable() override;
    bool Initialize() override { return IsValidTable(list); }
    // Levels above 0, each with a level-up sprite and given once.
    bool IsValidTable(const std::vector<std::shared_ptr<Unit>>& rows) const;

    // The highest level: the number of rows.
    int GetMaxLevel() const { return static_cast<int>(list.size()); }
    bool IsMaxLevel(int level) const { return level >= GetMaxLevel(); }
    std::shared_ptr<Unit> GetLevelTableUnit(int level) const;
    // The curve from beginLevel to endLevel for developers, also written to the log.
    std::string PrintExpTable(int beginLevel, int endLevel) const;

    ENGINE_RECORD(FishingLevelTable, list)
};
