/*
 * Decodes dir.lst bytes into lines one byte at a time, with one piece of state: whether a JIS X
 * 0208 run is open. Inside a run, each two-byte code is mapped to its Shift-JIS pair and decoded
 * like any other pair.
 */
#include "dict/dir_list.h"

#include "core/sjis.h"

namespace quodlet::dict {
namespace {

constexpr unsigned char kEsc = 0x1B;

// The Shift-JIS bytes of a JIS X 0208 code.
void JisToSjis(unsigned char j1, unsigned char j2, unsigned char& s1, unsigned char& s2) {
  // Two JIS rows share one lead byte: rows 0x21 and 0x22 give 0x81. Lead bytes past 0x9F jump to
  // 0xE0 and up, so row 0x5F gives 0xE0.
  unsigned s1v = ((j1 - 0x21u) >> 1) + 0x81u;
  if (s1v > 0x9F) s1v += 0x40;
  unsigned s2v;
  // Odd rows take trail bytes 0x40 to 0x9E, skipping 0x7F; even rows take 0x9F to 0xFC. For
  // example, JIS 30 21 gives 88 9F.
  if (j1 & 1) {
    s2v = j2 - 0x21u + 0x40u;
    if (s2v >= 0x7F) ++s2v;
  } else {
    s2v = j2 - 0x21u + 0x9Fu;
  }
  s1 = static_cast<unsigned char>(s1v);
  s2 = static_cast<unsigned char>(s2v);
}

bool IsJisByte(unsigned char b) {
  return b >= 0x21 && b <= 0x7E;
}

}  // namespace

std::vector<DirLine> DecodeDirLst(std::string_view bytes) {
  std::vector<DirLine> lines;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  std::u16string current;
  bool jis = false;
  size_t i = 0;
  auto end_line = [&](size_t end) {
    if (!current.empty()) lines.push_back({current, end});
    current.clear();
  };
  while (i < n) {
    unsigned char b = p[i];
    if (b == '\r' || b == '\n') {
      end_line(i);
      // A line break also closes any open JIS run, so a missing closing escape cannot spill into
      // the next line.
      jis = false;
      while (i < n && (p[i] == '\r' || p[i] == '\n'))
        ++i;
      continue;
    }
    if (b == kEsc) {
      if (jis) {
        jis = false;
        // Any ESC inside a run ends it, whatever the two bytes after it are.
        i += 3;  // the closing escape sequence
      } else if (i + 2 < n && p[i + 1] == '$' && p[i + 2] == 'B') {
        jis = true;
        i += 3;
      } else {
        ++i;  // a stray escape is dropped
      }
      continue;
    }
    if (jis) {
      if (i + 1 < n && IsJisByte(b) && IsJisByte(p[i + 1])) {
        unsigned char s1, s2;
        JisToSjis(b, p[i + 1], s1, s2);
        current.push_back(core::SjisPairChar(s1, s2));
        i += 2;
      } else {
        current.push_back(0xFFFD);
        ++i;
      }
      continue;
    }
    if (core::IsSjisLeadByte(b) && i + 1 < n && core::IsSjisTrailByte(p[i + 1])) {
      current.push_back(core::SjisPairChar(b, p[i + 1]));
      i += 2;
    } else if (core::IsSjisLeadByte(b) && i + 1 < n && p[i + 1] != '\r' && p[i + 1] != '\n' &&
               p[i + 1] != kEsc) {
      // A lead byte before a byte that cannot trail it: both stand alone.
      current.push_back(core::SjisSingleByteChar(b));
      current.push_back(core::SjisSingleByteChar(p[i + 1]));
      i += 2;
    } else {
      current.push_back(core::SjisSingleByteChar(b));
      ++i;
    }
  }
  end_line(n);
  return lines;
}

}  // namespace quodlet::dict
