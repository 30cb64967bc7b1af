/*
 * Text and path helpers that keep no state: one field walker behind both splitters, number
 * formatting and reading, separator-aware folder extraction, and small search and trim routines.
 * Each returns a new value, except the splitters, which write into the caller's fields.
 */
#include "core/helpers.h"

#include "core/file_system.h"
#include "core/utf.h"

#include <cmath>
#include <string>

namespace quodlet::core {
namespace {

// The shared walk of the two splitters. `quote` is 0 when quoting is off.
void SplitFields(std::u16string_view text, std::span<std::u16string> fields, char16_t separator,
                 char16_t quote) {
  // `index` counts the fields filled, and `ended_by_separator` records whether the last one
  // stopped at a separator, so a trailing separator still empties the next field: "a," gives {"a",
  // ""}. Text beyond the last field is never read, and empty text changes no field.
  const size_t n = text.size();
  size_t i = 0;
  size_t index = 0;
  bool ended_by_separator = false;
  while (index < fields.size() && i < n) {
    if (text[i] == separator) {
      fields[index].clear();
      ++i;
      ended_by_separator = true;
    } else if (quote != 0 && text[i] == quote) {
      // The field closes at the first quote followed by the separator or ending the text.
      size_t close = std::u16string_view::npos;
      for (size_t q = i + 1; q < n; ++q) {
        if (text[q] == quote && (q + 1 == n || text[q + 1] == separator)) {
          close = q;
          break;
        }
      }
      // Only a quote at a field's start opens quoting, and it closes only before a separator or at
      // the end. With no such close the field is the rest of the text minus its opening quote:
      // "\"a\"b,c" gives one field, "a\"b,c".
      if (close == std::u16string_view::npos) {
        fields[index] = std::u16string(text.substr(i + 1));
        i = n;
        ended_by_separator = false;
      } else {
        fields[index] = std::u16string(text.substr(i + 1, close - i - 1));
        i = close + 1;
        ended_by_separator = i < n;  // the quote was followed by the separator
        if (ended_by_separator) ++i;
      }
    } else {
      size_t sep = text.find(separator, i);
      if (sep == std::u16string_view::npos) {
        fields[index] = std::u16string(text.substr(i));
        i = n;
        ended_by_separator = false;
      } else {
        fields[index] = std::u16string(text.substr(i, sep - i));
        i = sep + 1;
        ended_by_separator = true;
      }
    }
    ++index;
  }
  if (ended_by_separator && index < fields.size()) fields[index].clear();
}

}  // namespace

void SplitCommaQuoted(std::u16string_view text, std::span<std::u16string> fields) {
  SplitFields(text, fields, u',', u'"');
}

void SplitTabs(std::u16string_view text, std::span<std::u16string> fields) {
  SplitFields(text, fields, u'\t', 0);
}

std::u16string FormatThousands(double number) {
  // The format rounds halves away from zero.
  long long value = std::llround(number);
  bool negative = value < 0;
  // Negating in unsigned arithmetic keeps the most negative long long from overflowing.
  unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                          : static_cast<unsigned long long>(value);
  std::string digits = std::to_string(magnitude);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before each digit that has a multiple of three digits after it: "1234567" gets
    // commas before the 2 and the 5.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped.push_back(',');
    grouped.push_back(digits[i]);
  }
  std::u16string out = Utf8ToUtf16(grouped);
  return negative ? u"△ " + out : out;
}

std::u16string FolderOfPath(std::u16string_view path) {
  // A path already ending in either separator is its own folder; otherwise the last "\" or "/"
  // ends it: "dics\net.gl" gives "dics\".
  if (!path.empty() && IsPathSeparator(path.back())) return std::u16string(path);
  for (size_t i = path.size(); i > 0; --i) {
    if (IsPathSeparator(path[i - 1])) return std::u16string(path.substr(0, i));
  }
  return {};
}

size_t LastIndexOfChar(std::u16string_view text, char16_t ch) {
  size_t pos = text.rfind(ch);
  // rfind's 0-based index plus one: '/' in "a/b/c" gives 4.
  return pos == std::u16string_view::npos ? 0 : pos + 1;
}

std::u16string_view TrimBlanks(std::u16string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && text[b] == u' ')
    ++b;
  while (e > b && text[e - 1] == u' ')
    --e;
  return text.substr(b, e - b);
}

bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
  // substr stops at the text's end, so a text shorter than the prefix compares unequal.
  return text.substr(0, prefix.size()) == prefix;
}

double NumericPrefix(std::u16string_view text) {
  size_t i = 0;
  // Tabs are skipped as well as blanks. No exponent is read, so "1e3" gives 1, "-.5" gives -0.5,
  // and a lone sign gives 0.
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
    ++i;
  std::string number;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
    number.push_back(static_cast<char>(text[i++]));
  bool digits = false;
  while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
    number.push_back(static_cast<char>(text[i++]));
    digits = true;
  }
  if (i < text.size() && text[i] == u'.') {
    number.push_back('.');
    ++i;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
      number.push_back(static_cast<char>(text[i++]));
      digits = true;
    }
  }
  if (!digits) return 0;
  return std::strtod(number.c_str(), nullptr);
}

long long RoundHalfEven(double value) {
  // Values that are not finite or beyond 9e18 give 0, which keeps the cast within long long.
  if (!std::isfinite(value) || std::fabs(value) > 9.0e18) return 0;
  return static_cast<long long>(std::nearbyint(value));  // default rounding mode: to even
}

std::u16string ToText(long long number) {
  return Utf8ToUtf16(std::to_string(number));
}

}  // namespace quodlet::core
