/*
 * Answers the condition checker's questions about names and reason formats out of the static
 * tables. Each override first asks RequireTables for the container, which logs the calling
 * operation when there is none, and then gives its own fallback: no value for the local names, an
 * empty string for the kind's name, "Unknown" for the unlock line. A row that is not found also
 * gives no value, but nothing is logged here for it.
 */
#include "game/tables/TableConditionsContext.h"

#include "game/tables/TableContainer.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

namespace {

constexpr const char* kConditionsTypeName = "TableConditionsContext";

// The same word the checker shows for a line it cannot write.
constexpr const char* kUnknownLine = "Unknown";

} // namespace

TableConditionsContext::TableConditionsContext(TableContainer* tables) : _tables(tables) {}

void TableConditionsContext::SetTables(TableContainer* tables) {
    _tables = tables;
}

TableContainer* TableConditionsContext::Tables() const {
    return _tables.Get();
}

// Reads the handle on each call, so a container destroyed after SetTables comes back as null. The
// caller must test the result before it uses it.
TableContainer* TableConditionsContext::RequireTables(const char* operation) const {
    TableContainer* tables = _tables.Get();
    if (tables == nullptr)
        engine::Log::Error(engine::Format("{0}::{1}: the table container is not set.", kConditionsTypeName, operation));
    return tables;
}

std::optional<Vantor::Localization::LocalizationData>
TableConditionsContext::GetAreaLocalName(Managed::AreaCode areaCode) {
    const TableContainer* tables = RequireTables("GetAreaLocalName");
    if (tables == nullptr)
        return std::nullopt;
    const auto row = tables->Area().GetUnit(areaCode);
    if (!row)
        return std::nullopt;
    return row->localName;
}

std::optional<Vantor::Localization::LocalizationData> TableConditionsContext::GetItemLocalName(Managed::Code code,
                                                                                               int id) {
    const TableContainer* tables = RequireTables("GetItemLocalName");
    if (tables == nullptr)
        return std::nullopt;
    const ManagedTableUnit* row = tables->GetManagedTableUnit(code, id);
    // An id without a row or a code without a table ends here. Exp never does, and areas have to
    // go through GetAreaLocalName.
    if (row == nullptr)
        return std::nullopt;
    return row->localName;
}

std::string TableConditionsContext::ManagedCodeName(Managed::Code code) {
    const TableContainer* tables = RequireTables("ManagedCodeName");
    if (tables == nullptr)
        return {};
    return tables->LocalData().ManagedCodeName(code);
}

std::string TableConditionsContext::UnlockCondition(Conditions::Code code, const std::string& target,
                                                    std::int64_t amount) {
    const TableContainer* tables = RequireTables("UnlockCondition");
    if (tables == nullptr)
        return kUnknownLine;
    return tables->LocalData().UnlockCondition(code, target, amount);
}
