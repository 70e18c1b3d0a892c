/*
 * Pairs each concrete drop row class with the name that selects it.
 */
#include "game/tables/DropItemTableUnit.h"

#include "game/tables/GarbageTableUnit.h"

const std::vector<RowType<DropItemTableUnit>>& RowTypesOf<DropItemTableUnit>::List() {
    // Built on the first call; later calls return the same list.
    static const std::vector<RowType<DropItemTableUnit>> list{
        RowType<DropItemTableUnit>::Of<DropItemTableUnit>("DropItemTableUnit"),
        RowType<DropItemTableUnit>::Of<GarbageTableUnit>("GarbageTableUnit"),
    };
    return list;
}
