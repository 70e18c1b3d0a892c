/*
 * Tells whether a store row's purchase limit shares at least one flag with the asked ones.
 */
#include "game/tables/StoreTableItemUnit.h"

bool StoreTableItemUnit::HasLimited(Store::LimitedKind target) const {
    return (limit.kind & target) != Store::LimitedKind::None;
}
