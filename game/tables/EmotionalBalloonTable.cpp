/*
 * Finds the sprite for an emotion code, with the row lookup underneath. The two differ on a miss:
 * `GetUnit` returns null quietly, so it suits callers that merely probe, while `GetSprite` logs an
 * error and returns an empty string.
 */
#include "game/tables/EmotionalBalloonTable.h"

#include "game/tables/TableValidation.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

bool EmotionalBalloonTable::LoadTable() {
    return LoadContentTable(*this);
}

bool EmotionalBalloonTable::Initialize() {
    // Rows are keyed by `code`; the last lambda turns a key into its name.
    return TableValidation::IsValidList<EmotionalBalloonTableUnit, EmotionalBalloon::Code>(
        TypeName(), list, TableValidation::Form::Balloon, [](const EmotionalBalloonTableUnit& row) { return row.code; },
        {}, [](const EmotionalBalloon::Code& code) { return EmotionalBalloon::Name(code); });
}

std::shared_ptr<EmotionalBalloonTable::EmotionalBalloonTableUnit>
EmotionalBalloonTable::GetUnit(EmotionalBalloon::Code code) const {
    for (const auto& row : list) {
        // Null slots are stepped over, and the first match wins.
        if (row && row->code == code)
            return row;
    }
    return nullptr;
}

std::string EmotionalBalloonTable::GetSprite(EmotionalBalloon::Code code) const {
    if (std::shared_ptr<EmotionalBalloonTableUnit> row = GetUnit(code))
        return row->sprite;
    engine::Log::Error(engine::Format("{0}::{1} - 테이블내 데이터가 없음. code={2}", TypeName(), "GetSprite",
                                      EmotionalBalloon::Name(code)));
    return std::string();
}
