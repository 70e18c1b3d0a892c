#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Localization/LocalizationTable.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Vantor::Localization {

// A reference to one entry of a localised string table. Every text the player reads is authored as one of these and
// looked up in the current language when it is shown. Stored as {"table","key"}.
struct LocalizationData {
    LocalizationTable table = LocalizationTable::None;
    std::string key;

    LocalizationData() = default;
    LocalizationData(LocalizationTable table, std::string key) : table(table), key(std::move(key)) {}

    bool IsEmpty() const { return table == LocalizationTable::None || key.empty(); }

    // The entry's text in the current language, without carriage returns. With `includeNewLine`, the text is
    // formatted with a line break as its only argument, so an authored "{0}" breaks the line. A reference without a
    // table gives "Unknown".
    std::string GetLocalizedString(bool includeNewLine = false) const;

    // The cached table name takes no part: two references to the same entry are equal.
    bool operator==(const LocalizationData& other) const { return table == other.table && key == other.key; }

    // The string-table name of a table value; a value without a name is written as its number.
    static std::string TableName(LocalizationTable table);

    ENGINE_RECORD(LocalizationData, table, key)

private:
    // The table's name as the service knows it, filled on the first look-up. Not stored, so an authored record can
    // never name a table other than its `table`.
    mutable std::string _tableName;
};

} // namespace Vantor::Localization
