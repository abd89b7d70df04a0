#pragma once
// Small value types of the engine: map coordinates, calendar dates, times of day.
#include <compare>
#include <cstdint>
#include <string>

namespace qz7 {

struct MapPosition {
    int32_t x = 0;
    int32_t y = 0;

    static MapPosition make(int32_t x, int32_t y) { return MapPosition{x, y}; }
    void set_x(int32_t i) { x = i; }
    void set_y(int32_t i) { y = i; }
    friend bool operator==(const MapPosition&, const MapPosition&) = default;
};

// The order of a scan of the map, column by column and down each column.
inline bool before_in_scan(const MapPosition& a, const MapPosition& b) {
    return a.x != b.x ? a.x < b.x : a.y < b.y;
}

// A calendar date of the Gregorian calendar. The game steps through dates by whole days.
class Date {
public:
    Date() = default;  // 1 January 1900
    // Throws a RuntimeFailure for a day that does not exist.
    static Date make(int32_t year, int32_t month, int32_t day);
    // Days since 1 January 1970 (negative before), and back.
    static Date from_serial(int32_t days);
    int32_t serial() const;

    int32_t year() const { return year_; }
    int32_t month() const { return month_; }
    int32_t day() const { return day_; }

    Date plus_days(int32_t n) const { return from_serial(serial() + n); }
    void add_days(int32_t n) { *this = plus_days(n); }
    // Whole days from this date to other (positive when other is later).
    int32_t days_until(const Date& other) const { return other.serial() - serial(); }

    static bool is_leap_year(int32_t year);
    static int32_t days_in_month(int32_t year, int32_t month);

    friend bool operator==(const Date&, const Date&) = default;
    friend std::strong_ordering operator<=>(const Date& a, const Date& b) {
        if (auto c = a.year_ <=> b.year_; c != 0) return c;
        if (auto c = a.month_ <=> b.month_; c != 0) return c;
        return a.day_ <=> b.day_;
    }

private:
    int32_t year_ = 1900;
    int32_t month_ = 1;
    int32_t day_ = 1;
};

struct Time {
    int32_t hour = 0;  // 0 .. 23
    int32_t minute = 0;
    int32_t second = 0;
    friend bool operator==(const Time&, const Time&) = default;
};

struct LocalDateTime {
    Date date;
    Time time;
};

// The local date and time of the machine's clock.
LocalDateTime local_now();

}  // namespace qz7
