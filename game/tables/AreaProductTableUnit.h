#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/ManagedTableUnit.h"
#include "game/tables/RowTypes.h"
#include "vantor/Conditions/Data.h"
#include "vantor/Domain/AreaProduct.h"
#include "vantor/Managed/AreaCode.h"

#include <string>
#include <vector>

// One thing an area produces or sells: a flower of the flower shop, a farm crop, an aquarium fish. Its grades run
// from the first (index 0, what learning it gives) to the last upgrade. The rows in the table's JSON name their
// class in "rowType".
struct AreaProductTableUnit : ManagedTableUnit {
    Managed::AreaCode areaCode = Managed::AreaCode::None;
    // The sprite library of the product in the world.
    std::string spriteLibraryAsset;
    // What must hold before the product can be learned.
    Conditions::Data unlockConditions;
    std::vector<AreaProduct::Grade> grades;

    // The last grade's index: -1 for a product without grades.
    int MaxGrade() const { return static_cast<int>(grades.size()) - 1; }
    // A grade at or past the last one; every grade counts as the last when there are none.
    bool IsMaxGrade(int grade) const { return grade >= MaxGrade(); }
    // Null for a grade outside the list; it points into `grades`.
    const AreaProduct::Grade* GetGradeData(int grade) const;

    ENGINE_RECORD_DERIVED(AreaProductTableUnit, ManagedTableUnit, areaCode, spriteLibraryAsset, unlockConditions,
                          grades)
};

// The three row classes of the area product table.
template <> struct RowTypesOf<AreaProductTableUnit> {
    static const std::vector<RowType<AreaProductTableUnit>>& List();
};
