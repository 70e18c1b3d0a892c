/*
 * Converts a staff row to and from JSON by hand and gives checked access to its grades. Write and
 * Read deal with the enclosing object, while WriteFields and ReadFields handle the keys, base row
 * first. The key strings appear once in each direction and must stay the same in both, or a
 * written row would not read back.
 */
#include "game/tables/StaffTableUnit.h"

#include <cstddef>
#include <string_view>

namespace {

template <class Field>
void ReadKey(const engine::JsonValue& in, std::string_view key, Field& field, engine::JsonReader& reader) {
    auto it = in.find(key);
    // A missing key is not an error: the field keeps the value it had, which for a fresh row is
    // its default.
    if (it == in.end())
        return;
    // Held in a local so that it lives until the nested read below has returned.
    auto scope = reader.Key(key);
    engine::JsonReadValue(*it, field, reader);
}

} // namespace

// With three grades, 0 to 2 give a pointer and 3 gives null. Resizing or replacing the grades
// leaves earlier pointers dangling.
const Staff::Grade* StaffTableUnit::GetGradeData(int grade) const {
    if (grade < 0 || static_cast<std::size_t>(grade) >= grades.size())
        return nullptr;
    return &grades[static_cast<std::size_t>(grade)];
}

void engine::JsonField<StaffTableUnit>::Write(const StaffTableUnit& row, engine::JsonValue& out) {
    // Starts from an empty object, so nothing that was in the output before survives.
    out = engine::JsonValue::object();
    WriteFields(row, out);
}

bool engine::JsonField<StaffTableUnit>::Read(const engine::JsonValue& in, StaffTableUnit& row,
                                             engine::JsonReader& reader) {
    if (!in.is_object()) {
        reader.WrongType("object", in);
        return false;
    }
    ReadFields(in, row, reader);
    // False is kept for input that is not an object. Trouble inside a single field does not change
    // this result, as ReadFields returns nothing.
    return true;
}

void engine::JsonField<StaffTableUnit>::WriteFields(const StaffTableUnit& row, engine::JsonValue& out) {
    engine::JsonField<ManagedTableUnit>::WriteFields(row, out);
    engine::JsonWriteValue(row.staffCode, out["staffCode"]);
    engine::JsonWriteValue(row.template_, out["template"]);
    engine::JsonWriteValue(row.dressReference, out["dressReference"]);
    engine::JsonWriteValue(row.movingSpeed, out["movingSpeed"]);
    engine::JsonWriteValue(row.cumulativeParameters, out["cumulativeParameters"]);
    engine::JsonWriteValue(row.unlockConditions, out["unlockConditions"]);
    engine::JsonWriteValue(row.grades, out["grades"]);
}

void engine::JsonField<StaffTableUnit>::ReadFields(const engine::JsonValue& in, StaffTableUnit& row,
                                                   engine::JsonReader& reader) {
    engine::JsonField<ManagedTableUnit>::ReadFields(in, row, reader);
    ReadKey(in, "staffCode", row.staffCode, reader);
    ReadKey(in, "template", row.template_, reader);
    ReadKey(in, "dressReference", row.dressReference, reader);
    ReadKey(in, "movingSpeed", row.movingSpeed, reader);
    ReadKey(in, "cumulativeParameters", row.cumulativeParameters, reader);
    ReadKey(in, "unlockConditions", row.unlockConditions, reader);
    ReadKey(in, "grades", row.grades, reader);
}
