/*
 * Pins down the text folding that makes comparisons ignore case, width and kana type. Half-width
 * katakana with a following voiced or semi-voiced mark fold to one full character. Find results
 * count folded characters, and a mapped fold keeps one original character per folded one. The last
 * test checks that decoding Shift-JIS and folding in one pass equals decoding and then folding.
 */
#include "core/text_fold.h"

#include "core/sjis.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace quodlet::core {
namespace {

using testing::U;

// Equal only when every folded character matches; a voiced kana never equals its plain one, and a
// prefix never equals the longer text.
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

// The result is a 1-based position in folded characters, 0 when absent. In ｶﾞｯｺｳ the pair ｶﾞ folds
// to one character, so こう starts at 3.
TEST(TextFold, FindCountsFoldedCharacters) {
  EXPECT_EQ(TextFind(U("ＡＢ１２"), U("b1")), 2u);
  EXPECT_EQ(TextFind(U("ｶﾞｯｺｳ"), U("こう")), 3u);
  EXPECT_EQ(TextFind(U("abc"), U("x")), 0u);
}

// originals holds one entry per folded character: ｶﾞ folds to が but keeps only ｶ, the mark being
// joined into it.
TEST(TextFold, MappedFoldKeepsTheCharacterAsWritten) {
  std::u16string folded, originals;
  FoldTextMapped(U("Ａｶﾞx"), folded, originals);
  EXPECT_EQ(folded, U("aがx"));
  EXPECT_EQ(originals, U("Ａｶx"));
}

// ToFullWidth also joins ｶﾞ into ガ and widens the space; ToHiragana turns ヴ into ゔ but leaves the
// half-width ｶ.
TEST(TextFold, Conversions) {
  EXPECT_EQ(ToFullWidth(U("ab 1ｶﾞ")), U("ａｂ　１ガ"));
  EXPECT_EQ(ToLower(U("ABＣΩЖ")), U("abｃωж"));
  EXPECT_EQ(ToUpper(U("ａb")), U("Ａ") + U("B"));
  EXPECT_EQ(ToHiragana(U("カタカナヴｶ")), U("かたかなゔｶ"));
  EXPECT_EQ(ToKatakana(U("ひらがな")), U("ヒラガナ"));
}

// Gives the half-width form, or for a voiced kana the base to which a mark is added; 0 when there
// is no half-width form, as for hiragana and kanji.
TEST(TextFold, HalfWidthBase) {
  EXPECT_EQ(HalfWidthBaseChar(U("Ａ")[0]), u'A');
  EXPECT_EQ(HalfWidthBaseChar(U("ア")[0]), 0xFF71);
  EXPECT_EQ(HalfWidthBaseChar(U("ガ")[0]), 0xFF76);  // ｶ, to which ﾞ is added
  EXPECT_EQ(HalfWidthBaseChar(U("パ")[0]), 0xFF8A);
  EXPECT_EQ(HalfWidthBaseChar(U("あ")[0]), 0);  // hiragana has no half-width form
  EXPECT_EQ(HalfWidthBaseChar(U("漢")[0]), 0);
}

// Ordering compares folded text first, so "apple" precedes "Banana"; only when folded texts are
// equal does plain code-unit order decide, putting "ATM" before "atm".
TEST(TextFold, ListOrderIgnoresCaseAndWidthThenBreaksTies) {
  EXPECT_TRUE(ListOrderLess(U("apple"), U("Banana")));
  EXPECT_TRUE(ListOrderLess(U("ＡＴＭ :a"), U("atm :b")));
  EXPECT_TRUE(ListOrderLess(U("ATM"), U("atm")));  // equal folded: code-unit order decides
  EXPECT_FALSE(ListOrderLess(U("atm"), U("ATM")));
}

}  // namespace
}  // namespace quodlet::core

namespace quodlet::core {
namespace {

TEST(TextFold, DecodingAndFoldingInOnePassEqualsBothInTurn) {
  std::string bytes;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    // Trail bytes step by 7 from 0x3F to 0xFD, so valid and invalid trails after every lead byte
    // are mixed in.
    for (int trail = 0x3F; trail <= 0xFD; trail += 7) {
      bytes.push_back(static_cast<char>(lead));
      bytes.push_back(static_cast<char>(trail));
    }
  }
  for (int b = 0; b < 256; ++b)
    bytes.push_back(static_cast<char>(b));
  // The final 0xB6 is a kana that could take a mark but meets the end instead.
  bytes += "\xB6\xDE\xCA\xDF\xB3\xDE\xB6";  // ｶﾞ ﾊﾟ ｳﾞ and a kana cut off at the end
  // Cuts at full length, one byte short (ending on ｳﾞ), one byte and none. The fused call must
  // append after the existing "prefix" rather than replace it.
  for (size_t cut : {bytes.size(), bytes.size() - 1, size_t{1}, size_t{0}}) {
    const std::string_view part(bytes.data(), cut);
    std::u16string fused = u"prefix";
    SjisDecodeFoldAppend(part, fused);
    EXPECT_EQ(fused, u"prefix" + FoldText(SjisDecode(part))) << cut;
  }
}

}  // namespace
}  // namespace quodlet::core
