// Writes the code page 932 tables as C++ source, taken from glibc's iconv "CP932" so that every
// mapping, vendor extensions included, is the system's own. It runs at build time: asking iconv
// for them at every start cost each process a millisecond and more.
//
// Usage: quodlet_cp932_table_maker OUTPUT
#include "core/sjis.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iconv.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

using quodlet::core::IsSjisLeadByte;
using quodlet::core::IsSjisTrailByte;

constexpr char16_t kReplacement = 0xFFFD;

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts all of `in` in one call; false when any part of it is invalid.
  bool Convert(std::string_view in, std::string& out) {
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
char16_t OneChar(std::string_view utf16le) {
  if (utf16le.size() != 2) return kReplacement;
  return static_cast<char16_t>(static_cast<unsigned char>(utf16le[0]) |
                               (static_cast<unsigned char>(utf16le[1]) << 8));
}

char16_t DecodeOne(Converter& decode, std::string_view code) {
  std::string out;
  return decode.Convert(code, out) ? OneChar(out) : kReplacement;
}

template <typename T>
void WriteArray(std::ofstream& out, std::string_view declaration, const std::vector<T>& values) {
  out << declaration << " = {";
  for (size_t i = 0; i < values.size(); ++i) {
    out << (i % 12 == 0 ? "\n    " : " ") << "0x" << std::hex << values[i] << std::dec << ",";
  }
  out << "\n};\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: quodlet_cp932_table_maker OUTPUT\n", stderr);
    return 2;
  }
  Converter decode("UTF-16LE", "CP932");
  Converter encode("CP932", "UTF-16LE");
  if (!decode.ok() || !encode.ok()) {
    std::fputs("quodlet_cp932_table_maker: iconv cannot convert CP932\n", stderr);
    return 1;
  }

  std::vector<uint16_t> single(256, kReplacement);
  for (int b = 0; b < 256; ++b) {
    if (IsSjisLeadByte(static_cast<unsigned char>(b))) continue;
    const char byte = static_cast<char>(b);
    single[b] = DecodeOne(decode, std::string_view(&byte, 1));
  }
  // Rows by lead byte from 0x81, a column for every trail byte. A row is converted in one call,
  // which costs what one code does; a row with a code that does not convert goes code by code.
  std::vector<uint16_t> pairs(124 * 256, kReplacement);
  std::string row, row_out;
  std::vector<int> trails;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsSjisLeadByte(static_cast<unsigned char>(lead))) continue;
    row.clear();
    trails.clear();
    for (int trail = 0; trail < 256; ++trail) {
      if (!IsSjisTrailByte(static_cast<unsigned char>(trail))) continue;
      row += {static_cast<char>(lead), static_cast<char>(trail)};
      trails.push_back(trail);
    }
    uint16_t* out = &pairs[(lead - 0x81) * 256];
    // Each code gives at least one unit, so as many units as codes means one each.
    const bool whole = decode.Convert(row, row_out) && row_out.size() == 2 * trails.size();
    for (size_t i = 0; i < trails.size(); ++i) {
      out[trails[i]] = whole ? OneChar(std::string_view(row_out).substr(2 * i, 2))
                             : DecodeOne(decode, std::string_view(row).substr(2 * i, 2));
    }
  }

  // The code iconv itself chooses for every character that decodes from some code, so that
  // characters with two codes (NEC and IBM extensions) encode the way the system encodes them.
  std::vector<bool> seen(65536, false);
  std::vector<char16_t> chars;
  for (const std::vector<uint16_t>* table : {&single, &pairs}) {
    for (uint16_t ch : *table) {
      if (ch == kReplacement || seen[ch]) continue;
      seen[ch] = true;
      chars.push_back(ch);
    }
  }
  std::vector<uint32_t> codes(65536, 0);  // code + 1 by character, 0 for none
  std::string one, bytes;
  for (char16_t ch : chars) {
    one = {static_cast<char>(ch & 0xFF), static_cast<char>(ch >> 8)};
    if (!encode.Convert(one, bytes) || bytes.empty() || bytes.size() > 2) continue;
    uint32_t code = static_cast<unsigned char>(bytes[0]);
    if (bytes.size() == 2) code = (code << 8) | static_cast<unsigned char>(bytes[1]);
    codes[ch] = code + 1;
  }
  std::vector<uint32_t> encoding;  // character << 16 | code, by character
  for (uint32_t ch = 0; ch < 65536; ++ch) {
    if (codes[ch] != 0) encoding.push_back((ch << 16) | (codes[ch] - 1));
  }

  const std::string path = argv[1];
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << "// Made at build time by quodlet_cp932_table_maker from the system's CP932 converter.\n"
           "#pragma once\n\n#include <cstdint>\n\nnamespace quodlet::core::cp932 {\n\n"
           "// The character of each byte that is not a lead byte; U+FFFD where there is none.\n";
    WriteArray(out, "inline constexpr char16_t kSingle[256]", single);
    out << "// The character of each lead and trail byte at ((lead - 0x81) << 8) | trail; U+FFFD "
           "where\n// the pair is none.\n";
    WriteArray(out, "inline constexpr char16_t kPairs[124 * 256]", pairs);
    out << "// Every character with a code: the character in the top half, its code below, in "
           "the\n// order of the characters.\n";
    WriteArray(out, "inline constexpr uint32_t kEncoding[" + std::to_string(encoding.size()) + "]",
               encoding);
    out << "\n}  // namespace quodlet::core::cp932\n";
    out.close();
    if (!out) {
      std::fprintf(stderr, "quodlet_cp932_table_maker: cannot write %s\n", temporary.c_str());
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::fprintf(stderr, "quodlet_cp932_table_maker: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}
