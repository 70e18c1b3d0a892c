/*
 * Loads the staff rows, checks them by post and converts between a post and a row id. Both
 * conversions go through the GetUnit overloads, which scan the list from the front and return the
 * first match. A missing row therefore ends as null, 0 or None, depending on which method was
 * asked.
 */
#include "game/tables/StaffTable.h"

#include "game/tables/TableValidation.h"

#include <cstdint>

bool StaffTable::LoadTable() {
    return LoadContentTable(*this);
}

bool StaffTable::Initialize() {
    // The three lambdas make the post the key of the check: the first reads it from a row, the
    // second recognises an unset one, the third gives its printable name.
    return TableValidation::IsValidList<StaffTableUnit, Staff::Code>(
        TypeName(), list, TableValidation::Form::Staff, [](const StaffTableUnit& row) { return row.staffCode; },
        [](const Staff::Code& code) { return code == Staff::Code::None; },
        [](const Staff::Code& code) { return StaffCodeName(code); });
}

// Empty slots are stepped over, so the scan does not depend on Initialize having passed.
std::shared_ptr<StaffTableUnit> StaffTable::GetUnit(int id) const {
    for (const auto& row : list)
        if (row && row->id == id)
            return row;
    return nullptr;
}

std::shared_ptr<StaffTableUnit> StaffTable::GetUnit(Staff::Code staffCode) const {
    for (const auto& row : list)
        if (row && row->staffCode == staffCode)
            return row;
    return nullptr;
}

// Since 0 is the answer for a missing post, a row whose own id is 0 could not be told apart from
// no row.
int StaffTable::GetStaffID(Staff::Code staffCode) const {
    const auto row = GetUnit(staffCode);
    return row ? row->id : 0;
}

Staff::Code StaffTable::GetStaffCode(int id) const {
    const auto row = GetUnit(id);
    return row ? row->staffCode : Staff::Code::None;
}

// A new enumerator needs a case here; until it has one, its number is returned in place of its
// name.
std::string StaffTable::StaffCodeName(Staff::Code staffCode) {
    switch (staffCode) {
    case Staff::Code::None:
        return "None";
    case Staff::Code::Cleaning:
        return "Cleaning";
    case Staff::Code::PaymentCollection:
        return "PaymentCollection";
    case Staff::Code::Promotion:
        return "Promotion";
    case Staff::Code::OrderProcessing:
        return "OrderProcessing";
    case Staff::Code::Security:
        return "Security";
    case Staff::Code::FW_Workbench1:
        return "FW_Workbench1";
    case Staff::Code::FW_Workbench2:
        return "FW_Workbench2";
    case Staff::Code::FW_Workbench3:
        return "FW_Workbench3";
    case Staff::Code::FW_Workbench4:
        return "FW_Workbench4";
    case Staff::Code::FW_Workbench5:
        return "FW_Workbench5";
    case Staff::Code::FW_Workbench6:
        return "FW_Workbench6";
    case Staff::Code::FA_Delivery1:
        return "FA_Delivery1";
    case Staff::Code::FA_Delivery2:
        return "FA_Delivery2";
    case Staff::Code::AQ_Information:
        return "AQ_Information";
    case Staff::Code::AQ_Fishing1:
        return "AQ_Fishing1";
    case Staff::Code::AQ_Fishing2:
        return "AQ_Fishing2";
    case Staff::Code::AQ_Fishing3:
        return "AQ_Fishing3";
    }
    return std::to_string(static_cast<std::int32_t>(staffCode));
}
