#pragma once

#include "engine/json/JsonRecord.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Vantor::TimeUtility {

// A calendar date and time stored field by field, so the record serialiser can write it. Seconds are the finest
// unit: milliseconds are dropped when a time is stored. A year of 0 or less means empty.
class SerializableTime {
public:
    engine::DateTimeKind dtKind = engine::DateTimeKind::Unspecified;
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    SerializableTime() = default;
    explicit SerializableTime(const engine::DateTime& dt);

    void SetTime(const engine::DateTime& dt);
    // The stored time; the clock's EMPTY_TIME when empty, and also (with an error logged) when the fields name no
    // valid date-time.
    engine::DateTime GetDateTime() const;
    int64_t GetTimeStamp() const;
    // target converted to this time's kind when this time is Local or Utc and target's kind differs.
    engine::DateTime SyncTimeKind(const engine::DateTime& target) const;
    engine::TimeSpan GetInterval(const engine::DateTime& target) const;
    bool IsEmpty() const { return year <= 0; }
    bool Equals(const SerializableTime& other) const;
    std::string GetStringFormat(std::string_view format) const;
    // Reads ISO 8601 ("2024-03-01", "2024-03-01T13:30:00", with fractions and "Z" or an offset) and the en-US forms
    // "3/1/2024", "3/1/2024 1:30 PM", "3/1/2024 13:30:05". A time with a zone is stored as local time. False, with
    // nothing changed, for anything else.
    bool SetTimeFromString(std::string_view strTime);
    SerializableTime Clone() const { return *this; }

    ENGINE_RECORD(SerializableTime, dtKind, year, month, day, hour, minute, second)
};

} // namespace Vantor::TimeUtility
