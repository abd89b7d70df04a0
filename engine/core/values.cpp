/*
 * Checks calendar dates, turns them into day numbers and back, and reads the machine's clock. Date
 * arithmetic goes through serial() and from_serial(), which must stay exact inverses.
 */
#include "engine/core/values.h"

#include <ctime>

#include "engine/core/failure.h"

namespace qz7 {

bool Date::is_leap_year(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int32_t Date::days_in_month(int32_t year, int32_t month) {
    static const int32_t days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // With 0 days no day fits, so make() refuses a bad month through its day test.
    if (month < 1 || month > 12) return 0;
    return month == 2 && is_leap_year(year) ? 29 : days[month - 1];
}

Date Date::make(int32_t year, int32_t month, int32_t day) {
    if (year < -100000 || year > 100000 || day < 1 || day > days_in_month(year, month)) {
        throw RuntimeFailure("Invalid date " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                             std::to_string(day));
    }
    Date d;
    d.year_ = year;
    d.month_ = month;
    d.day_ = day;
    return d;
}

// Civil-from-days and days-from-civil after H. Hinnant's public-domain algorithms.
int32_t Date::serial() const {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    const int64_t y = year_ - (month_ <= 2 ? 1 : 0);
    // Division truncates toward zero, so negative years are shifted first: y = -1 gives -400 / 400
    // = -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t mp = (month_ + 9) % 12;
    const int64_t doy = (153 * mp + 2) / 5 + day_ - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1 January 1970, y is 1969, era 4, yoe 369 and doy 306, so doe is 135080 and 584388 +
    // 135080 - 719468 = 0.
    return static_cast<int32_t>(era * 146097 + doe - 719468);
}

Date Date::from_serial(int32_t days) {
    // Widened before the addition, which could overflow 32 bits.
    const int64_t z = static_cast<int64_t>(days) + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing; on the last day of an era, 146096, this gives
    // 145999 / 365 = 399 and not 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    Date d;
    d.day_ = static_cast<int32_t>(doy - (153 * mp + 2) / 5 + 1);
    d.month_ = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
    d.year_ = static_cast<int32_t>(yoe + era * 400 + (d.month_ <= 2 ? 1 : 0));
    return d;
}

LocalDateTime local_now() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    LocalDateTime now;
    // The C library counts years from 1900 and months from 0.
    now.date = Date::make(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    now.time = Time{tm.tm_hour, tm.tm_min, tm.tm_sec};
    return now;
}

}  // namespace qz7
