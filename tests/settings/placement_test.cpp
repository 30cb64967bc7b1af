#include "settings/placement.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

namespace quodlet::settings {
namespace {

using testing::U;

TEST(WindowPlacement, Parse) {
  struct Case {
    const char* text;
    WindowPlacement expected;
  };
  const Case cases[] = {
      {"0,30,3360,3405,T", {0, 30, 3360, 3405, true}},
      {"0,30,3360,3405,t", {0, 30, 3360, 3405, false}},  // only a capital T
      {"1,2,3", {1, 2, 3, 0, false}},                    // missing fields are 0 and clear
      {"10.5,11.5,-2.5, 7,T", {10, 12, -2, 7, true}},    // halves to even, blanks allowed
      {"99999999999,1,1,1,T", {0, 1, 1, 1, true}},       // out of range is 0
      {"", {0, 0, 0, 0, false}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseWindowPlacement(U(c.text)), c.expected) << c.text;
}

TEST(WindowPlacement, FormatTakesTheLiveGeometryOfAnOpenWindowOnly) {
  WindowPlacement open{1, 2, 3, 4, true};
  EXPECT_EQ(FormatWindowPlacement(open, core::TwipsRect{10, 20, 30, 40}), u"10,20,30,40,T");
  EXPECT_EQ(open, (WindowPlacement{10, 20, 30, 40, true}));
  WindowPlacement closed{1, 2, 3, 4, false};
  EXPECT_EQ(FormatWindowPlacement(closed, core::TwipsRect{10, 20, 30, 40}), u"1,2,3,4,F");
}

TEST(FontSetting, ParseAndFormat) {
  FontSetting f = ParseFontSetting(U("ＭＳ Ｐゴシック,9,I"));
  EXPECT_EQ(f, (FontSetting{U("ＭＳ Ｐゴシック"), 9, false, true}));
  EXPECT_EQ(ParseFontSetting(u"A,10.5,").Size, 10);
  EXPECT_EQ(ParseFontSetting(u"A,11.5,").Size, 12);
  EXPECT_FALSE(ParseFontSetting(u"A,9,bi").Bold);  // case-sensitive
  EXPECT_EQ(FormatFontSetting({u"A", 9, true, true}), u"A,9,BI");
  EXPECT_EQ(FormatFontSetting({u"A", 9, false, false}), u"A,9,");
  // A comma in the name is quoted so that the value reads back whole.
  FontSetting odd{u"Odd, Font", 12, true, false};
  EXPECT_EQ(ParseFontSetting(FormatFontSetting(odd)), odd);
}

}  // namespace
}  // namespace quodlet::settings
