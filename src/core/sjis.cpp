#include "core/sjis.h"

#include <array>
#include <iconv.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace quodlet::core {
namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr uint16_t kNoCode = 0xFFFF;  // no CP932 code is 0xFFFF

// Index of a lead byte in the pair table: 0x81-0x9F give 0-30, 0xE0-0xFC give 31-59.
constexpr int LeadIndex(unsigned char b) {
  return b <= 0x9F ? b - 0x81 : b - 0xE0 + 31;
}
constexpr int kLeadCount = 60;

struct Tables {
  std::array<char16_t, 256> single{};
  // 0 ASCII kept as is, 1 other single byte, 2 lead byte; and which bytes may trail a lead.
  std::array<unsigned char, 256> kind{};
  std::array<bool, 256> trail{};
  std::vector<char16_t> pair_by_bytes = std::vector<char16_t>(65536, kReplacement);
  std::vector<char16_t> pairs = std::vector<char16_t>(kLeadCount * 256, kReplacement);
  std::vector<uint16_t> encode = std::vector<uint16_t>(65536, kNoCode);
  bool ascii_identity = true;
};

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts all of `in`; empty result when any part of it is invalid.
  std::string Convert(std::string_view in) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char out[16];
    char* src = const_cast<char*>(in.data());
    size_t src_left = in.size();
    char* dst = out;
    size_t dst_left = sizeof out;
    if (iconv(cd_, &src, &src_left, &dst, &dst_left) == static_cast<size_t>(-1) || src_left != 0) {
      return {};
    }
    return std::string(out, dst - out);
  }

  // Converts all of `in` in one call; false when any part of it is invalid.
  bool ConvertAll(std::string_view in, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    out.resize(in.size() * 4 + 16);
    char* src = const_cast<char*>(in.data());
    size_t src_left = in.size();
    char* dst = out.data();
    size_t dst_left = out.size();
    if (iconv(cd_, &src, &src_left, &dst, &dst_left) == static_cast<size_t>(-1) || src_left != 0) {
      return false;
    }
    out.resize(static_cast<size_t>(dst - out.data()));
    return true;
  }

 private:
  iconv_t cd_;
};

// UTF-16LE bytes of exactly one BMP character, or no character.
char16_t OneChar(const std::string& utf16le) {
  if (utf16le.size() != 2) return kReplacement;
  return static_cast<char16_t>(static_cast<unsigned char>(utf16le[0]) |
                               (static_cast<unsigned char>(utf16le[1]) << 8));
}

Tables BuildTables() {
  Tables t;
  Converter decode("UTF-16LE", "CP932");
  Converter encode("CP932", "UTF-16LE");
  for (int b = 0; b < 256; ++b) {
    if (IsSjisLeadByte(static_cast<unsigned char>(b))) {
      t.single[b] = kReplacement;
      continue;
    }
    char byte = static_cast<char>(b);
    t.single[b] = OneChar(decode.Convert(std::string_view(&byte, 1)));
    if (b < 0x80 && t.single[b] != b) t.ascii_identity = false;
  }
  // A row of codes (one lead byte) is converted in one call, which costs what one code does;
  // a row with a code that does not convert is done code by code.
  std::string row, row_out;
  std::vector<int> trails;
  for (int lead = 0; lead < 256; ++lead) {
    if (!IsSjisLeadByte(static_cast<unsigned char>(lead))) continue;
    row.clear();
    trails.clear();
    for (int trail = 0; trail < 256; ++trail) {
      if (!IsSjisTrailByte(static_cast<unsigned char>(trail))) continue;
      row += {static_cast<char>(lead), static_cast<char>(trail)};
      trails.push_back(trail);
    }
    char16_t* out = &t.pairs[LeadIndex(static_cast<unsigned char>(lead)) * 256];
    // Each code gives at least one unit, so as many units as codes means one each.
    if (decode.ConvertAll(row, row_out) && row_out.size() == 2 * trails.size()) {
      for (size_t i = 0; i < trails.size(); ++i)
        out[trails[i]] = OneChar(row_out.substr(2 * i, 2));
      continue;
    }
    for (size_t i = 0; i < trails.size(); ++i)
      out[trails[i]] = OneChar(decode.Convert(std::string_view(row).substr(2 * i, 2)));
  }
  // The encoder takes iconv's own choice for every character that decodes from some code, so
  // characters with two codes (NEC and IBM extensions) encode the way the system encodes them.
  std::vector<bool> seen(65536, false);
  std::vector<char16_t> chars;
  auto add = [&](char16_t ch) {
    if (ch == kReplacement || seen[ch]) return;
    seen[ch] = true;
    chars.push_back(ch);
  };
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    t.kind[b] = IsSjisLeadByte(byte) ? 2 : (b < 0x80 && t.ascii_identity ? 0 : 1);
    t.trail[b] = IsSjisTrailByte(byte);
    if (!IsSjisLeadByte(byte)) continue;
    for (int trail = 0; trail < 256; ++trail) {
      if (IsSjisTrailByte(static_cast<unsigned char>(trail))) {
        t.pair_by_bytes[b * 256 + trail] = t.pairs[LeadIndex(byte) * 256 + trail];
      }
    }
  }
  for (char16_t ch : t.single)
    add(ch);
  for (char16_t ch : t.pairs)
    add(ch);
  auto set_code = [&t](char16_t ch, std::string_view bytes) {
    if (bytes.size() == 1) {
      t.encode[ch] = static_cast<unsigned char>(bytes[0]);
    } else if (bytes.size() == 2) {
      t.encode[ch] = static_cast<uint16_t>((static_cast<unsigned char>(bytes[0]) << 8) |
                                           static_cast<unsigned char>(bytes[1]));
    }
  };
  // All characters in one call: the codes come out one after another, a lead byte beginning
  // each two-byte one. Where that does not account for every character, one by one.
  std::string le, codes;
  for (char16_t ch : chars)
    le += {static_cast<char>(ch & 0xFF), static_cast<char>(ch >> 8)};
  std::vector<std::string_view> split;
  if (encode.ConvertAll(le, codes)) {
    size_t at = 0;
    while (at < codes.size() && split.size() < chars.size()) {
      const size_t n = IsSjisLeadByte(static_cast<unsigned char>(codes[at])) ? 2 : 1;
      split.push_back(std::string_view(codes).substr(at, n));
      at += n;
    }
    if (at != codes.size()) split.clear();
  }
  if (split.size() == chars.size()) {
    for (size_t i = 0; i < chars.size(); ++i)
      set_code(chars[i], split[i]);
  } else {
    for (char16_t ch : chars) {
      const char one[2] = {static_cast<char>(ch & 0xFF), static_cast<char>(ch >> 8)};
      set_code(ch, encode.Convert(std::string_view(one, 2)));
    }
  }
  // No code of the page decodes into the kept-byte range, so each of its characters stands for
  // its byte alone.
  for (int b = 0x40; b <= 0xFF; ++b) {
    if (t.encode[KeptByteChar(static_cast<unsigned char>(b))] == kNoCode) {
      t.encode[KeptByteChar(static_cast<unsigned char>(b))] = static_cast<uint16_t>(b);
    }
  }
  return t;
}

const Tables& GetTables() {
  static const Tables tables = BuildTables();
  return tables;
}

}  // namespace

char16_t SjisSingleByteChar(unsigned char b) {
  return GetTables().single[b];
}

char16_t SjisPairChar(unsigned char lead, unsigned char trail) {
  if (!IsSjisLeadByte(lead) || !IsSjisTrailByte(trail)) return kReplacement;
  return GetTables().pair_by_bytes[(lead << 8) | trail];
}

void SjisDecodeAppend(std::string_view bytes, std::u16string& out) {
  const Tables& t = GetTables();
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
      const char16_t c = t.single[b];
      *dst++ = c != kReplacement ? c : KeptByteChar(b);
      ++i;
    } else if (i + 1 < n && t.trail[p[i + 1]]) {
      const char16_t c = t.pair_by_bytes[(b << 8) | p[i + 1]];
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
  const Tables& t = GetTables();
  std::string out;
  out.reserve(text.size() * 2);
  for (char16_t ch : text) {
    uint16_t code = t.encode[ch];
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
  uint16_t code = GetTables().encode[ch];
  if (code == kNoCode) return '?';
  return code > 0xFF ? static_cast<int>(code) - 65536 : code;
}

}  // namespace quodlet::core
