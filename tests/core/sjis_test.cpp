#include "core/sjis.h"

#include "support/test_support.h"

#include <gtest/gtest.h>
#include <iconv.h>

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
      ASSERT_FALSE(IsKeptByteChar(ch));  // no character of the page is taken for a kept byte
      std::string bytes = SjisEncode(std::u16string(1, ch));
      ASSERT_EQ(SjisDecode(bytes), std::u16string(1, ch)) << lead << "/" << trail;
    }
  }
}

// One conversion through the system's converter, one code or character at a time: what the
// tables, built a row at a time, must agree with.
std::string SystemConvert(const char* to, const char* from, std::string in) {
  iconv_t cd = iconv_open(to, from);
  char out[16];
  char* src = in.data();
  size_t src_left = in.size();
  char* dst = out;
  size_t dst_left = sizeof out;
  const bool ok = iconv(cd, &src, &src_left, &dst, &dst_left) != static_cast<size_t>(-1);
  iconv_close(cd);
  return ok && src_left == 0 ? std::string(out, dst) : std::string();
}

TEST(Sjis, TablesAgreeWithTheSystemConverterCodeByCode) {
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsSjisLeadByte(static_cast<unsigned char>(lead))) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (!IsSjisTrailByte(static_cast<unsigned char>(trail))) continue;
      const std::string code{static_cast<char>(lead), static_cast<char>(trail)};
      const std::string le = SystemConvert("UTF-16LE", "CP932", code);
      const char16_t expected = le.size() == 2
                                    ? static_cast<char16_t>(static_cast<unsigned char>(le[0]) |
                                                            static_cast<unsigned char>(le[1]) << 8)
                                    : char16_t{0xFFFD};
      ASSERT_EQ(SjisPairChar(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)),
                expected)
          << lead << "/" << trail;
      if (expected == 0xFFFD) continue;
      ASSERT_EQ(SjisEncode(std::u16string(1, expected)), SystemConvert("CP932", "UTF-16LE", le))
          << lead << "/" << trail;
    }
  }
}

TEST(Sjis, BadSequencesAreKeptByteForByteWithoutLosingTheRest) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u16string expected;
  };
  const char16_t k82 = KeptByteChar(0x82), k85 = KeptByteChar(0x85), k40 = KeptByteChar(0x40);
  const Case cases[] = {
      {"lead byte then a byte that cannot trail it", std::string("\x82 b"),
       std::u16string{k82, u' ', u'b'}},
      {"lead byte at the end", std::string("ab\x82"), std::u16string{u'a', u'b', k82}},
      {"unassigned pair", std::string("\x85\x40x"), std::u16string{k85, k40, u'x'}},
      {"unassigned single bytes", std::string("\x80\xA0x\xFD\xFE\xFF"),
       std::u16string{KeptByteChar(0x80), KeptByteChar(0xA0), u'x', KeptByteChar(0xFD),
                      KeptByteChar(0xFE), KeptByteChar(0xFF)}},
      {"lead byte then line end", std::string("\x82\r\n"), std::u16string{k82, u'\r', u'\n'}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SjisDecode(c.bytes), c.expected) << c.name;
    EXPECT_EQ(SjisEncode(SjisDecode(c.bytes)), c.bytes) << c.name;  // every byte comes back
  }
}

// UTF-8 text, as a Linux user types a path, read as the code page and written back unchanged.
TEST(Sjis, AnyBytesSurviveARoundTrip) {
  for (std::string bytes : {std::string("/home/user/\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF/"),
                            std::string("\xFF\xFE\x81\x81\x82"), std::string("\x80\x80")}) {
    EXPECT_EQ(SjisEncode(SjisDecode(bytes)), bytes);
  }
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(SjisEncode(SjisDecode(one)), one) << b;
  }
  // Every pair comes back as itself, or as the other code of a character that has two.
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
      const std::string again = SjisEncode(SjisDecode(pair));
      if (again != pair) {
        ASSERT_EQ(SjisDecode(again), SjisDecode(pair)) << lead << "/" << trail;
      }
    }
  }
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
