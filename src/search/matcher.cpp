/*
 * Folds the search text once, keeping for each folded character the one it came from, and tests
 * subjects against it. MatchTest folds a subject into member buffers, keeping its originals only
 * when the pattern needs them, while MatchFolded takes a subject folded already. Both go through
 * Test, which does the plain tests itself. For patterns, Test uses PatternMatch when anchored at
 * the start and PatternFind otherwise. PatternFind narrows the start positions with the pattern's
 * literal runs before trying PatternMatch at each.
 */
#include "search/matcher.h"

#include "core/sjis.h"
#include "core/substring.h"
#include "core/text_fold.h"

namespace quodlet::search {
namespace {

// Whether the pattern uses an element that compares characters as written: a "x-y" member of
// a class, or "\a" and "\0" with the simplified expressions.
bool PatternNeedsOriginals(std::u16string_view p, bool grep_mini) {
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i) {
    if (p[i] == u'\\') {
      if (grep_mini && i + 1 < n && (p[i + 1] == u'a' || p[i + 1] == u'0')) return true;
      // Without the simplified expressions a backslash is one literal character, so the character
      // after it is looked at in its own right.
      if (grep_mini) ++i;
    } else if (p[i] == u'[') {
      size_t q = i + 1 < n && p[i + 1] == u'^' ? i + 2 : i + 1;
      while (q < n && p[q] != u']') {
        if (p[q] == u'\\') {
          q += 2;
        } else if (q + 1 < n && p[q + 1] == u'-') {
          return true;
        } else {
          ++q;
        }
      }
      // Inside a class an escape always takes two characters. i lands on "]" or the end, so the
      // loop's ++i resumes after the class.
      i = q;
    }
  }
  return false;
}

}  // namespace

bool RangeMatch(char16_t ch, std::u16string_view range) {
  if (range.size() != 3) return false;
  std::u16string wide = core::ToLower(core::ToFullWidth(range));
  // Widening can join characters (a half-width kana and its voiced mark become one), so a range
  // whose widened form is not three characters matches nothing.
  if (wide.size() != 3) return false;
  char16_t c = core::ToLowerChar(ch);
  int code = core::SjisSignedCode(c);
  if (core::SjisSignedCode(wide[0]) <= code && code <= core::SjisSignedCode(wide[2])) return true;
  // A second try with both in hiragana lets a hiragana range take katakana and the reverse.
  std::u16string hira = core::ToHiragana(wide);
  code = core::SjisSignedCode(core::ToHiraganaChar(c));
  return core::SjisSignedCode(hira[0]) <= code && code <= core::SjisSignedCode(hira[2]);
}

Matcher::Matcher(std::u16string_view search_text, MatchOptions options) : options_(options) {
  core::FoldTextMapped(search_text, text_, originals_);
  // Only patterns can need originals; a plain search always compares folded text.
  needs_originals_ = options_.grep && PatternNeedsOriginals(text_, options_.grep_mini);
}

bool Matcher::MatchTest(std::u16string_view subject) {
  if (needs_originals_) {
    // The buffers are members, so each call overwrites the last subject's, and one Matcher serves
    // one caller at a time.
    core::FoldTextMapped(subject, subject_buffer_, originals_buffer_);
    return Test(subject_buffer_, originals_buffer_);
  }
  core::FoldTextInto(subject, subject_buffer_);
  return Test(subject_buffer_, {});
}

bool Matcher::MatchFolded(std::u16string_view folded_subject) {
  return Test(folded_subject, {});
}

bool Matcher::Test(std::u16string_view s, std::u16string_view originals) const {
  const std::u16string_view t = text_;
  if (!options_.grep) {
    switch (options_.match_type) {
      case core::MatchType::kAnywhere:
        // An empty subject never matches here, even an empty search text.
        return !s.empty() && core::FindSubstring(s, t) != std::u16string_view::npos;
      case core::MatchType::kPrefix:
        // A shorter subject comes back whole from substr and cannot equal the longer text.
        return s.substr(0, t.size()) == t;
      case core::MatchType::kSuffix:
        return s.size() >= t.size() && s.substr(s.size() - t.size()) == t;
      case core::MatchType::kExact:
        break;
    }
    return s == t;
  }
  if (core::AnchoredAtStart(options_.match_type)) return PatternMatch(s, originals);
  // PatternFind gives a 1-based start or 0, so any nonzero value is a match.
  return PatternFind(s, originals) != 0;
}

bool Matcher::PatternMatch(std::u16string_view s, std::u16string_view o) const {
  const std::u16string_view pat = text_;
  const std::u16string_view pat_orig = originals_;
  const size_t P = pat.size(), S = s.size();
  size_t p = 0, i = 0;  // pattern and subject positions, 0-based
  for (;;) {
    // Subject used up: a match only if the pattern is too, so a pattern with even one "." left
    // fails.
    if (i >= S) return p >= P;
    // Pattern used up with subject left over: a match unless the end is anchored.
    if (p >= P) return !core::AnchoredAtEnd(options_.match_type);
    const char16_t c = pat[p];
    const char16_t t = s[i];
    bool ok;
    if (c == u'\\' && options_.grep_mini) {
      if (p + 1 == P) return t == u'\\';
      const char16_t n = pat[p + 1];
      if (n == u'a') {
        // Ranges test the character as written. RangeMatch widens the range but not the character,
        // so only full-width letters fall in it.
        ok = RangeMatch(o[i], u"A-Z") || RangeMatch(o[i], u"a-z");
        i += 1;
      } else if (n == u'0') {
        ok = RangeMatch(o[i], u"0-9");
        i += 1;
      } else if (n == u'\\') {
        ok = t == u'\\';
        i += 1;
      } else {
        // Any other escaped character stands for itself after a literal backslash.
        ok = t == u'\\' && i + 1 < S && s[i + 1] == n;
        // Two subject characters are taken; if that passes the end, the next round's i >= S check
        // ends the test.
        i += 2;
      }
      p += 2;
    } else if (c == u'\\') {
      ok = t == u'\\';
      ++i;
      ++p;
    } else if (c == u'.') {
      ok = true;
      ++i;
      ++p;
    } else if (c == u'[') {
      const bool negated = p + 1 < P && pat[p + 1] == u'^';
      size_t q = negated ? p + 2 : p + 1;
      bool found = false;
      // Members run to "]" or, without one, to the end of the pattern.
      while (q < P && pat[q] != u']') {
        if (pat[q] == u'\\') {
          if (q + 1 < P && pat[q + 1] == t) {
            found = true;
            break;
          }
          q += 2;
        } else if (q + 1 < P && pat[q + 1] == u'-') {
          // The pattern's own originals align one to one with its folded text, so substr(q, 3) is
          // the range as written. The subject's original is used when there is one.
          if (RangeMatch(o.empty() ? t : o[i], pat_orig.substr(q, 3))) {
            found = true;
            break;
          }
          q += 3;
        } else {
          if (pat[q] == t) {
            found = true;
            break;
          }
          q += 1;
        }
      }
      if (found) {
        // After a find, the rest of the members are skipped so that p lands after "]".
        while (q < P && pat[q] != u']')
          ++q;
      }
      ok = found != negated;
      ++i;
      // With no "]", q is P, so p becomes P + 1 and the pattern counts as used up. Example: "[ab]"
      // against "b" finds at q = 2, skips to q = 3 and sets p = 4.
      p = q + 1;
    } else {
      ok = c == t;
      ++i;
      ++p;
    }
    if (!ok) return false;
  }
}

size_t Matcher::PatternFind(std::u16string_view s, std::u16string_view o) const {
  const std::u16string_view pat = text_;
  std::u16string leading, current;
  // State 0 puts literals before any wildcard into leading; 1 is after a wildcard with no run yet;
  // 2 is inside a run; 3 means a wildcard has closed that run.
  int state = 0;
  for (size_t i = 0; i < pat.size(); ++i) {
    const char16_t c = pat[i];
    if (c == u'\\') break;  // nothing after a backslash is analysed
    bool wildcard = false;
    if (c == u'[') {
      while (i < pat.size() && pat[i] != u']')
        ++i;
      wildcard = true;
    } else if (c == u'.') {
      wildcard = true;
    }
    if (wildcard) {
      if (state == 0)
        state = 1;
      else if (state == 2)
        state = 3;
      continue;
    }
    switch (state) {
      case 0:
        leading.push_back(c);
        break;
      case 1:
        current.assign(1, c);
        state = 2;
        break;
      case 2:
        current.push_back(c);
        break;
      default:
        // A closed run must occur somewhere in the subject, or no start can match. Example:
        // "ab.cd.e" gives leading "ab", checks "cd" when "e" begins, and checks "e" after the
        // loop.
        if (core::FindSubstring(s, current) == std::u16string_view::npos) return 0;
        current.assign(1, c);
        state = 2;
        break;
    }
  }
  if (s.empty() || core::FindSubstring(s, current) == std::u16string_view::npos) return 0;
  for (size_t j = 0; j < s.size(); ++j) {
    if (!leading.empty()) {
      // With leading literals, only positions where they occur are tried, and j jumps to the next
      // occurrence.
      j = core::FindSubstring(s, leading, j);
      if (j == std::u16string_view::npos) return 0;
    }
    // The originals are cut at the same offset to stay aligned. Example: "ab.cd.e" on "xabZcdYe"
    // matches at j = 1 and returns 2.
    if (PatternMatch(s.substr(j), o.empty() ? o : o.substr(j))) return j + 1;
  }
  return 0;
}

}  // namespace quodlet::search
