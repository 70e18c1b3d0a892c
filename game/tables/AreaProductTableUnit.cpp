/*
 * Gives bounds-checked access to a product's grades and lists the row classes its table can hold.
 */
#include "game/tables/AreaProductTableUnit.h"

#include "game/tables/AQProductTableUnit.h"
#include "game/tables/FAProductTableUnit.h"
#include "game/tables/FSProductTableUnit.h"

#include <cstddef>

const AreaProduct::Grade* AreaProductTableUnit::GetGradeData(int grade) const {
    // With 3 grades, 2 is the last and 3 gives null, so asking for the grade after the last is
    // allowed.
    if (grade < 0 || static_cast<std::size_t>(grade) >= grades.size())
        return nullptr;
    return &grades[static_cast<std::size_t>(grade)];
}

const std::vector<RowType<AreaProductTableUnit>>& RowTypesOf<AreaProductTableUnit>::List() {
    using Type = RowType<AreaProductTableUnit>;
    // Built on the first call and then shared.
    static const std::vector<Type> list{
        Type::Of<AQProductTableUnit>("AQProductTableUnit"),
        Type::Of<FAProductTableUnit>("FAProductTableUnit"),
        Type::Of<FSProductTableUnit>("FSProductTableUnit"),
    };
    return list;
}
