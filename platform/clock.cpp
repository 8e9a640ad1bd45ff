// The millisecond clock from midnight, its date and time texts, waits, tones and the random generator.
#include <cmath>
#include <cstdio>

#include "backend.h"
#include "internal.h"

namespace plat {

using detail::machine;

namespace {

// Days since 1 January 1970 of a civil date, and back (proleptic Gregorian calendar).
long days_from_civil(int y, int m, int d)
{
    // The year is counted from March, so a leap day falls at its end and January and February
    // belong to the year before: 1 March 2024 gives era 5, year 24 of it, day 0, and 19783 in all.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civil_from_days(long z, int& y, int& m, int& d)
{
    z += 719468;
    // Division rounds towards zero, so a negative z is first moved down to reach the era before,
    // which keeps doe within 0 to 146096.
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

constexpr double day_ms = 86400000.0;

// Lets `ms` of clock time pass, sounding `hz` meanwhile when hz > 0.
void pass_time(double ms, int hz)
{
    if (ms > 0) detail::backend().pass_time(ms, hz);
}

}  // namespace

double clock_ms()
{
    return detail::backend().clock_ms();
}

double clock_seconds()
{
    return clock_ms() / 1000.0;
}

std::string date_text()
{
    // A clock past midnight moves the date on: 90000000 ms is one whole day after the start date.
    const long days = static_cast<long>(std::floor(clock_ms() / day_ms));
    int y = 0, m = 0, d = 0;
    civil_from_days(days_from_civil(machine.start_year, machine.start_month, machine.start_day) + days, y, m, d);
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", d % 100, m % 100, y % 10000);
    return text;
}

std::string time_text()
{
    // Whole days are taken off: 90061000 ms is 90061 s, leaving 3661, shown as 01:01:01.
    const long long seconds = static_cast<long long>(std::floor(clock_ms() / 1000.0)) % 86400;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                  static_cast<int>(seconds % 60));
    return text;
}

void wait_ticks(int ticks)
{
    pass_time(ticks * tick_ms, 0);
}

void tone(int hz, int ticks)
{
    detail::trace_line("tone " + std::to_string(hz) + " " + std::to_string(ticks));
    pass_time(ticks * tick_ms, hz);
}

void bell()
{
    detail::trace_line("bell");
    pass_time(2 * tick_ms, 800);
}

void seed_random(std::uint32_t seed)
{
    machine.seed = seed;
}

std::uint32_t random_seed()
{
    return machine.seed;
}

int random(int n)
{
    // The seed steps on, modulo 2^32, before n is checked, so a call with n of 0 or less still
    // uses up one number.
    machine.seed = machine.seed * 1103515245u + 12345u;
    if (n <= 0) return 0;
    // The upper 16 bits are scaled to 0 to n - 1, in 64 bits so that a large n cannot overflow: n
    // = 6 with upper bits 32768 gives 3.
    return static_cast<int>(static_cast<std::int64_t>(n) * (machine.seed >> 16) / 65536);
}

}  // namespace plat
