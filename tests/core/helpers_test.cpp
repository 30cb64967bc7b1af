/*
 * Pins down the text helpers that settings and display code read and write with. These are comma
 * splitting with quotes, tab splitting without quotes, thousands formatting, path and character
 * lookups, and number reading and rounding. Each split test pre-fills every slot with a marker, so
 * a slot the split never wrote is told apart from one set to empty.
 */
#include "core/helpers.h"

#include "support/test_support.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace quodlet::core {
namespace {

using testing::U;

// Marker for a slot the split left alone; no case's real field text equals it.
constexpr char16_t kUntouched[] = u"<old>";

std::array<std::u16string, 6> Prefilled() {
  std::array<std::u16string, 6> a;
  a.fill(kUntouched);
  return a;
}

// Each case lists six slots. A field only fills slots up to its count, blanks inside a field are
// kept, and fields past the sixth are dropped.
TEST(SplitCommaQuoted, Cases) {
  struct Case {
    const char* text;
    std::array<const char16_t*, 6> fields;
  };
  const Case cases[] = {
      {"a,,b", {u"a", u"", u"b", kUntouched, kUntouched, kUntouched}},
      {"\"x,y\",z", {u"x,y", u"z", kUntouched, kUntouched, kUntouched, kUntouched}},
      {"a,b, 12", {u"a", u"b", u" 12", kUntouched, kUntouched, kUntouched}},  // blanks stay
      {"a,", {u"a", u"", kUntouched, kUntouched, kUntouched, kUntouched}},    // trailing comma
      {"\"open,never closed",
       {u"open,never closed", kUntouched, kUntouched, kUntouched, kUntouched, kUntouched}},
      {"\"a\"b\",c", {u"a\"b", u"c", kUntouched, kUntouched, kUntouched, kUntouched}},
      {",", {u"", u"", kUntouched, kUntouched, kUntouched, kUntouched}},
      {"", {kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched}},
      {"1,2,3,4,5,6,7,8", {u"1", u"2", u"3", u"4", u"5", u"6"}},  // extra fields dropped
  };
  // A fresh pre-filled array each round, so an earlier case's fields cannot leak into a later one.
  for (const Case& c : cases) {
    auto fields = Prefilled();
    SplitCommaQuoted(U(c.text), fields);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(fields[i], c.fields[i]) << c.text << " field " << i;
  }
}

// A font value written as "name,size," yields a third, empty field, while the fourth slot stays
// untouched.
TEST(SplitCommaQuoted, FontValueHasFinalEmptyField) {
  auto fields = Prefilled();
  SplitCommaQuoted(U("ＭＳ Ｐゴシック,9,"), fields);
  EXPECT_EQ(fields[0], U("ＭＳ Ｐゴシック"));
  EXPECT_EQ(fields[1], u"9");
  EXPECT_EQ(fields[2], u"");
  EXPECT_EQ(fields[3], kUntouched);
}

// With two slots, "a,b," fills both and the empty field after the final comma has nowhere to go,
// so nothing is written past the array.
TEST(SplitCommaQuoted, TrailingCommaAfterLastSlotIsIgnored) {
  std::array<std::u16string, 2> fields{u"x", u"y"};
  SplitCommaQuoted(u"a,b,", fields);
  EXPECT_EQ(fields[0], u"a");
  EXPECT_EQ(fields[1], u"b");
}

// Tabs split like commas but quotes are ordinary characters. A leading or trailing tab yields an
// empty first or last field.
TEST(SplitTabs, Cases) {
  struct Case {
    const char16_t* text;
    std::array<const char16_t*, 6> fields;
  };
  const Case cases[] = {
      {u"a\t\tb", {u"a", u"", u"b", kUntouched, kUntouched, kUntouched}},
      {u"\"q\"\tz",
       {u"\"q\"", u"z", kUntouched, kUntouched, kUntouched, kUntouched}},  // no quoting
      {u"a\t", {u"a", u"", kUntouched, kUntouched, kUntouched, kUntouched}},
      {u"\ta", {u"", u"a", kUntouched, kUntouched, kUntouched, kUntouched}},
  };
  for (const Case& c : cases) {
    auto fields = Prefilled();
    SplitTabs(c.text, fields);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(fields[i], c.fields[i]) << i;
  }
}

// Negatives take the "△ " prefix and fractions round to whole units, so 1234.5 gives 1,235, not
// the 1,234 a half-even round would give.
TEST(FormatThousands, Cases) {
  EXPECT_EQ(FormatThousands(0), u"0");
  EXPECT_EQ(FormatThousands(999), u"999");
  EXPECT_EQ(FormatThousands(1000), u"1,000");
  EXPECT_EQ(FormatThousands(1234567), u"1,234,567");
  EXPECT_EQ(FormatThousands(-1234), U("△ 1,234"));
  EXPECT_EQ(FormatThousands(1234.5), u"1,235");
}

// FolderOfPath keeps the trailing separator and treats both backslash and slash as separators;
// with no separator it gives empty text.
TEST(PathAndCharHelpers, Cases) {
  EXPECT_EQ(FolderOfPath(u"C:\\dic\\a.exe"), u"C:\\dic\\");
  EXPECT_EQ(FolderOfPath(u"/home/u/a.txt"), u"/home/u/");
  EXPECT_EQ(FolderOfPath(u"C:\\dic\\"), u"C:\\dic\\");
  EXPECT_EQ(FolderOfPath(u"a.exe"), u"");
  EXPECT_EQ(LastIndexOfChar(u"/a/b", u'/'), 3u);
  // LastIndexOfChar gives 0 both when the character is absent and for empty text.
  EXPECT_EQ(LastIndexOfChar(u"ab", u'/'), 0u);
  EXPECT_EQ(LastIndexOfChar(u"", u'/'), 0u);
}

// NumericPrefix skips leading blanks and reads the number up to its first non-number character;
// text that does not start with a number reads as 0. RoundHalfEven sends ties to the even
// neighbour: 10.5 to 10, 11.5 to 12, -2.5 to -2.
TEST(NumbersAsSettingsReadThem, Cases) {
  EXPECT_EQ(NumericPrefix(u"  12abc"), 12);
  EXPECT_EQ(NumericPrefix(u"-3.5"), -3.5);
  EXPECT_EQ(NumericPrefix(u"x1"), 0);
  EXPECT_EQ(NumericPrefix(u""), 0);
  EXPECT_EQ(RoundHalfEven(10.5), 10);
  EXPECT_EQ(RoundHalfEven(11.5), 12);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
}

}  // namespace
}  // namespace quodlet::core
