#include "ui/word_selection.h"

#include <algorithm>
#include <memory>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace quodlet::ui {
namespace {

// Enough text on each side of the click for the dictionary to see the words around it, so
// that a long paragraph costs no more than a short one.
constexpr size_t kContext = 256;

bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

icu::BreakIterator* WordIterator() {
  // Built once per thread: the Japanese dictionary takes a while to load.
  thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(
        icu::BreakIterator::createWordInstance(icu::Locale::getJapanese(), status));
    if (U_FAILURE(status)) it.reset();
    return it;
  }();
  return iterator.get();
}

}  // namespace

TextSpan WordAt(std::u16string_view text, size_t pos) {
  if (text.empty()) return {};
  pos = std::min(pos, text.size() - 1);
  if (pos > 0 && IsLowSurrogate(text[pos])) --pos;

  size_t from = pos > kContext ? pos - kContext : 0;
  size_t to = std::min(text.size(), pos + kContext);
  if (from > 0 && IsLowSurrogate(text[from])) --from;
  if (to < text.size() && IsLowSurrogate(text[to])) ++to;

  icu::BreakIterator* it = WordIterator();
  const size_t one = pos + 1 < text.size() && IsLowSurrogate(text[pos + 1]) ? 2 : 1;
  if (!it) return {pos, pos + one};
  const icu::UnicodeString window(false, text.data() + from, static_cast<int32_t>(to - from));
  it->setText(window);
  const int32_t at = static_cast<int32_t>(pos - from);
  const int32_t end = it->following(at);
  const int32_t begin = it->preceding(end);
  if (end == icu::BreakIterator::DONE || begin == icu::BreakIterator::DONE || begin > at) {
    return {pos, pos + one};
  }
  return {from + static_cast<size_t>(begin), from + static_cast<size_t>(end)};
}

}  // namespace quodlet::ui
