/*
 * Parses and formats the comma-separated values quodlet.ini holds for window placements and fonts.
 * Number fields go through ParseInt32, and a field that does not parse reads as 0.
 */
#include "settings/placement.h"

#include <array>
#include <climits>

namespace quodlet::settings {

std::optional<int> ParseInt32(std::u16string_view text) {
  double value = core::NumericPrefix(text);
  // The double is range-checked before it is rounded into a long long. The half-unit margin lets
  // values that round into range through. Rounding can still leave the range: 2147483647.5 rounds
  // half to even to 2147483648, which the next check rejects.
  if (value < static_cast<double>(INT_MIN) - 0.5 || value > static_cast<double>(INT_MAX) + 0.5) {
    return std::nullopt;
  }
  long long rounded = core::RoundHalfEven(value);
  if (rounded < INT_MIN || rounded > INT_MAX) return std::nullopt;
  return static_cast<int>(rounded);
}

WindowPlacement ParseWindowPlacement(std::u16string_view text) {
  std::array<std::u16string, 6> fields;
  core::SplitCommaQuoted(text, fields);
  WindowPlacement p;
  p.Left = ParseInt32(fields[0]).value_or(0);
  p.Top = ParseInt32(fields[1]).value_or(0);
  p.Width = ParseInt32(fields[2]).value_or(0);
  p.Height = ParseInt32(fields[3]).value_or(0);
  // Only a field of exactly "T" counts as shown; a missing field is empty and reads as hidden.
  p.Shown = fields[4] == u"T";
  return p;
}

std::u16string FormatWindowPlacement(WindowPlacement& record,
                                     const std::optional<core::TwipsRect>& live) {
  // The record itself is updated from the window's live rectangle, but only while the window is
  // shown; a hidden window keeps its last stored place.
  if (record.Shown && live) record.SetRect(*live);
  return core::ToText(record.Left) + u"," + core::ToText(record.Top) + u"," +
         core::ToText(record.Width) + u"," + core::ToText(record.Height) + u"," +
         (record.Shown ? u"T" : u"F");
}

FontSetting ParseFontSetting(std::u16string_view text) {
  std::array<std::u16string, 6> fields;
  core::SplitCommaQuoted(text, fields);
  FontSetting f;
  f.Name = fields[0];
  f.Size = ParseInt32(fields[1]).value_or(0);
  f.Bold = fields[2].find(u'B') != std::u16string::npos;
  f.Italic = fields[2].find(u'I') != std::u16string::npos;
  return f;
}

std::u16string FormatFontSetting(const FontSetting& font) {
  // A name that the reader would split or unquote is written in quotes; others as they are.
  std::u16string name = font.Name;
  if (name.find(u',') != std::u16string::npos || (!name.empty() && name[0] == u'"')) {
    name = u"\"" + name + u"\"";
  }
  return name + u"," + core::ToText(font.Size) + u"," + (font.Bold ? u"B" : u"") +
         (font.Italic ? u"I" : u"");
}

}  // namespace quodlet::settings
