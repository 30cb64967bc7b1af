// Calendar date-times as the glossary files and the index files hold them: local time to the
// second, compared as one number. The zero value is 1899-12-30 00:00:00, the "no date" value.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace quodlet::core {

struct DateTime {
  int64_t seconds = 0;  // since 1899-12-30 00:00:00
  auto operator<=>(const DateTime&) const = default;
  bool IsZero() const { return seconds == 0; }
};

struct CivilTime {
  int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
};

DateTime MakeDateTime(const CivilTime& t);
CivilTime ToCivil(DateTime value);
// A file time (seconds since the Unix epoch) in the machine's local time.
DateTime FromUnixTime(std::time_t time);

// "2004/05/06", "2004-5-6", "2004.05.06" with an optional time "12:34" or "12:34:56";
// nothing when the text is no valid date.
std::optional<DateTime> ParseDateTimeText(std::u16string_view text);
// "2004/05/06 12:34:56": the form written to the index files and read back equal.
std::u16string FormatDateTime(DateTime value);
// "2004/05/06"
std::u16string FormatDate(DateTime value);

}  // namespace quodlet::core
