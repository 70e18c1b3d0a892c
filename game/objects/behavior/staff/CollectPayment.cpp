/*
 * Narrows the working staff member to a CollectionStaff, null for other types.
 */
#include "game/objects/behavior/staff/CollectPayment.h"

#include "game/objects/staff/CollectionStaff.h"

CollectionStaff* CollectPayment::Owner() const {
    return dynamic_cast<CollectionStaff*>(WorkingStaff());
}
