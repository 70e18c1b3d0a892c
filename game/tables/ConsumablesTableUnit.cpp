/*
 * Supplies the list that pairs each concrete consumable row class with the name the table's JSON
 * uses for it.
 */
#include "game/tables/ConsumablesTableUnit.h"

#include "game/tables/BasicConsumablesTableUnit.h"
#include "game/tables/BouquetTableUnit.h"
#include "game/tables/FishingBaitTableUnit.h"
#include "game/tables/FishingLineTableUnit.h"
#include "game/tables/FishingStoneTableUnit.h"
#include "game/tables/ItemFragmentTableUnit.h"
#include "game/tables/PromotionalTicketTableUnit.h"
#include "game/tables/RandomBoxTableUnit.h"

const std::vector<RowType<ConsumablesTableUnit>>& RowTypesOf<ConsumablesTableUnit>::List() {
    using Type = RowType<ConsumablesTableUnit>;
    // Built once at the first call and then shared, so the returned reference stays valid until
    // the program ends. The strings must match the "rowType" values in the content exactly;
    // renaming a class here without changing the data breaks that link. A new row class needs its
    // own entry and include.
    static const std::vector<Type> list{
        Type::Of<BasicConsumablesTableUnit>("BasicConsumablesTableUnit"),
        Type::Of<BouquetTableUnit>("BouquetTableUnit"),
        Type::Of<FishingBaitTableUnit>("FishingBaitTableUnit"),
        Type::Of<FishingLineTableUnit>("FishingLineTableUnit"),
        Type::Of<FishingStoneTableUnit>("FishingStoneTableUnit"),
        Type::Of<ItemPieceTableUnit>("ItemPieceTableUnit"),
        Type::Of<PromotionalTicketTableUnit>("PromotionalTicketTableUnit"),
        Type::Of<RandomBoxTableUnit>("RandomBoxTableUnit"),
    };
    return list;
}
