// Solar years counted from a known new year by the 33-year leap rule, which matches the
// observed calendar for every year a living player was born in.
#include "core/ShamsiCalendar.h"

#include "engine/platform/Services.h"

namespace shamsi_calendar {
namespace {

using std::chrono::sys_days;

constexpr int kAnchorYear = 1403;
/// 1 Farvardin 1403.
constexpr sys_days kAnchorStart = std::chrono::year(2024) / std::chrono::March / 20;

bool IsLeap(int year) { return (25 * year + 11) % 33 < 8; }

/// The first day of the solar year.
sys_days StartOf(int year) {
    sys_days start = kAnchorStart;
    for (int y = kAnchorYear; y < year; ++y) start += std::chrono::days(IsLeap(y) ? 366 : 365);
    for (int y = kAnchorYear; y > year; --y) start -= std::chrono::days(IsLeap(y - 1) ? 366 : 365);
    return start;
}

}  // namespace

int GetShamsiYear(std::chrono::year_month_day date) {
    // The new year falls in late March: the Gregorian year less 621 or 622.
    const int year = static_cast<int>(date.year()) - 621;
    return sys_days(date) >= StartOf(year) ? year : year - 1;
}

int GetShamsiYear() {
    const auto local = engine::platform::Services::DeviceClock().LocalNow();
    return GetShamsiYear(std::chrono::year_month_day(
        sys_days(std::chrono::floor<std::chrono::days>(local).time_since_epoch())));
}

}  // namespace shamsi_calendar
