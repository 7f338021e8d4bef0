// The desktop time zone's standard offset, read from the C library's local time.
#include "engine/platform/TimeZone.h"

#include <algorithm>
#include <ctime>

namespace engine::platform {
namespace {

// Offset of local time from UTC at noon UTC on the first day of the given month this year.
long OffsetOnFirstOf(int month, int yearSince1900) {
    std::tm date{};
    date.tm_year = yearSince1900;
    date.tm_mon = month;
    date.tm_mday = 1;
    date.tm_hour = 12;
    const std::time_t instant = ::timegm(&date);
    std::tm local{};
    ::localtime_r(&instant, &local);
    return local.tm_gmtoff;
}

}  // namespace

// Daylight saving covers July in the north and January in the south and always moves clocks
// forward, so the smaller of the two offsets is the standard one. The C library's global
// `timezone` is not used: for zones whose rules changed over the years it need not match today's.
std::chrono::seconds DesktopTimeZone::BaseUtcOffset() const {
    ::tzset();
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    ::gmtime_r(&now, &today);
    return std::chrono::seconds(
        std::min(OffsetOnFirstOf(0, today.tm_year), OffsetOnFirstOf(6, today.tm_year)));
}

}  // namespace engine::platform
