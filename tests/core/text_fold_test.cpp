#include "core/text_fold.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

namespace quodlet::core {
namespace {

using testing::U;

TEST(TextFold, EqualUnderTheTextComparison) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  };
  const Case cases[] = {
      {"ATM", "atm", true},
      {"ＡＴＭ", "atm", true},         // width and case together
      {"かたかな", "カタカナ", true},  // kana type
      {"ｶﾀｶﾅ", "かたかな", true},      // half-width katakana
      {"ｶﾞｯｺｳ", "がっこう", true},     // voiced mark joins its kana
      {"ﾊﾟﾝ", "パン", true},           // semi-voiced mark
      {"ｳﾞｨ", "ヴィ", true},
      {"Ωmega", "ωMEGA", true},                      // Greek case
      {"Ｗｅｂ　ｓｅｒｖｅｒ", "web server", true},  // ideographic space is a wide blank
      {"ｶ", "が", false},
      {"は", "ば", false},
      {"abc", "abd", false},
      {"ab", "abc", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextEqual(U(c.a), U(c.b)), c.equal) << c.a << " vs " << c.b;
  }
}

TEST(TextFold, FindCountsFoldedCharacters) {
  EXPECT_EQ(TextFind(U("ＡＢ１２"), U("b1")), 2u);
  EXPECT_EQ(TextFind(U("ｶﾞｯｺｳ"), U("こう")), 3u);
  EXPECT_EQ(TextFind(U("abc"), U("x")), 0u);
}

TEST(TextFold, MappedFoldKeepsTheCharacterAsWritten) {
  std::u16string folded, originals;
  FoldTextMapped(U("Ａｶﾞx"), folded, originals);
  EXPECT_EQ(folded, U("aがx"));
  EXPECT_EQ(originals, U("Ａｶx"));
}

TEST(TextFold, Conversions) {
  EXPECT_EQ(ToFullWidth(U("ab 1ｶﾞ")), U("ａｂ　１ガ"));
  EXPECT_EQ(ToLower(U("ABＣΩЖ")), U("abｃωж"));
  EXPECT_EQ(ToUpper(U("ａb")), U("Ａ") + U("B"));
  EXPECT_EQ(ToHiragana(U("カタカナヴｶ")), U("かたかなゔｶ"));
  EXPECT_EQ(ToKatakana(U("ひらがな")), U("ヒラガナ"));
}

TEST(TextFold, HalfWidthBase) {
  EXPECT_EQ(HalfWidthBaseChar(U("Ａ")[0]), u'A');
  EXPECT_EQ(HalfWidthBaseChar(U("ア")[0]), 0xFF71);
  EXPECT_EQ(HalfWidthBaseChar(U("ガ")[0]), 0xFF76);  // ｶ, to which ﾞ is added
  EXPECT_EQ(HalfWidthBaseChar(U("パ")[0]), 0xFF8A);
  EXPECT_EQ(HalfWidthBaseChar(U("あ")[0]), 0);  // hiragana has no half-width form
  EXPECT_EQ(HalfWidthBaseChar(U("漢")[0]), 0);
}

TEST(TextFold, ListOrderIgnoresCaseAndWidthThenBreaksTies) {
  EXPECT_TRUE(ListOrderLess(U("apple"), U("Banana")));
  EXPECT_TRUE(ListOrderLess(U("ＡＴＭ :a"), U("atm :b")));
  EXPECT_TRUE(ListOrderLess(U("ATM"), U("atm")));  // equal folded: code-unit order decides
  EXPECT_FALSE(ListOrderLess(U("atm"), U("ATM")));
}

}  // namespace
}  // namespace quodlet::core
