#include "search/search.h"

#include "core/file_system.h"
#include "core/helpers.h"
#include "core/text_fold.h"
#include "core/utf.h"
#include "dict/lookup.h"
#include "search/dic_scan.h"
#include "search/matcher.h"

#include <algorithm>
#include <cstdio>

namespace quodlet::search {
namespace {

constexpr char16_t kSearching[] = u"検索中...";

// The modes that scan the DIC files: the kind of subject and the markers of its blocks.
struct DicScanMode {
  int mode;
  int kind;
  std::u16string_view markers;
};
constexpr DicScanMode kDicScanModes[] = {{3, 2, u"★◆"}, {4, 1, u""},   {5, 0, u""},
                                         {6, 2, u"※"},  {7, 2, u"▼▽"}, {8, 2, u"・"}};

MatchOptions OptionsOf(const SearchContext& ctx) {
  return MatchOptions{ctx.state.MatchType, ctx.section.Grep, ctx.section.GrepMini};
}

// Keeps the item text of the hits whose title is exactly the search text: the first such item,
// or "-" once there is more than one.
class ExactHeadword {
 public:
  explicit ExactHeadword(std::u16string_view text) : text_(text) {}
  void Check(std::u16string_view title, const std::u16string& item) {
    if (!core::TextEqual(title, text_)) return;
    remembered_ = remembered_.empty() ? item : u"-";
  }
  // The single exact hit, or empty.
  std::u16string Single() const { return remembered_ == u"-" ? std::u16string() : remembered_; }

 private:
  std::u16string text_;
  std::u16string remembered_;
};

// The other form of a first character for the second pass, or 0.
char16_t SecondPassChar(char16_t c1) {
  if (c1 >= 0x3042 && c1 <= 0x3093) return core::ToKatakanaChar(c1);
  if (c1 >= 0x30A2 && c1 <= 0x30F3) return core::ToHiraganaChar(c1);
  if (c1 >= 0xFF21 && c1 <= 0xFF3A) return c1 + 0x20;
  if (c1 >= 0xFF41 && c1 <= 0xFF5A) return c1 - 0x20;
  return 0;
}

std::u16string TwoDigits(long long n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld", n);
  return core::Utf8ToUtf16(buf);
}

// Clears the running flag however the search ends.
class RunningGuard {
 public:
  explicit RunningGuard(SearchState& s) : s_(s) { s_.running = true; }
  ~RunningGuard() { s_.running = false; }

 private:
  SearchState& s_;
};

}  // namespace

int ModeByName(std::u16string_view name) {
  for (size_t i = 0; i < KenModeNames.size(); ++i) {
    if (KenModeNames[i] == name) return static_cast<int>(i);
  }
  return -1;
}

std::u16string ItemText(std::u16string_view text, std::u16string_view folder) {
  return std::u16string(text) + u" :" + std::u16string(folder);
}

bool SearchDispatch(SearchContext& ctx, std::u16string_view input) {
  if (ctx.state.running) return false;
  RunningGuard running(ctx.state);
  SearchState& st = ctx.state;
  st.SearchText = std::u16string(input);
  st.MatchType = ctx.section.IttiZenKo;
  if (ctx.section.Grep && !input.empty()) {
    if (core::FoldChar(input.front()) == u'^') {
      st.MatchType |= 1;
      st.SearchText.erase(0, 1);
    }
    // The end anchor is looked for in the input as typed, so "^" alone is no "$".
    if (core::FoldChar(input.back()) == u'$') {
      st.MatchType |= 2;
      if (!st.SearchText.empty()) st.SearchText.pop_back();
    }
  }
  if (ctx.ken_mode == 0 || ctx.ken_mode == 9) {
    if (ctx.ken_mode == 9) st.MatchType |= 1;  // the standard mode looks at the start
    HeadwordSearch(ctx);
  }
  for (const DicScanMode& scan : kDicScanModes) {
    if (scan.mode == ctx.ken_mode) DicFileSearch(ctx, scan.kind, scan.markers);
  }
  return true;
}

void HeadwordSearch(SearchContext& ctx) {
  const dict::Glossary& g = ctx.glossary;
  SearchState& st = ctx.state;
  Matcher matcher(st.SearchText, OptionsOf(ctx));
  ExactHeadword exact(st.SearchText);
  auto item_of = [&](dict::EntryNo e) {
    const uint16_t group = g.entry(e).GroupNo;
    return ItemText(g.Title(e), group >= 1 && group <= g.GroupCount() ? g.Group(group).Folder
                                                                      : std::u16string());
  };
  auto hit = [&](dict::EntryNo e, bool exact_rule) {
    if (exact_rule) exact.Check(g.Title(e), item_of(e));
    ctx.host.FindAddItem(e);
  };

  const bool fast = !st.SearchText.empty() && (st.MatchType == 1 || st.MatchType == 3) &&
                    !(ctx.section.Grep && (core::FoldChar(st.SearchText[0]) == u'\\' ||
                                           core::FoldChar(st.SearchText[0]) == u'[' ||
                                           core::FoldChar(st.SearchText[0]) == u'.'));
  st.SearchCancel = false;
  if (fast) {
    ctx.host.SetSearchTitle(kSearching);
    ctx.platform.Yield();
    long long count = 0;
    // Walks the run of keys that begin with `c`.
    auto walk = [&](char16_t c, bool exact_rule) {
      for (uint32_t p = dict::FirstCharPos(g, c); p != 0 && p <= g.EntryCount() && !st.SearchCancel;
           ++p) {
        dict::EntryNo e = g.SortedAt(p);
        std::u16string_view key = g.Key(e);
        if (key.empty() || key[0] != c) break;
        if (!matcher.MatchTest(key)) continue;
        hit(e, exact_rule);
        ++count;
        ctx.host.SetSearchTitle(std::u16string(kSearching) + u" [" + core::ToText(count) + u"件]");
        ctx.platform.Yield();
      }
    };
    // Each form of the first character, then its half-width form, so keys written in half
    // width are found as the width-blind match test intends.
    auto walk_with_half = [&](char16_t c, bool exact_rule) {
      walk(c, exact_rule);
      char16_t half = core::HalfWidthBaseChar(c);
      if (half != 0 && half != c && !st.SearchCancel) walk(half, exact_rule);
    };
    // A half-width katakana and its voiced mark are one character, so "ﾊﾟ" starts with "パ".
    const char16_t c1 = core::ToFullWidth(std::u16string_view(st.SearchText).substr(0, 2)).front();
    walk_with_half(c1, true);
    const char16_t c2 = SecondPassChar(c1);
    if (c2 != 0 && !st.SearchCancel) walk_with_half(c2, false);
  } else {
    ctx.host.SetSearchTitle(std::u16string(kSearching) + u"[" + std::u16string(10, u'-') + u"]");
    const uint32_t n = g.EntryCount();
    const uint32_t step = n / 10;
    uint32_t next = step;
    for (uint32_t b = 1; b <= n && !st.SearchCancel; ++b) {
      if (step != 0 && b == next) {
        size_t k = std::min<size_t>(next / step, 10);
        ctx.host.SetSearchTitle(std::u16string(kSearching) + u"[" + std::u16string(k, u'*') +
                                std::u16string(10 - k, u'-') + u"]");
        ctx.platform.Yield();
        next += step;
      }
      if (b % 100 == 0) ctx.platform.Yield();
      dict::EntryNo e = g.SortedAt(b);
      if (matcher.MatchTest(g.Key(e))) hit(e, true);
    }
  }
  std::u16string single = exact.Single();
  if (!st.SearchCancel && !single.empty()) ctx.host.OpenExactHit(u"・" + single);
}

void DicFileSearch(SearchContext& ctx, int kind, std::u16string_view markers) {
  const dict::Glossary& g = ctx.glossary;
  SearchState& st = ctx.state;
  st.SearchCancel = false;
  Matcher matcher(st.SearchText, OptionsOf(ctx));
  // The subjects can be taken from memory unless the pattern compares characters as written.
  const bool use_cache = ctx.cache != nullptr && !matcher.NeedsOriginals();
  const bool plain_anywhere = !matcher.options().grep && matcher.options().match_type == 0 &&
                              !matcher.folded_text().empty();
  // A plain search needs every character of its text, so the rarest one can narrow a read.
  const char16_t anchor =
      ctx.narrow_reads && !matcher.options().grep ? AnchorCharOf(matcher.folded_text()) : 0;
  long long e = 0, m = 100, f = 0;
  std::u16string prefix;
  // Counts an entry; every hundredth shows the progress and lets events in. False: cancelled.
  auto count_entry = [&]() {
    ++e;
    if (e == m) {
      ctx.host.SetSearchTitle(prefix + core::ToText(e) + u"]");
      m += 100;
      ctx.platform.Yield();
    }
    return !st.SearchCancel;
  };
  auto entry_action = [&] { return count_entry() ? EntryAction::kRead : EntryAction::kStop; };
  std::u16string unreadable;
  for (uint32_t gno = 1; gno <= g.GroupCount() && !st.SearchCancel; ++gno) {
    for (const dict::DictFile& d : g.Group(gno).Dicts) {
      if (st.SearchCancel) break;
      ++f;
      prefix = std::u16string(kSearching) + u"[" + TwoDigits(f) + u"/" + TwoDigits(g.DicFileCount) +
               u" ";
      // Without subjects kept in memory the file is read, narrowed to the entries that hold the
      // anchor where the search has one.
      if (!use_cache) {
        const bool fold = !matcher.NeedsOriginals();
        EntryScanCallbacks callbacks{
            entry_action, [&](const std::u16string& header, const std::u16string& subject) {
              if (subject.empty()) return;
              if (fold ? matcher.MatchFolded(subject) : matcher.MatchTest(subject)) {
                ctx.host.FindAddItemS(header, gno);
              }
            }};
        const bool read = anchor != 0
                              ? ScanDicEntriesNarrowed(d.DicPath, kind, markers, anchor, callbacks)
                              : ScanDicEntries(d.DicPath, kind, markers, fold, callbacks);
        if (!read) unreadable += d.DICf + u"\r\n";
        continue;
      }
      const FileScan* scan = ctx.cache->Get(d.DicPath, kind, markers);
      if (!scan) {
        unreadable += d.DICf + u"\r\n";
        continue;
      }
      const std::u16string_view all = scan->folded;
      const std::u16string& needle = matcher.folded_text();
      const uint32_t entries = scan->EntryCount();
      // A hundred entries at a time, as the progress goes.
      for (uint32_t chunk = 0; chunk < entries; chunk += 100) {
        const uint32_t end = std::min(entries, chunk + 100);
        if (plain_anywhere) {
          size_t pos = scan->subject_start[chunk];
          const size_t stop = scan->subject_start[end];
          while (pos < stop) {
            pos = all.find(needle, pos);
            if (pos == std::u16string_view::npos || pos >= stop) break;
            auto it = std::upper_bound(scan->subject_start.begin(), scan->subject_start.end(),
                                       static_cast<uint32_t>(pos));
            const uint32_t i = static_cast<uint32_t>(it - scan->subject_start.begin()) - 1;
            ctx.host.FindAddItemS(scan->Header(i), gno);
            pos = scan->subject_start[i + 1];
          }
        } else {
          for (uint32_t i = chunk; i < end; ++i) {
            std::u16string_view subject = scan->Subject(i);
            if (!subject.empty() && matcher.MatchFolded(subject)) {
              ctx.host.FindAddItemS(scan->Header(i), gno);
            }
          }
        }
        bool go_on = true;
        for (uint32_t i = chunk; i < end && go_on; ++i)
          go_on = count_entry();
        if (!go_on) break;
      }
    }
  }
  if (!unreadable.empty()) {
    ctx.platform.MessageOk(unreadable + u"を読めませんでした。");
  }
}

}  // namespace quodlet::search
