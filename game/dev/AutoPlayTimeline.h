#pragma once

#include "vantor/Managed/AreaCode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What a scripted run of the world saw, in game minutes from the moment the play scene plays: when each tutorial step
// completed, the first sale, and when each area opened. A run that ended before its goal says why in `failure`.
struct AutoPlayTimeline {
    struct Step {
        int questID = 0;
        std::string condition;
        double minutes = 0.0;
    };
    struct AreaOpened {
        Managed::AreaCode areaCode = Managed::AreaCode::None;
        double minutes = 0.0;
    };

    std::vector<Step> steps;
    std::optional<double> firstSaleMinutes;
    std::vector<AreaOpened> areas;
    // The tutorial steps the line holds; the line is done when every one of them completed.
    int lineLength = 0;
    double endMinutes = 0.0;
    std::uint64_t frames = 0;
    float frameDelta = 0.0f;
    std::string failure;

    bool LineDone() const { return lineLength > 0 && static_cast<int>(steps.size()) >= lineLength; }
    std::optional<double> AreaMinutes(Managed::AreaCode areaCode) const;
    // The timeline as lines of text: the steps, the first sale, the areas and how the run ended.
    std::string Format() const;
    // Only how the run ended: the steps done, the game time and the frames, and why it stopped early.
    std::string Summary() const;
};
