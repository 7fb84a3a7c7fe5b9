/*
 * Converts between instants, local clock readings and their ISO text. Only ToLocal and FromLocal
 * involve the time zone, through the C library's localtime_r and mktime; the rest is calendar
 * arithmetic on the reading itself.
 */
#include "platform/services/LocalTime.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace services::LocalTime {

using namespace std::chrono;

bool IsSupported(LocalSeconds local) {
    // Rounding down keeps times before 1970 on their own day: 1969-12-31T23:00:00 is -3600 s and
    // belongs to day -1, where truncation would give day 0.
    const int y = static_cast<int>(year_month_day{floor<days>(local)}.year());
    return y >= EARLIEST_YEAR && y <= LATEST_YEAR;
}

LocalSeconds ToLocal(system_clock::time_point instant) {
    const std::time_t t = system_clock::to_time_t(instant);
    std::tm tm{};
    localtime_r(&t, &tm);
    // A tm counts years from 1900 and months from 0; FromLocal applies the same offsets in
    // reverse.
    const year_month_day date{year{tm.tm_year + 1900}, month{static_cast<unsigned>(tm.tm_mon + 1)},
                              day{static_cast<unsigned>(tm.tm_mday)}};
    return local_days{date} + hours{tm.tm_hour} + minutes{tm.tm_min} + seconds{tm.tm_sec};
}

system_clock::time_point FromLocal(LocalSeconds local) {
    const local_days dayStart = floor<days>(local);
    const year_month_day date{dayStart};
    const hh_mm_ss<seconds> clock{local - dayStart};
    std::tm tm{};
    tm.tm_year = static_cast<int>(date.year()) - 1900;
    tm.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    tm.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    tm.tm_hour = static_cast<int>(clock.hours().count());
    tm.tm_min = static_cast<int>(clock.minutes().count());
    tm.tm_sec = static_cast<int>(clock.seconds().count());
    tm.tm_isdst = -1;  // whatever is in force on that day
    return system_clock::from_time_t(std::mktime(&tm));
}

std::string ToIso(LocalSeconds local) {
    const local_days dayStart = floor<days>(local);
    const year_month_day date{dayStart};
    const hh_mm_ss<seconds> clock{local - dayStart};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::optional<LocalSeconds> ParseIso(std::string_view text) {
    // Checked first, so the fixed offsets used below lie inside the text.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    auto number = [&](std::size_t at, std::size_t length) -> std::optional<int> {
        int value = 0;
        const char* first = text.data() + at;
        auto [end, ec] = std::from_chars(first, first + length, value);
        // from_chars stops at the first non-digit, so "3-" ends early and is refused. It accepts a
        // minus sign, so "-5" is read in full and needs the test for negatives.
        if (ec != std::errc() || end != first + length || value < 0) return std::nullopt;
        return value;
    };
    const auto y = number(0, 4), mo = number(5, 2), d = number(8, 2);
    const auto h = number(11, 2), mi = number(14, 2), s = number(17, 2);
    if (!y || !mo || !d || !h || !mi || !s || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)},
                              day{static_cast<unsigned>(*d)}};
    // Refuses days such as 2023-02-29. The range of years is left to IsSupported.
    if (!date.ok()) return std::nullopt;
    return local_days{date} + hours{*h} + minutes{*mi} + seconds{*s};
}

}  // namespace services::LocalTime
