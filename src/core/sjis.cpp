#include "core/sjis.h"

#include "cp932_tables.h"

#include <array>
#include <vector>

namespace quodlet::core {
namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr uint16_t kNoCode = 0xFFFF;  // no CP932 code is 0xFFFF

// The character of a lead byte and a byte that may trail it.
char16_t PairChar(unsigned char lead, unsigned char trail) {
  return cp932::kPairs[((lead - 0x81) << 8) | trail];
}

struct DecodeTables {
  // 0 ASCII kept as is, 1 other single byte, 2 lead byte; and which bytes may trail a lead.
  std::array<unsigned char, 256> kind{};
  std::array<bool, 256> trail{};
};

constexpr DecodeTables MakeDecodeTables() {
  bool ascii_identity = true;
  for (int b = 0; b < 0x80; ++b)
    ascii_identity = ascii_identity && cp932::kSingle[b] == b;
  DecodeTables t;
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    t.kind[b] = IsSjisLeadByte(byte) ? 2 : (b < 0x80 && ascii_identity ? 0 : 1);
    t.trail[b] = IsSjisTrailByte(byte);
  }
  return t;
}
constexpr DecodeTables kDecode = MakeDecodeTables();

// The code of every character, made when first asked for: a process that only reads never is.
std::vector<uint16_t> BuildEncodeTable() {
  std::vector<uint16_t> encode(65536, kNoCode);
  for (uint32_t e : cp932::kEncoding)
    encode[e >> 16] = static_cast<uint16_t>(e & 0xFFFF);
  // No code of the page decodes into the kept-byte range, so each of its characters stands for
  // its byte alone.
  for (int b = 0x40; b <= 0xFF; ++b) {
    if (encode[KeptByteChar(static_cast<unsigned char>(b))] == kNoCode) {
      encode[KeptByteChar(static_cast<unsigned char>(b))] = static_cast<uint16_t>(b);
    }
  }
  return encode;
}

const std::vector<uint16_t>& EncodeTable() {
  static const std::vector<uint16_t> table = BuildEncodeTable();
  return table;
}

}  // namespace

char16_t SjisSingleByteChar(unsigned char b) {
  return cp932::kSingle[b];  // U+FFFD for lead bytes
}

char16_t SjisPairChar(unsigned char lead, unsigned char trail) {
  if (!IsSjisLeadByte(lead) || !IsSjisTrailByte(trail)) return kReplacement;
  return PairChar(lead, trail);
}

void SjisDecodeAppend(std::string_view bytes, std::u16string& out) {
  const DecodeTables& t = kDecode;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  const size_t start = out.size();
  out.resize(start + n);  // never more characters than bytes
  char16_t* dst = out.data() + start;
  size_t i = 0;
  while (i < n) {
    const unsigned char b = p[i];
    const unsigned char kind = t.kind[b];
    if (kind == 0) {
      *dst++ = b;
      ++i;
    } else if (kind == 1) {
      const char16_t c = cp932::kSingle[b];
      *dst++ = c != kReplacement ? c : KeptByteChar(b);
      ++i;
    } else if (i + 1 < n && t.trail[p[i + 1]]) {
      const char16_t c = PairChar(b, p[i + 1]);
      if (c != kReplacement) {
        *dst++ = c;
      } else {
        *dst++ = KeptByteChar(b);
        *dst++ = KeptByteChar(p[i + 1]);
      }
      i += 2;
    } else {
      *dst++ = KeptByteChar(b);
      ++i;
    }
  }
  out.resize(dst - out.data());
}

std::u16string SjisDecode(std::string_view bytes) {
  std::u16string out;
  SjisDecodeAppend(bytes, out);
  return out;
}

std::string SjisEncode(std::u16string_view text) {
  const std::vector<uint16_t>& encode = EncodeTable();
  std::string out;
  out.reserve(text.size() * 2);
  for (char16_t ch : text) {
    uint16_t code = encode[ch];
    if (code == kNoCode) {
      out.push_back('?');
    } else if (code > 0xFF) {
      out.push_back(static_cast<char>(code >> 8));
      out.push_back(static_cast<char>(code & 0xFF));
    } else {
      out.push_back(static_cast<char>(code));
    }
  }
  return out;
}

int SjisSignedCode(char16_t ch) {
  uint16_t code = EncodeTable()[ch];
  if (code == kNoCode) return '?';
  return code > 0xFF ? static_cast<int>(code) - 65536 : code;
}

}  // namespace quodlet::core
