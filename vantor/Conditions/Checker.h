#pragma once

#include "vantor/Conditions/Data.h"
#include "vantor/Conditions/IContext.h"
#include "vantor/Managed/Code.h"

#include <string>
#include <utility>
#include <vector>

namespace Conditions {

// Tests a condition set against the player's current data and writes what is still missing as localised lines, ready
// for a locked cell or a purchase panel. The work buffers are shared by every call, so it belongs to the main thread.
class Checker {
public:
    // The source of player data, tables and formats; nullptr detaches it. Without one, every requirement that is
    // switched on fails with the line "Unknown".
    static void SetContext(IContext* context);
    static IContext* Context();

    // (satisfied, reasons): one line per switched-on requirement in the order experience, areas, items, joined by line
    // breaks (a requirement that holds leaves its line empty); satisfied when no reason was written.
    static std::pair<bool, std::string> CheckConditions(const Data& data);

    // One reason line each, or the empty string when the requirement holds.
    static std::string CheckMoreExp(const Data& data);
    static std::string CheckOpenedArea(const Data& data);
    static std::string CheckItemAmount(const Data& data);

    // "[name]" for kinds without a localised name, "[kind-name]" for the others.
    static std::string MakeNamesIncludingCodes(Managed::Code code, const std::string& name);
    // The names joined by "," with no space.
    static std::string MakeMultipleNames(const std::vector<std::string>& names);

private:
    static IContext* RequireContext(const char* operation);
    static void AppendLine(const std::string& line);

    static inline IContext* _context = nullptr;
    static inline std::string _stringBuilder;
    static inline std::vector<std::string> _outOfConditionNames;
};

} // namespace Conditions
