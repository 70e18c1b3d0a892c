/*
 * Checks the level curve, finds single levels in it and prints a range of it. Validation walks the
 * rows itself, since it also requires a sprite, but it borrows the shared message builders.
 * Lookups compare the stored level and not the position in the list, so they do not depend on row
 * order.
 */
#include "game/tables/FishingLevelTable.h"

#include "game/tables/TableValidation.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <cstddef>
#include <set>

// Stops at the first bad row, so one call logs at most one error.
bool FishingLevelTable::IsValidTable(const std::vector<std::shared_ptr<Unit>>& rows) const {
    constexpr auto form = TableValidation::Form::Level;
    const std::string table = TypeName();
    std::set<std::int32_t> seen;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Unit* row = rows[i].get();
        // Must come first, as the checks below read through the pointer.
        if (!row) {
            engine::Log::Error(TableValidation::EmptyMessage(form, table, i));
            return false;
        }
        const std::string level = std::to_string(row->level);
        if (row->level <= 0) {
            engine::Log::Error(TableValidation::InvalidMessage(form, table, i, level));
            return false;
        }
        if (row->levelUpSprite.empty()) {
            engine::Log::Error(engine::Format("{0}::{1} - Sprite가 지정되어있지 않습니다. idx={2}, level={3}", table,
                                              "Initialize", i, level));
            return false;
        }
        // `insert` reports false for a level already in the set: levels 1, 2, 2 fail at index 2.
        if (!seen.insert(row->level).second) {
            engine::Log::Error(TableValidation::DuplicateMessage(form, table, i, level));
            return false;
        }
    }
    return true;
}

std::shared_ptr<FishingLevelTable::Unit> FishingLevelTable::GetLevelTableUnit(int level) const {
    for (const auto& row : list) {
        if (row && row->level == level)
            return row;
    }
    return nullptr;
}

std::string FishingLevelTable::PrintExpTable(int beginLevel, int endLevel) const {
    // With `beginLevel` above `endLevel` the loop never runs, and the text is just the two border
    // lines.
    std::string text = "==== Exp Table ==========\n";
    // Counted wide so that an end at the largest int still ends the loop.
    for (std::int64_t level = beginLevel; level <= endLevel; ++level) {
        // A level the curve lacks is marked rather than skipped, so a gap shows in the print.
        const std::shared_ptr<Unit> row = GetLevelTableUnit(static_cast<int>(level));
        text += row ? engine::Format("Level {0}: exp({1}))", level, row->exp)
                    : engine::Format("Level {0}: exp(none))", level);
        text += '\n';
    }
    text += "=========================";
    engine::Log::Info(text);
    return text;
}

bool FishingLevelTable::LoadTable() {
    return LoadContentTable(*this);
}
