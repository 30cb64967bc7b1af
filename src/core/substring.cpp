#include "core/substring.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quodlet::core {

size_t FindSubstring(std::u16string_view text, std::u16string_view needle, size_t from) {
  const size_t n = text.size();
  const size_t m = needle.size();
  if (from > n) return std::u16string_view::npos;
  if (m == 0) return from;
  if (n - from < m) return std::u16string_view::npos;
  const char16_t* p = text.data();
  const char16_t first = needle[0];
  const char16_t last = needle[m - 1];
  // Whether the characters between the first and the last match at `at`.
  auto middle_matches = [&](size_t at) {
    return m <= 2 || std::memcmp(p + at + 1, needle.data() + 1, (m - 2) * sizeof(char16_t)) == 0;
  };
  size_t i = from;
#if defined(__SSE2__)
  const __m128i firsts = _mm_set1_epi16(static_cast<short>(first));
  const __m128i lasts = _mm_set1_epi16(static_cast<short>(last));
  // Start positions i to i + 7, whose last characters lie at i + m - 1 to i + m + 6.
  while (i + m + 7 <= n) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + m - 1));
    auto mask = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(a, firsts), _mm_cmpeq_epi16(b, lasts))));
    while (mask != 0) {
      const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));  // two bits a position
      const size_t at = i + bit / 2;
      if (middle_matches(at)) return at;
      mask &= ~(3u << bit);
    }
    i += 8;
  }
#endif
  for (; i + m <= n; ++i) {
    if (p[i] == first && p[i + m - 1] == last && middle_matches(i)) return i;
  }
  return std::u16string_view::npos;
}

}  // namespace quodlet::core
