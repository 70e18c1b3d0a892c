/*
 * Counts 1 for an opened area under its table row's id; an area code without a row counts nothing.
 */
#include "game/scenes/quests/Quest_OpenArea.h"

#include "game/data/storages/WorldStorage.h"
#include "game/tables/TableContainer.h"

engine::Subscription Quest_OpenArea::Subscribe() {
    return engine::Subscription(WorldStorage::OnOpenArea, [this](Managed::AreaCode areaCode) {
        if (auto row = Tables().Area().GetUnit(areaCode))
            CountItem(row->id, 1);
    });
}
