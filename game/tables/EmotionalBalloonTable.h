#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/EmotionalBalloonTableCodes.h"
#include "game/tables/RowTypes.h"
#include "vantor/Framework/BaseTable.h"

#include <memory>
#include <string>
#include <vector>

// The sprite of every emotion balloon shown over characters.
class EmotionalBalloonTable : public Vantor::Framework::BaseTable {
public:
    struct EmotionalBalloonTableUnit {
        EmotionalBalloon::Code code = EmotionalBalloon::Code::None;
        std::string sprite;

        ENGINE_RECORD(EmotionalBalloonTableUnit, code, sprite)
    };

    std::vector<std::shared_ptr<EmotionalBalloonTableUnit>> list;

    bool LoadTable() override;
    // Each code at most once.
    bool Initialize() override;

    const std::vector<std::shared_ptr<EmotionalBalloonTableUnit>>& GetList() const { return list; }
    std::shared_ptr<EmotionalBalloonTableUnit> GetUnit(EmotionalBalloon::Code code) const;
    // The balloon's sprite; empty (logged) when the code has no row.
    std::string GetSprite(EmotionalBalloon::Code code) const;

    ENGINE_RECORD(EmotionalBalloonTable, list)
};
