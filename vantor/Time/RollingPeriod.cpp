/*
 * Works out which occurrence of a repeating window a date falls in, and whether the date lies in
 * its active part or in the gap after it. GetRound counts whole days from the base time,
 * GetPeriodDateTime turns a round number back into dates, and IsInPeriod joins the two through
 * GetRoundPeriod. Nothing is cached, so a change to the settings shows in the next call.
 */
#include "vantor/Time/RollingPeriod.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

namespace Vantor::TimeUtility {

bool RollingPeriod::Settings::Equals(const Settings& other) const {
    return baseTime.Equals(other.baseTime) && periodDay == other.periodDay &&
           invtervalToNextDay == other.invtervalToNextDay;
}

RollingPeriod::Settings RollingPeriod::Settings::Clone() const {
    Settings copy;
    copy.baseTime = baseTime.Clone();
    copy.periodDay = periodDay;
    copy.invtervalToNextDay = invtervalToNextDay;
    return copy;
}

bool RollingPeriod::RoundPeriod::Equals(const RoundPeriod& other) const {
    return round == other.round && from.Equals(other.from) && to.Equals(other.to);
}

RollingPeriod::RoundPeriod RollingPeriod::RoundPeriod::Clone() const {
    RoundPeriod copy;
    copy.round = round;
    copy.from = from.Clone();
    copy.to = to.Clone();
    return copy;
}

int RollingPeriod::GetRound(const engine::DateTime& targetDT) const {
    int roundDays = settings.RoundDays();
    // A cycle of zero days would divide by zero below, so it counts as one round that starts at
    // the base time.
    if (roundDays == 0)
        return 1;
    // With periodDay 3 and invtervalToNextDay 4 a cycle is 7 days: a target 15 days after the base
    // gives 15 / 7 + 1 = round 3, which starts on day 14.
    int days = settings.baseTime.GetInterval(targetDT).Days();
    return days / roundDays + 1;
}

void RollingPeriod::GetPeriodDateTime(int round, engine::DateTime& fromDT, engine::DateTime& toDT) const {
    // Multiplied as double, so a large round number cannot overflow int.
    double cycleDays = static_cast<double>(settings.RoundDays()) * (static_cast<double>(round) - 1.0);
    fromDT = settings.baseTime.GetDateTime().AddDays(cycleDays);
    toDT = fromDT.AddDays(settings.periodDay);
}

RollingPeriod::RoundPeriod RollingPeriod::GetRoundPeriod(const engine::DateTime& targetDT) const {
    RoundPeriod period;
    period.round = GetRound(targetDT);
    engine::DateTime fromDT;
    engine::DateTime toDT;
    GetPeriodDateTime(period.round, fromDT, toDT);
    period.from.SetTime(fromDT);
    period.to.SetTime(toDT);
    return period;
}

bool RollingPeriod::IsInPeriod(const engine::DateTime& targetDT) const {
    RoundPeriod period = GetRoundPeriod(targetDT);
    return period.from.GetDateTime() <= period.from.SyncTimeKind(targetDT) &&
           period.to.SyncTimeKind(targetDT) < period.to.GetDateTime();
}

void RollingPeriod::PrintRoundsPeriod(int beginRound, int endRound) const {
    for (int round = beginRound; round < endRound; ++round) {
        engine::DateTime fromDT;
        engine::DateTime toDT;
        GetPeriodDateTime(round, fromDT, toDT);
        engine::Log::Info(engine::Format("{0}::{1} - round({2}) -from({3: g}) ~to({4: g})", TypeName,
                                         "PrintRoundsPeriod", round, fromDT, toDT));
    }
}

bool RollingPeriod::Equals(const RollingPeriod& other) const {
    return settings.Equals(other.settings);
}

RollingPeriod RollingPeriod::Clone() const {
    RollingPeriod copy;
    copy.settings = settings.Clone();
    return copy;
}

} // namespace Vantor::TimeUtility
