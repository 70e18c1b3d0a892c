/*
 * Refuses a come-back reward list that has an empty entry, and finds a reward by its round.
 */
#include "game/tables/ReconnectionRewardTable.h"

#include "game/tables/TableValidation.h"

#include "engine/log/Log.h"

#include <cstddef>

bool ReconnectionRewardTable::LoadTable() {
    return LoadContentTable(*this);
}

bool ReconnectionRewardTable::Initialize() {
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The first empty reward ends the check; an empty list passes.
        if (list[i].code == Managed::Code::None || list[i].id == 0) {
            engine::Log::Error(TableValidation::EmptyMessage(TableValidation::Form::Reconnection, TypeName(), i));
            return false;
        }
    }
    return true;
}

const Managed::Item* ReconnectionRewardTable::GetUnit(int round) const {
    // Rounds count from 1: with three rewards, round 3 gives list[2], and rounds 0 and 4 give
    // null.
    if (round < 1 || static_cast<std::size_t>(round) > list.size())
        return nullptr;
    return &list[static_cast<std::size_t>(round) - 1];
}
