/*
 * Turns the record of a scripted run into text for reading. Format puts the time before each step,
 * the first sale and each opened area, then closes with Summary, which can also be asked for
 * alone.
 */
#include "game/dev/AutoPlayTimeline.h"

#include "vantor/Managed/CodeName.h"

#include <cstdio>

namespace {

// The field of width 8 keeps the times in one column. From 120 minutes on the hours follow in
// brackets: 150 ends in 150.0 min (2.5 h), 90 only in 90.0 min.
std::string Minutes(double minutes) {
    char text[64];
    if (minutes >= 120.0)
        std::snprintf(text, sizeof text, "%8.1f min (%.1f h)", minutes, minutes / 60.0);
    else
        std::snprintf(text, sizeof text, "%8.1f min", minutes);
    return text;
}

} // namespace

std::optional<double> AutoPlayTimeline::AreaMinutes(Managed::AreaCode areaCode) const {
    for (const AreaOpened& area : areas)
        if (area.areaCode == areaCode)
            return area.minutes;
    return std::nullopt;
}

std::string AutoPlayTimeline::Format() const {
    std::string out;
    for (const Step& step : steps)
        out += Minutes(step.minutes) + "  step " + std::to_string(step.questID) + " " + step.condition + "\n";
    out += firstSaleMinutes ? Minutes(*firstSaleMinutes) + "  the first sale\n" : std::string("  no sale yet\n");
    for (const AreaOpened& area : areas)
        out += Minutes(area.minutes) + "  " + Managed::CodeName(area.areaCode) + " open\n";
    return out + Summary();
}

std::string AutoPlayTimeline::Summary() const {
    std::string out;
    char summary[160];
    std::snprintf(summary, sizeof summary, "%d of %d steps in %.1f game minutes, %llu frames of %.3f s\n",
                  static_cast<int>(steps.size()), lineLength, endMinutes, static_cast<unsigned long long>(frames),
                  static_cast<double>(frameDelta));
    out += summary;
    if (!failure.empty())
        out += "stopped: " + failure + "\n";
    return out;
}
