#pragma once

#include "engine/json/Json.h"
#include "game/tables/ManagedTableUnit.h"
#include "game/tables/shared/CumulativeParametersTypes.h"
#include "vantor/Conditions/Data.h"
#include "vantor/Domain/Staff.h"

#include <string>
#include <vector>

// One staff member the player can hire: the post it works at, how it looks and walks in the world, what it adds to
// the game-wide sums while hired, when it can be hired, and its upgrade grades (index 0 is the grade of a new hire).
struct StaffTableUnit : ManagedTableUnit {
    Staff::Code staffCode = Staff::Code::None;
    // The character's template object (an asset key); written under the key "template".
    std::string template_;
    // The sprite library of the dress worn when no other dress is chosen.
    std::string dressReference;
    float movingSpeed = 0.0f;
    std::vector<CumulativeParametersTypes::Parameter> cumulativeParameters;
    Conditions::Data unlockConditions;
    std::vector<Staff::Grade> grades;

    // -1 for a member without grades.
    int MaxGrade() const { return static_cast<int>(grades.size()) - 1; }
    bool IsMaxGrade(int grade) const { return grade >= MaxGrade(); }
    // Null outside the authored grades; the pointer is into `grades`.
    const Staff::Grade* GetGradeData(int grade) const;
};

// The row keeps the field name "template", which cannot name a member, so its JSON form is written out here: the
// fields of the row base, then the member's own fields in declaration order.
template <> struct engine::JsonField<StaffTableUnit> {
    static void Write(const StaffTableUnit& row, engine::JsonValue& out);
    static bool Read(const engine::JsonValue& in, StaffTableUnit& row, engine::JsonReader& reader);
    static void WriteFields(const StaffTableUnit& row, engine::JsonValue& out);
    static void ReadFields(const engine::JsonValue& in, StaffTableUnit& row, engine::JsonReader& reader);
};
