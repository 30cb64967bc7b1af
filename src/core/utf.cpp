/*
 * Converts text between UTF-8 and UTF-16. Decoding checks each sequence and turns any malformed,
 * overlong, surrogate or out-of-range one into U+FFFD. Encoding writes through a pointer into
 * space sized in advance, and Utf16ToUtf8 and Utf8Lines both go through AppendUtf8.
 */
#include "core/utf.h"

namespace quodlet::core {

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    unsigned char b = p[i];
    char32_t cp;
    size_t len;
    if (b < 0x80) {
      cp = b;
      len = 1;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F;
      len = 2;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F;
      len = 3;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07;
      len = 4;
    } else {
      // A continuation byte, or a byte of 0xF8 or above, cannot begin a sequence; only this one
      // byte is replaced, and decoding resumes at the next.
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // A sequence cut off by the end of the text replaces just its lead byte, and the bytes after
    // it are decoded afresh: E3 41 at the end gives U+FFFD then "A".
    if (i + len > n) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    bool valid = true;
    for (size_t k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    // Overlong forms fail the minimum for their length: C0 80 builds cp 0 with len 2, below 0x80,
    // so it becomes U+FFFD; encoded surrogates D800 to DFFF are rejected too.
    if (!valid || cp > 0x10FFFF || (len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) ||
        (len == 4 && cp < 0x10000) || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // For example, U+1F600 less 0x10000 is 0xF600, which gives 0xD800 + 0x3D = 0xD83D and 0xDC00 +
    // 0x200 = 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += len;
  }
  return out;
}

void AppendUtf8(std::u16string_view text, std::string& out) {
  // Room for the longest form (three bytes a code unit), written through a pointer and cut
  // back, since a check of the capacity for every byte costs more than the encoding.
  const size_t start = out.size();
  // A surrogate pair takes two units and four bytes, under the six allowed, so three bytes a unit
  // is never exceeded.
  out.resize(start + text.size() * 3);
  char* p = out.data() + start;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      *p++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
      *p++ = static_cast<char>(0xC0 | (cp >> 6));
      *p++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      *p++ = static_cast<char>(0xE0 | (cp >> 12));
      *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *p++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      *p++ = static_cast<char>(0xF0 | (cp >> 18));
      *p++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *p++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  out.resize(p - out.data());
}

std::string Utf8Lines(const std::vector<std::u16string>& lines) {
  size_t units = 0;
  for (const std::u16string& line : lines)
    units += line.size() + 1;
  std::string out;
  // Three bytes a unit, with the line feed counted, covers the whole output, so out does not grow
  // again.
  out.reserve(units * 3);
  for (size_t k = 0; k < lines.size(); ++k) {
    // Each text is asked for a few lines ahead, so the reads from memory overlap.
    if (k + 8 < lines.size()) __builtin_prefetch(lines[k + 8].data());
    AppendUtf8(lines[k], out);
    out += '\n';
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  AppendUtf8(text, out);
  return out;
}

}  // namespace quodlet::core
