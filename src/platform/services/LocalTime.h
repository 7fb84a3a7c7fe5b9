#pragma once
// Local wall-clock time (the time zone of the process, daylight saving included) and its
// ISO 8601 text without a zone, "2024-03-31T19:30:00". A local time names a clock reading on
// a calendar day; it becomes an instant only when it falls due, so a reminder set for 19:30
// rings at 19:30 whether or not the clocks change before then.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace services::LocalTime {

using LocalSeconds = std::chrono::local_seconds;

// The times a notification may name. The clock's nanosecond instants end in 1677 and 2262,
// and past them a conversion overflows; a reminder has no business near either end.
inline constexpr int EARLIEST_YEAR = 1900;
inline constexpr int LATEST_YEAR = 2200;
bool IsSupported(LocalSeconds local);

LocalSeconds ToLocal(std::chrono::system_clock::time_point instant);
// Only for supported times (IsSupported). A reading that the clocks skip (in the hour they spring
// forward) is taken as the same reading after the change, as the C library normalises it.
std::chrono::system_clock::time_point FromLocal(LocalSeconds local);

std::string ToIso(LocalSeconds local);
// Exactly "YYYY-MM-DDTHH:MM:SS" with a real date and time; none otherwise.
std::optional<LocalSeconds> ParseIso(std::string_view text);

}  // namespace services::LocalTime
