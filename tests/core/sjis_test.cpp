#include "core/sjis.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

namespace quodlet::core {
namespace {

using testing::U;

TEST(Sjis, DecodesAsciiKanaAndKanji) {
  EXPECT_EQ(SjisDecode("ATM \x82\xA0\x83\x41\x8A\xBF\xB1"), U("ATM あア漢ｱ"));
}

TEST(Sjis, WaveDashDecodesToFullWidthTildeAsCodePage932Does) {
  EXPECT_EQ(SjisDecode("\x81\x60"), std::u16string(1, 0xFF5E));
  EXPECT_EQ(SjisEncode(std::u16string(1, 0xFF5E)), "\x81\x60");
}

TEST(Sjis, VendorExtensionsDecode) {
  // NEC row 13 (circled digit one) and an IBM extension kanji.
  EXPECT_EQ(SjisDecode("\x87\x40"), std::u16string(1, 0x2460));
  EXPECT_EQ(SjisDecode("\xFA\x5C"), std::u16string(1, 0x7E8A));
}

TEST(Sjis, EveryDecodableCharacterEncodesBackToACodeThatDecodesToIt) {
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsSjisLeadByte(static_cast<unsigned char>(lead))) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      char16_t ch =
          SjisPairChar(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
      if (ch == 0xFFFD) continue;
      std::string bytes = SjisEncode(std::u16string(1, ch));
      ASSERT_EQ(SjisDecode(bytes), std::u16string(1, ch)) << lead << "/" << trail;
    }
  }
}

TEST(Sjis, BadSequencesBecomeReplacementWithoutLosingTheRest) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u16string expected;
  };
  const Case cases[] = {
      {"lead byte then a byte that cannot trail it",
       std::string("\x82"
                   " b"),
       u"\uFFFD b"},
      {"lead byte at the end", std::string("ab\x82"), u"ab\uFFFD"},
      {"unassigned pair",
       std::string("\x85\x40"
                   "x"),
       u"\uFFFDx"},
      {"unassigned single byte",
       std::string("\xA0"
                   "x\xFD"),
       u"\uFFFDx\uFFFD"},
      {"lead byte then line end", std::string("\x82\r\n"), u"\uFFFD\r\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SjisDecode(c.bytes), c.expected) << c.name;
}

TEST(Sjis, UnmappableCharactersEncodeAsQuestionMark) {
  EXPECT_EQ(SjisEncode(U("a한b")), "a?b");
}

TEST(Sjis, SignedCodesFollowCodePageOrder) {
  EXPECT_EQ(SjisSignedCode(u'A'), 0x41);
  EXPECT_EQ(SjisSignedCode(0xFF71), 0xB1);  // half-width katakana a
  EXPECT_EQ(SjisSignedCode(U("あ")[0]), 0x82A0 - 65536);
  EXPECT_EQ(SjisSignedCode(U("亜")[0]), 0x889F - 65536);
  // Kanji follow JIS order, not Unicode order: 亜 (U+4E9C) sorts before 一 (U+4E00).
  EXPECT_LT(SjisSignedCode(U("亜")[0]), SjisSignedCode(U("一")[0]));
}

}  // namespace
}  // namespace quodlet::core
