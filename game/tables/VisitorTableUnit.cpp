/*
 * Finds a visitor's drop by code and names the row classes that visitor rows can be written as.
 * The base class is listed beside the kinds' own classes, so a plain row has a name too.
 */
#include "game/tables/VisitorTableUnit.h"

#include "game/tables/ADMusicianTableUnit.h"
#include "game/tables/ADSalesmanTableUnit.h"
#include "game/tables/AquariumVisitorTableUnit.h"
#include "game/tables/CoinDropperTableUnit.h"
#include "game/tables/DisrupterTableUnit.h"
#include "game/tables/FlowerBuyerTableUnit.h"
#include "game/tables/ThiefTableUnit.h"

// The pointer leads into specificDrops, so it holds only while this row lives and that vector is
// unchanged. A later drop with the same code is never reached.
const Visitor::Drop* VisitorTableUnit::GetSpecificDrop(Visitor::DropCode dropCode) const {
    for (const auto& drop : specificDrops)
        if (drop.dropCode == dropCode)
            return &drop;
    return nullptr;
}

const std::vector<RowType<VisitorTableUnit>>& RowTypesOf<VisitorTableUnit>::List() {
    using Type = RowType<VisitorTableUnit>;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Type> list{
        Type::Of<VisitorTableUnit>("VisitorTableUnit"),
        Type::Of<FlowerBuyerTableUnit>("FlowerBuyerTableUnit"),
        Type::Of<DisrupterTableUnit>("DisrupterTableUnit"),
        Type::Of<ThiefTableUnit>("ThiefTableUnit"),
        Type::Of<AquariumVisitorTableUnit>("AquariumVisitorTableUnit"),
        Type::Of<ADSalesmanTableUnit>("ADSalesmanTableUnit"),
        Type::Of<ADMusicianTableUnit>("ADMusicianTableUnit"),
        Type::Of<CoinDropperTableUnit>("CoinDropperTableUnit"),
    };
    return list;
}
