#include "search/matcher.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

namespace quodlet::search {
namespace {

using testing::U;

struct Case {
  const char* pattern;
  int type;
  bool grep, mini;
  const char* subject;
  bool hit;
};

void Check(const Case& c) {
  Matcher m(U(c.pattern), MatchOptions{static_cast<core::MatchType>(c.type), c.grep, c.mini});
  EXPECT_EQ(m.MatchTest(U(c.subject)), c.hit)
      << "pattern " << c.pattern << " type " << c.type << " grep " << c.grep << " mini " << c.mini
      << " subject " << c.subject;
}

TEST(MatchTest, PlainTypes) {
  const Case cases[] = {
      {"tcp", 0, false, false, "UDP/TCP/IP", true},
      {"ＴＣＰ", 0, false, false, "tcp", true},     // width and case
      {"かな", 0, false, false, "カナ文字", true},  // kana type
      {"tcp", 1, false, false, "TCP/IP", true},
      {"ip", 1, false, false, "TCP/IP", false},
      {"ip", 2, false, false, "TCP/IP", true},
      {"tcp", 3, false, false, "TCP", true},
      {"tcp", 3, false, false, "TCP/IP", false},
      {"", 0, false, false, "x", true},  // empty text: in every non-empty subject
      {"", 0, false, false, "", false},
      {"", 1, false, false, "x", true},
      {"", 2, false, false, "", true},
      {"", 3, false, false, "x", false},
      {"", 3, false, false, "", true},
      {"^abc", 0, false, false, "x^abcx", true},  // without the option "^" is a character
  };
  for (const Case& c : cases)
    Check(c);
}

TEST(MatchTest, Patterns) {
  const Case cases[] = {
      {"\\a\\0", 0, true, true, "ＡＢ１２", true},
      {"\\a\\0", 0, true, true, "AB12", false},  // ranges only take full-width characters
      {"ab.", 1, true, false, "abc", true},
      {"ab.", 1, true, false, "ABCD", true},
      {"ab.", 3, true, false, "abc", true},
      {"ab.", 3, true, false, "abcd", false},
      {"[^ア-ン]", 1, true, false, "かきく", false},  // the hiragana test puts か in the range
      {"[ア-ン]", 1, true, false, "か", true},
      {"[a-c]x", 1, true, false, "ｂx", true},  // range compared in full width
      {"[a-c]x", 1, true, false, "bx", false},
      {"[abc]", 3, true, false, "B", true},  // members compare with the text comparison
      {"[^abc]", 3, true, false, "d", true},
      {"[^abc]", 3, true, false, "b", false},
      {"\\x", 1, true, true, "\\x", true},  // "\x" is the two characters
      {"\\x", 1, true, true, "x", false},
      {"\\\\", 3, true, true, "\\", true},
      {"a\\", 3, true, false, "a\\", true},  // without simplified expressions, a literal
      {"a\\", 3, true, true, "a\\", true},   // a trailing backslash matches a backslash
      {"", 0, true, false, "x", true},       // empty pattern
      {"", 1, true, false, "x", true},
      {"", 2, true, false, "x", false},
      {"", 3, true, false, "x", false},
      {"b.d", 0, true, false, "abcde", true},
      {"b.d", 2, true, false, "abcde", false},
      {"c.e", 2, true, false, "abcde", true},
      {"x.z.q", 0, true, false, "xyzwq xyz", true},
      {"x.z.q", 0, true, false, "xyzw", false},
      {"．ｂ", 0, true, false, "ab", true},  // full-width specials are special
      {"［ａｂ］", 3, true, false, "b", true},
  };
  for (const Case& c : cases)
    Check(c);
}

TEST(MatchTest, ClassWithoutClosingBracket) {
  // Members run to the end of the pattern; a positive class matches a member.
  const Case cases[] = {
      {"a[bc", 3, true, false, "ab", true},
      {"a[bc", 3, true, false, "ad", false},
      {"a[^bc", 1, true, false, "ad", true},
      {"a[bc", 0, true, false, "xxac", true},
  };
  for (const Case& c : cases)
    Check(c);
}

TEST(MatchTest, PathologicalPatternsReturn) {
  std::u16string long_pattern(10000, u'.');
  std::u16string subject(20000, u'x');
  Matcher dots(long_pattern, MatchOptions{core::MatchType::kAnywhere, true, true});
  EXPECT_TRUE(dots.MatchTest(subject));
  Matcher brackets(std::u16string(10000, u'['),
                   MatchOptions{core::MatchType::kAnywhere, true, true});
  EXPECT_FALSE(brackets.MatchTest(subject));
  Matcher mixed(u"[" + std::u16string(5000, u'a') + u"\\",
                MatchOptions{core::MatchType::kSuffix, true, true});
  EXPECT_FALSE(mixed.MatchTest(subject));
}

TEST(RangeMatch, CodePageOrder) {
  EXPECT_TRUE(RangeMatch(U("亜")[0], U("亜-唖")));
  EXPECT_TRUE(RangeMatch(U("ｂ")[0], u"a-c"));
  EXPECT_TRUE(RangeMatch(U("Ｂ")[0], u"a-c"));  // lower-cased first
  EXPECT_FALSE(RangeMatch(u'b', u"a-c"));       // half width never inside
  EXPECT_TRUE(RangeMatch(U("か")[0], U("ア-ン")));
  EXPECT_FALSE(RangeMatch(u'a', u"a-cd"));  // not three characters
}

}  // namespace
}  // namespace quodlet::search
