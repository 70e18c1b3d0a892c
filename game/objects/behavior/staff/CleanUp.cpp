/*
 * Narrows the working staff member to a CleaningStaff, null for other types.
 */
#include "game/objects/behavior/staff/CleanUp.h"

#include "game/objects/staff/CleaningStaff.h"

CleaningStaff* CleanUp::Owner() const {
    return dynamic_cast<CleaningStaff*>(WorkingStaff());
}
