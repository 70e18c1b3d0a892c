/*
 * Holds the parameter lookup of a facility row and the list of concrete classes such a row can
 * have. The derived headers are included here because they include the base header themselves.
 */
#include "game/tables/FacilityTableUnit.h"

#include "game/tables/AreaMoveFacilityTableUnit.h"
#include "game/tables/BasicFacilityTableUnit.h"
#include "game/tables/FactoryTableUnit.h"
#include "game/tables/FoodBowlTableUnit.h"
#include "game/tables/GrowableFacilityTableUnit.h"
#include "game/tables/HarvesterTableUnit.h"
#include "game/tables/InventoryFacilityTableUnit.h"

const Facility::Parameter* FacilityTableUnit::GetParameter(Facility::Parameter::Code parameterCode) const {
    for (const Facility::Parameter& parameter : parameters)
        if (parameter.code == parameterCode)
            return &parameter;
    return nullptr;
}

const std::vector<RowType<FacilityTableUnit>>& RowTypesOf<FacilityTableUnit>::List() {
    using Type = RowType<FacilityTableUnit>;
    // Built once, on first use. The base class has no entry, so a new facility class needs its own
    // line here to be known by name.
    static const std::vector<Type> list{
        Type::Of<BasicFacilityTableUnit>("BasicFacilityTableUnit"),
        Type::Of<GrowableFacilityTableUnit>("GrowableFacilityTableUnit"),
        Type::Of<FoodBowlTableUnit>("FoodBowlTableUnit"),
        Type::Of<AreaMoveFacilityTableUnit>("AreaMoveFacilityTableUnit"),
        Type::Of<HarvesterTableUnit>("HarvesterTableUnit"),
        Type::Of<InventoryFacilityTableUnit>("InventoryFacilityTableUnit"),
        Type::Of<FactoryTableUnit>("FactoryTableUnit"),
    };
    return list;
}
