/*
 * Converts between calendar date-times and a count of seconds since 1899-12-30, parses and formats
 * the text forms, and reads file times in local time. Dates pass through a day count since
 * 1970-01-01, which is shifted by the day count of 1899-12-30 so that the zero value falls on that
 * date.
 */
#include "core/date_time.h"

#include "core/utf.h"

#include <cstdio>

namespace quodlet::core {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Moves January and February to the end of the year before, so the leap day falls last;
  // 2004-02-29 is reckoned in year 2003.
  y -= m <= 2;
  // Eras are 400 years of 146097 days each; subtracting 399 makes the division round down for
  // negative years.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the year counted from March 1: m=3 gives (153*0+2)/5 = 0, and m=1 gives (153*10+2)/5 =
  // 306.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

// -25569 days: 1970-01-01 lies 25569 days after the zero date.
const int64_t kZeroDays = DaysFromCivil(1899, 12, 30);

bool IsLeap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads an unsigned decimal number at `i`, at most `max_digits` long.
bool ReadNumber(std::u16string_view s, size_t& i, int& value, size_t max_digits) {
  size_t begin = i;
  value = 0;
  while (i < s.size() && i - begin < max_digits && s[i] >= u'0' && s[i] <= u'9') {
    value = value * 10 + (s[i] - u'0');
    ++i;
  }
  return i > begin;
}

}  // namespace

DateTime MakeDateTime(const CivilTime& t) {
  int64_t days =
      DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)) -
      kZeroDays;
  return DateTime{days * 86400 + t.hour * 3600 + t.minute * 60 + t.second};
}

CivilTime ToCivil(DateTime value) {
  // Division truncates toward zero, so a negative remainder is moved up by a day: -1 second gives
  // days -1 and secs 86399, which is 1899-12-29 23:59:59.
  int64_t days = value.seconds / 86400;
  int64_t secs = value.seconds % 86400;
  if (secs < 0) {
    secs += 86400;
    --days;
  }
  CivilTime t;
  CivilFromDays(days + kZeroDays, t.year, t.month, t.day);
  t.hour = static_cast<int>(secs / 3600);
  t.minute = static_cast<int>(secs / 60 % 60);
  t.second = static_cast<int>(secs % 60);
  return t;
}

DateTime FromUnixTime(std::time_t time) {
  std::tm local{};
  // The machine's time zone applies; the fields count years from 1900 and months from 0.
  localtime_r(&time, &local);
  return MakeDateTime({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                       local.tm_min, local.tm_sec});
}

std::optional<DateTime> ParseDateTimeText(std::u16string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == u' ')
    ++i;
  CivilTime t;
  // The year has four digits at most and must be followed by a separator.
  if (!ReadNumber(text, i, t.year, 4) || i >= text.size()) return std::nullopt;
  char16_t sep = text[i];
  if (sep != u'/' && sep != u'-' && sep != u'.') return std::nullopt;
  ++i;
  // The second separator must match the first, so "2004/05-06" is refused.
  if (!ReadNumber(text, i, t.month, 2) || i >= text.size() || text[i] != sep) return std::nullopt;
  ++i;
  if (!ReadNumber(text, i, t.day, 2)) return std::nullopt;
  // Two-digit years pivot at 30: 29 gives 2029, and 30 gives 1930.
  if (t.year < 100) t.year += t.year < 30 ? 2000 : 1900;
  // Checked after the century is added, so February 29 follows the right year's leap rule.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month)) {
    return std::nullopt;
  }
  t.hour = t.minute = t.second = 0;
  while (i < text.size() && text[i] == u' ')
    ++i;
  if (i < text.size()) {
    // A time needs hours and minutes; seconds are optional, and only trailing blanks may follow.
    if (!ReadNumber(text, i, t.hour, 2) || i >= text.size() || text[i] != u':') return std::nullopt;
    ++i;
    if (!ReadNumber(text, i, t.minute, 2)) return std::nullopt;
    if (i < text.size() && text[i] == u':') {
      ++i;
      if (!ReadNumber(text, i, t.second, 2)) return std::nullopt;
    }
    while (i < text.size() && text[i] == u' ')
      ++i;
    if (i != text.size() || t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
  }
  return MakeDateTime(t);
}

std::u16string FormatDateTime(DateTime value) {
  CivilTime t = ToCivil(value);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return Utf8ToUtf16(buf);
}

std::u16string FormatDate(DateTime value) {
  CivilTime t = ToCivil(value);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", t.year, t.month, t.day);
  return Utf8ToUtf16(buf);
}

}  // namespace quodlet::core
