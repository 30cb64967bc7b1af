// Code page 932 (Shift-JIS) conversion, driven by tables taken at build time from glibc's iconv
// "CP932" (cp932_table_maker.cpp), so that every mapping, vendor extensions included, is the
// system's own.
#pragma once

#include <string>
#include <string_view>

namespace quodlet::core {

// True for the first byte of a two-byte character (0x81-0x9F, 0xE0-0xFC).
constexpr bool IsSjisLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
constexpr bool IsSjisTrailByte(unsigned char b) {
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// Bytes that are no character are kept, each as one character of a private range (U+F740 to
// U+F7FF for the bytes 0x40 to 0xFF; only the trail byte of a pair that is no character can be
// below 0x80), which encoding turns back into the byte: text read and written again keeps
// every byte, whatever the file held.
inline constexpr char16_t kKeptByteBase = 0xF700;
constexpr char16_t KeptByteChar(unsigned char b) {
  return static_cast<char16_t>(kKeptByteBase + b);
}
constexpr bool IsKeptByteChar(char16_t c) {
  return c >= 0xF740 && c <= 0xF7FF;
}

// "\x82\xA0" => u"あ". A byte pair that is no character becomes its two bytes kept; a lead byte
// followed by a byte that cannot trail it (or by nothing) is kept alone and the next byte is
// read afresh, so one bad byte never swallows the rest of the line.
std::u16string SjisDecode(std::string_view bytes);
void SjisDecodeAppend(std::string_view bytes, std::u16string& out);

// u"あ" => "\x82\xA0". Kept bytes become their bytes again; another character with no CP932
// form is written as "?".
std::string SjisEncode(std::u16string_view text);

// The CP932 code of one character as a signed 16-bit number: a single-byte code is its byte
// (0 to 255), a two-byte code is lead * 256 + trail - 65536. A character with no CP932 form
// gets the code of "?".
int SjisSignedCode(char16_t ch);

// The character of a single byte that is not a lead byte (U+FFFD where CP932 has none).
char16_t SjisSingleByteChar(unsigned char b);
// The character of a lead/trail pair, or U+FFFD.
char16_t SjisPairChar(unsigned char lead, unsigned char trail);

}  // namespace quodlet::core
