// The parts of a raw DIC-file body line that the scans look at, read without decoding the line.
#pragma once

#include "core/sjis.h"

#include <cstddef>
#include <string_view>

namespace quodlet::search {

// Where the eighth character of a raw line ends and what its ninth is.
struct LinePrefix {
  char16_t marker = 0;      // the ninth character, 0 when the line is shorter
  size_t after_marker = 0;  // byte offset just after it
};

inline LinePrefix ReadPrefix(std::string_view raw) {
  LinePrefix out;
  size_t i = 0;
  for (int chars = 0; chars < 9; ++chars) {
    if (i >= raw.size()) return LinePrefix{};
    const auto b = static_cast<unsigned char>(raw[i]);
    // A pair that is no character counts as its two bytes, as decoding keeps them.
    const char16_t pair_char = core::IsSjisLeadByte(b) && i + 1 < raw.size()
                                   ? core::SjisPairChar(b, static_cast<unsigned char>(raw[i + 1]))
                                   : 0xFFFD;
    const bool pair = pair_char != 0xFFFD;
    if (chars == 8) out.marker = pair ? pair_char : core::SjisSingleByteChar(b);
    i += pair ? 2 : 1;
  }
  out.after_marker = i;
  return out;
}

// Blanks are never part of a two-byte character, so trimming works on the raw bytes.
inline std::string_view TrimRawBlanks(std::string_view raw) {
  size_t b = 0, e = raw.size();
  while (b < e && raw[b] == ' ')
    ++b;
  while (e > b && raw[e - 1] == ' ')
    --e;
  return raw.substr(b, e - b);
}

}  // namespace quodlet::search
