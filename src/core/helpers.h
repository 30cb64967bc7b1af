// Small text and path routines shared by the settings and glossary readers and the windows.
#pragma once

#include "core/font_setting.h"

#include <span>
#include <string>
#include <string_view>

namespace quodlet::core {

// Fills `fields` from index 0 with the comma-separated values of `text`; a field starting
// with a double quote runs to the first quote that is followed by a comma or ends the text.
// Fields beyond the last one found keep their contents; a trailing comma empties the next one.
// "a,,b" => {"a", "", "b", <unchanged>...}; "\"x,y\",z" => {"x,y", "z", ...}.
void SplitCommaQuoted(std::u16string_view text, std::span<std::u16string> fields);
// The same walk with TAB as the separator and no quoting.
void SplitTabs(std::u16string_view text, std::span<std::u16string> fields);

// 1234567.4 => "1,234,567"; -1234 => "△ 1,234".
std::u16string FormatThousands(double number);

// The path up to and including its last separator; "" for a bare file name.
std::u16string FolderOfPath(std::u16string_view path);

// 1-based position of the last `ch` in `text`, 0 when there is none.
size_t LastIndexOfChar(std::u16string_view text, char16_t ch);

struct TwipsRect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
};
// Blanks (U+0020) removed from both ends.
std::u16string_view TrimBlanks(std::u16string_view text);

bool StartsWith(std::u16string_view text, std::u16string_view prefix);

// The number at the start of a text, as the settings read numbers: leading blanks skipped, an
// optional sign, digits and an optional fraction; 0 when there are no digits.
double NumericPrefix(std::u16string_view text);
// Round to the nearest integer, halves to the even neighbour (2.5 => 2, 3.5 => 4).
long long RoundHalfEven(double value);

// Decimal text of a number.
std::u16string ToText(long long number);

}  // namespace quodlet::core
