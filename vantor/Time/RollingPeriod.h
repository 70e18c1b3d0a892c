#pragma once

#include "engine/json/JsonRecord.h"
#include "engine/time/DateTime.h"
#include "vantor/Time/SerializableTime.h"

#include <string_view>

namespace Vantor::TimeUtility {

// A window that repeats every few days from a base time: each occurrence lasts periodDay days, and the next one
// begins invtervalToNextDay days after it ends.
class RollingPeriod {
public:
    static constexpr std::string_view TypeName = "Vantor.TimeUtility.RollingPeriod";

    class Settings {
    public:
        SerializableTime baseTime;
        int periodDay = 0;
        int invtervalToNextDay = 0;

        // The length of one cycle in days.
        int RoundDays() const { return periodDay + invtervalToNextDay; }
        bool Equals(const Settings& other) const;
        Settings Clone() const;

        ENGINE_RECORD(Settings, baseTime, periodDay, invtervalToNextDay)
    };

    // One occurrence: its 1-based number and its window.
    class RoundPeriod {
    public:
        int round = 0;
        SerializableTime from;
        SerializableTime to;

        bool Equals(const RoundPeriod& other) const;
        RoundPeriod Clone() const;

        ENGINE_RECORD(RoundPeriod, round, from, to)
    };

    Settings settings;

    // The 1-based number of the occurrence that targetDT falls in (or would, between two occurrences). Days before
    // the base time count toward round 1, as the division truncates toward zero.
    int GetRound(const engine::DateTime& targetDT) const;
    void GetPeriodDateTime(int round, engine::DateTime& fromDT, engine::DateTime& toDT) const;
    RoundPeriod GetRoundPeriod(const engine::DateTime& targetDT) const;
    bool IsInPeriod(const engine::DateTime& targetDT) const;
    // Logs the window of every round from beginRound up to but excluding endRound.
    void PrintRoundsPeriod(int beginRound, int endRound) const;
    bool Equals(const RollingPeriod& other) const;
    RollingPeriod Clone() const;

    ENGINE_RECORD(RollingPeriod, settings)
};

} // namespace Vantor::TimeUtility
