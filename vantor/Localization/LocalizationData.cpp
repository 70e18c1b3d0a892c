/*
 * Turns a table and key reference into the text shown to the player. The table's name is worked
 * out on the first look-up and kept in the record, then the service is asked for the entry and the
 * result is prepared for display.
 */
#include "vantor/Localization/LocalizationData.h"

#include "engine/localization/Localization.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Vantor::Localization {

std::string LocalizationData::TableName(LocalizationTable table) {
    switch (table) {
    case LocalizationTable::None:
        return "None";
    case LocalizationTable::System:
        return "System";
    case LocalizationTable::Model:
        return "Model";
    case LocalizationTable::UI:
        return "UI";
    case LocalizationTable::Dialogue:
        return "Dialogue";
    }
    return std::to_string(static_cast<std::int32_t>(table));
}

std::string LocalizationData::GetLocalizedString(bool includeNewLine) const {
    if (_tableName.empty()) {
        // Nothing is cached on this path, so a reference given a table later is looked up
        // normally.
        if (table == LocalizationTable::None) {
            engine::Log::Warning(engine::Format("{0}::{1}: localization table is not set.",
                                                "Vantor.Localization.LocalizationData", "GetLocalizedString"));
            return "Unknown";
        }
        _tableName = TableName(table);
    }

    std::string text = engine::Localization::GetLocalizedString(_tableName, key);
    std::erase(text, '\r');
    if (!includeNewLine)
        return text;
    constexpr std::string_view newLine = "\n";
    // The entry itself is the format string: "Hi{0}there" comes out as two lines, while without
    // the flag the "{0}" stays as authored.
    return engine::Format(text, newLine);
}

} // namespace Vantor::Localization
