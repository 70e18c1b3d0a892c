/*
 * Runs the standing staff's own setup first, then leaves the authored menu active only outside
 * visit mode.
 */
#include "game/objects/staff/AquariumInformationStaff.h"

#include "game/scenes/VisitMode.h"

#include "engine/core/GameObject.h"

void AquariumInformationStaff::Initialize(std::shared_ptr<StaffTableUnit> tbUnit, int dressID) {
    StandingStaff::Initialize(std::move(tbUnit), dressID);
    if (goMenu != nullptr)
        goMenu->SetActive(!VisitMode::IsOn());
}
