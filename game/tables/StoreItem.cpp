/*
 * Decides whether a catalogue row can be shown and whether it is sold out, from the row's limits,
 * the purchase records and the game clock. Both tests reach the records and the clock through the
 * shared context, which has to be set first. The season window is kept in the item between calls,
 * while the purchase limit is read afresh each time.
 */
#include "game/tables/StoreItem.h"

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "vantor/Utility/UtilFunctions.h"

#include <utility>

using engine::DateTime;
using engine::DateTimeKind;

StoreItem::StoreItem(std::shared_ptr<const StoreTableItemUnit> tableUnit) : _tableUnit(std::move(tableUnit)) {}

// Not a pure query: asking can end a purchase period and clear stored counts.
bool StoreItem::IsSoldout() {
    if (_tableUnit == nullptr || _context == nullptr)
        return false;
    const Store::LimitData& limit = _tableUnit->limit;
    const int id = _tableUnit->id;
    std::optional<PurchaseRecord> record = _context->GetPurchasedItem(id);
    if (HasLimited(Store::LimitedKind::Period) && record && record->beginPurchaseTimeStamp > 0) {
        const DateTime dayZero = _context->GetDayZeroTime(record->beginPurchaseTimeStamp);
        // Counted from midnight of the purchase day, not from the hour. With a limit of 1 day, a
        // purchase at 23:00 gives 0 days at 23:30 and 1 day after midnight, which starts a new
        // period.
        const int days = (_context->GetDateTime() - dayZero).Days();
        if (days >= limit.days) {
            _context->ResetLimitedProperties(id);
            engine::PlayerPrefs::SetInt(AdsItemKey(id), 0);
            // The record is a copy taken before the reset, so it is fetched again; the old count
            // would still report the row as sold out.
            record = _context->GetPurchasedItem(id);
        }
    }
    if (!HasLimited(Store::LimitedKind::PurchaseCount))
        return false;
    return record && record->count >= limit.purchaseCount;
}

namespace {

// That year's month and day at local midnight; a day past the month's end (29 February) is clipped to it.
DateTime DayOfYear(int year, int month, int day) {
    if (std::optional<DateTime> date = DateTime::TryCreate(year, month, day, 0, 0, 0, 0, DateTimeKind::Local))
        return *date;
    // For 30 February this takes 1 February, adds a month and steps back a day, giving the 28th
    // or, in a leap year, the 29th.
    if (std::optional<DateTime> first = DateTime::TryCreate(year, month, 1, 0, 0, 0, 0, DateTimeKind::Local))
        return first->AddMonths(1).AddDays(-1);
    engine::Log::Error("StoreItem: invalid season day " + std::to_string(month) + "/" + std::to_string(day));
    return DateTime(year, 1, 1, DateTimeKind::Local);
}

} // namespace

// Needs a row; IsDisplayable has checked that before calling.
void StoreItem::ComputeSeason(const DateTime& now) {
    const Store::LimitData& limit = _tableUnit->limit;
    const int year = now.Year();
    DateTime begin = DayOfYear(year, limit.beginMonth, limit.beginDay);
    // The extra day makes the end exclusive, so the whole of the end day belongs to the season.
    // For 20 December to 10 January the end is 11 January: on 5 January the begin moves back a
    // year, on 15 January the end moves on a year.
    DateTime end = DayOfYear(year, limit.endMonth, limit.endDay).AddDays(1);
    if (begin > end) {
        // Spanning New Year: before this year's end day the season is the one that began last year.
        if (now < end)
            begin = begin.AddYears(-1);
        else
            end = end.AddYears(1);
    }
    _beginPeriodTimeStamp = Vantor::Utility::UtilFunctions::GetUnixTimestampSecondsFromDateTime(begin);
    _endPeriodTimeStamp = Vantor::Utility::UtilFunctions::GetUnixTimestampSecondsFromDateTime(end);
}

bool StoreItem::IsDisplayable() {
    if (_tableUnit == nullptr || !_tableUnit->display)
        return false;
    if (!HasLimited(Store::LimitedKind::Season))
        return true;
    if (_context == nullptr)
        return false;
    const DateTime now = _context->GetDateTime();
    const std::int64_t nowSeconds = Vantor::Utility::UtilFunctions::GetUnixTimestampSecondsFromDateTime(now);
    // Worked out once, and again only once the cached season is over, so a long session meets next year's.
    if (_beginPeriodTimeStamp == 0 || _endPeriodTimeStamp == 0 || nowSeconds >= _endPeriodTimeStamp)
        ComputeSeason(now);
    return _beginPeriodTimeStamp <= nowSeconds && nowSeconds < _endPeriodTimeStamp;
}
