// The one match test of every search mode. Without the pattern option it is a substring,
// prefix, suffix or equality test; with it the search text is a small pattern language: "."
// any character, "[...]" and "[^...]" classes with "x-y" ranges, and with the simplified
// expressions also "\a" (a full-width letter), "\0" (a full-width digit), "\\" and "\x".
// Every comparison goes through the text comparison; the search text is folded once.
#pragma once

#include "core/search_mode.h"

#include <string>
#include <string_view>

namespace quodlet::search {

struct MatchOptions {
  core::MatchType match_type = core::MatchType::kAnywhere;
  bool grep = false;
  bool grep_mini = false;
};

class Matcher {
 public:
  Matcher(std::u16string_view search_text, MatchOptions options);

  // The subject as written.
  bool MatchTest(std::u16string_view subject);
  // The subject already folded (FoldText); only valid when !NeedsOriginals().
  bool MatchFolded(std::u16string_view folded_subject);

  // True when the pattern has ranges or "\a"/"\0", which compare characters as written.
  bool NeedsOriginals() const { return needs_originals_; }

  // For a plain search, the folded text to look for; empty for patterns.
  const std::u16string& folded_text() const { return text_; }
  const MatchOptions& options() const { return options_; }

  // The pattern tests, on a folded subject and the characters it was folded from.
  bool PatternMatch(std::u16string_view subject, std::u16string_view originals) const;
  size_t PatternFind(std::u16string_view subject, std::u16string_view originals) const;

 private:
  bool Test(std::u16string_view subject, std::u16string_view originals) const;

  MatchOptions options_;
  std::u16string text_;       // folded search text
  std::u16string originals_;  // search text characters as written, one per folded character
  bool needs_originals_ = false;
  std::u16string subject_buffer_;
  std::u16string originals_buffer_;
};

// Whether `ch` lies in the range "x-y" (three characters), by code page 932 codes taken as
// signed 16-bit numbers: the range in full width and lower case, then both in hiragana. `ch`
// is not widened, so half-width characters never fall inside a range.
bool RangeMatch(char16_t ch, std::u16string_view range);

}  // namespace quodlet::search
