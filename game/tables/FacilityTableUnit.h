#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/ManagedTableUnit.h"
#include "game/tables/RowTypes.h"
#include "game/tables/defines/FacilityLayout.h"
#include "game/tables/shared/CumulativeParametersTypes.h"
#include "game/tables/shared/SpriteComponentSetTypes.h"
#include "vantor/Conditions/Data.h"
#include "vantor/Domain/Facility.h"
#include "vantor/Managed/Item.h"

#include <cstdint>
#include <vector>

// One facility the player can buy and place: the slot it stands in, what it does, its look, when it unlocks and can
// be bought, its price and the experience it grants, and the bonuses it adds while owned. Every row is of the class
// that goes with its kind.
struct FacilityTableUnit : ManagedTableUnit {
    FacilityLayout::Code facilityLayoutCode = FacilityLayout::Code::None;
    Facility::Kind kind = Facility::Kind::None;
    // One sprite library per sprite set of the facility's object.
    std::vector<SpriteComponentSetTypes::SpriteLibrarySetting> spriteSettings;
    Conditions::Data unlockConditions;
    Conditions::Data buyableConditions;
    Managed::Item price;
    // Experience granted when the facility is bought.
    std::int64_t holdingExp = 0;
    std::vector<Facility::Parameter> parameters;
    // Added to the game-wide sums while the facility is owned.
    std::vector<CumulativeParametersTypes::Parameter> cumulativeParameters;

    FacilityTableUnit() { code = Managed::Code::Facility; }

    // The first parameter of that code, or null.
    const Facility::Parameter* GetParameter(Facility::Parameter::Code parameterCode) const;

    ENGINE_RECORD_DERIVED(FacilityTableUnit, ManagedTableUnit, facilityLayoutCode, kind, spriteSettings,
                          unlockConditions, buyableConditions, price, holdingExp, parameters, cumulativeParameters)
};

// The seven row classes, one per kind, as "rowType" names them in the table's JSON.
template <> struct RowTypesOf<FacilityTableUnit> { static const std::vector<RowType<FacilityTableUnit>>& List(); };
