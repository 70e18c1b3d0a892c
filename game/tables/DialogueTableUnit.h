#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Domain/Dialogue.h"
#include "vantor/Framework/BaseTable.h"

#include <cstdint>
#include <vector>

// One story dialogue: the game moment that plays it (None for the visitors' and staff members' stories, which are
// named by id) and its phases in the order they are shown.
struct DialogueTableUnit : Vantor::Framework::BaseTable {
    std::int32_t id = 0;
    Dialogue::Code code = Dialogue::Code::None;
    std::vector<Dialogue::Phase> flow;

    ENGINE_RECORD(DialogueTableUnit, id, code, flow)
};
