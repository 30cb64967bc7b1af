#include "search/search.h"

#include "core/file_system.h"
#include "core/helpers.h"
#include "core/memory.h"
#include "core/messages.h"
#include "core/substring.h"
#include "core/text_fold.h"
#include "core/utf.h"
#include "dict/lookup.h"
#include "search/dic_scan.h"
#include "search/fulltext_search.h"
#include "search/matcher.h"
#include "search/parallel_scan.h"

#include <algorithm>
#include <cstdio>
#include <thread>

namespace quodlet::search {
namespace {

using core::MatchType;
using core::SearchMode;

struct ScanModeRow {
  SearchMode mode;
  ScanMode scan;
};
constexpr ScanModeRow kScanModes[] = {
    {SearchMode::kRelatedLinks, {ScanKind::kMarkedBlocks, u"★◆"}},
    {SearchMode::kWordInformation, {ScanKind::kWordInformation, u""}},
    {SearchMode::kFullText, {ScanKind::kFullText, u""}},
    {SearchMode::kColumn, {ScanKind::kMarkedBlocks, u"※"}},
    {SearchMode::kUrl, {ScanKind::kMarkedBlocks, u"▼▽"}},
    {SearchMode::kBodyOnly, {ScanKind::kMarkedBlocks, u"・"}},
};

// One search under way: the text with its anchors taken off, the working match type, where it
// reports, and what it has found out.
struct SearchRun {
  std::u16string search_text;
  MatchType match_type = MatchType::kAnywhere;
  bool grep = false;
  bool grep_mini = false;
  const SearchContext& ctx;
  SearchOutcome outcome;

  bool Stopped() const { return ctx.stop.stop_requested(); }
  MatchOptions Options() const { return MatchOptions{match_type, grep, grep_mini}; }
};

// Keeps the hit whose title is exactly the search text: the first such hit, or none once
// there is more than one.
class ExactHeadword {
 public:
  explicit ExactHeadword(std::u16string_view text) : text_(text) {}
  void Check(std::u16string_view title, dict::EntryNo e) {
    if (!core::TextEqual(title, text_)) return;
    more_than_one_ = found_ != 0;
    if (found_ == 0) found_ = e;
  }
  dict::EntryNo Single() const { return more_than_one_ ? 0 : found_; }

 private:
  std::u16string text_;
  dict::EntryNo found_ = 0;
  bool more_than_one_ = false;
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

std::u16string Searching() {
  return std::u16string(core::text::kSearching);
}

void HeadwordSearch(SearchRun& run) {
  const dict::Glossary& g = run.ctx.glossary;
  SearchSink& sink = run.ctx.sink;
  Matcher matcher(run.search_text, run.Options());
  ExactHeadword exact(run.search_text);
  auto hit = [&](dict::EntryNo e, bool exact_rule) {
    if (exact_rule) exact.Check(g.Title(e), e);
    sink.AddHeadwordHit(e);
  };

  const std::u16string& text = run.search_text;
  const bool fast =
      !text.empty() && core::AnchoredAtStart(run.match_type) &&
      !(run.grep && (core::FoldChar(text[0]) == u'\\' || core::FoldChar(text[0]) == u'[' ||
                     core::FoldChar(text[0]) == u'.'));
  if (fast) {
    sink.SetProgress(Searching());
    long long count = 0;
    // Walks the run of keys that begin with `c`.
    auto walk = [&](char16_t c, bool exact_rule) {
      for (uint32_t p = dict::FirstCharPos(g, c); p != 0 && p <= g.EntryCount() && !run.Stopped();
           ++p) {
        dict::EntryNo e = g.SortedAt(p);
        std::u16string_view key = g.Key(e);
        if (key.empty() || key[0] != c) break;
        sink.Tick();
        if (!matcher.MatchTest(key)) continue;
        hit(e, exact_rule);
        ++count;
        sink.SetProgress(Searching() + u" [" + core::ToText(count) + u"件]");
      }
    };
    // Each form of the first character, then its half-width form, so keys written in half
    // width are found as the width-blind match test intends.
    auto walk_with_half = [&](char16_t c, bool exact_rule) {
      walk(c, exact_rule);
      char16_t half = core::HalfWidthBaseChar(c);
      if (half != 0 && half != c && !run.Stopped()) walk(half, exact_rule);
    };
    // A half-width katakana and its voiced mark are one character, so "ﾊﾟ" starts with "パ".
    const char16_t c1 = core::ToFullWidth(std::u16string_view(text).substr(0, 2)).front();
    walk_with_half(c1, true);
    const char16_t c2 = SecondPassChar(c1);
    if (c2 != 0 && !run.Stopped()) walk_with_half(c2, false);
  } else {
    sink.SetProgress(Searching() + u"[" + std::u16string(10, u'-') + u"]");
    const uint32_t n = g.EntryCount();
    const uint32_t step = n / 10;
    uint32_t next = step;
    for (uint32_t b = 1; b <= n && !run.Stopped(); ++b) {
      if (step != 0 && b == next) {
        size_t k = std::min<size_t>(next / step, 10);
        sink.SetProgress(Searching() + u"[" + std::u16string(k, u'*') +
                         std::u16string(10 - k, u'-') + u"]");
        next += step;
      }
      if (b % 100 == 0) sink.Tick();
      dict::EntryNo e = g.SortedAt(b);
      if (matcher.MatchTest(g.Key(e))) hit(e, true);
    }
  }
  run.outcome.cancelled = run.Stopped();
  if (!run.outcome.cancelled) run.outcome.exact_hit = exact.Single();
}

void DicFileSearch(SearchRun& run, ScanKind kind, std::u16string_view markers) {
  const dict::Glossary& g = run.ctx.glossary;
  SearchSink& sink = run.ctx.sink;
  DicScanCache* cache = run.ctx.cache;
  Matcher matcher(run.search_text, run.Options());
  // The subjects can be taken from memory unless the pattern compares characters as written.
  const bool use_cache = cache != nullptr && !matcher.NeedsOriginals();
  const bool plain_anywhere = !matcher.options().grep &&
                              matcher.options().match_type == MatchType::kAnywhere &&
                              !matcher.folded_text().empty();
  // A plain search needs every character of its text, so the rarest one can narrow a read.
  // Asked for only where a file is read whole, so that a search through the indexes does not set
  // up the table of encodings behind it.
  const bool narrow = run.ctx.narrow_reads && !matcher.options().grep;
  const std::u16string& folded_text = matcher.folded_text();
  auto anchor_char = [narrow, &folded_text]() -> char16_t {
    return narrow ? AnchorCharOf(folded_text) : 0;
  };
  const unsigned threads =
      run.ctx.threads != 0 ? run.ctx.threads : std::max(1u, std::thread::hardware_concurrency());

  struct File {
    const dict::DictFile* dic;
    uint32_t group;
  };
  std::vector<File> files;
  for (uint32_t gno = 1; gno <= g.GroupCount(); ++gno) {
    for (const dict::DictFile& d : g.Group(gno).Dicts)
      files.push_back({&d, gno});
  }
  long long e = 0, m = 100;
  std::u16string prefix;
  auto set_prefix = [&](size_t i) {
    prefix = Searching() + u"[" + TwoDigits(static_cast<long long>(i) + 1) + u"/" +
             TwoDigits(g.DicFileCount) + u" ";
  };
  // Counts an entry; every hundredth shows the progress. False: stopped.
  auto count_entry = [&]() {
    ++e;
    if (e == m) {
      sink.SetProgress(prefix + core::ToText(e) + u"]");
      m += 100;
    }
    sink.Tick();
    return !run.Stopped();
  };
  // Many entries counted at once, with the progress texts one by one would have shown.
  auto count_entries = [&](long long n) {
    for (e += n; m <= e; m += 100)
      sink.SetProgress(prefix + core::ToText(m) + u"]");
    sink.Tick();
  };
  auto entry_action = [&] { return count_entry() ? EntryAction::kRead : EntryAction::kStop; };
  auto unreadable = [&](const dict::DictFile& d) {
    run.outcome.problems.push_back({core::ProblemKind::kFileUnreadable, d.DICf});
  };

  // One file read in this thread: from the subjects kept in memory, or from the file.
  auto scan_one = [&](uint32_t gno, const dict::DictFile& d) {
    if (!use_cache) {
      const bool fold = !matcher.NeedsOriginals();
      EntryScanCallbacks callbacks{
          entry_action, [&](const std::u16string& header, const std::u16string& subject) {
            if (subject.empty()) return;
            if (fold ? matcher.MatchFolded(subject) : matcher.MatchTest(subject)) {
              sink.AddScanHit(header, gno);
            }
          }};
      const char16_t anchor = anchor_char();
      const bool read = anchor != 0
                            ? ScanDicEntriesNarrowed(d.DicPath, kind, markers, anchor, callbacks)
                            : ScanDicEntries(d.DicPath, kind, markers, fold, callbacks);
      if (!read && !run.Stopped()) unreadable(d);
      return;
    }
    const FileScan* scan = cache->Get(d.DicPath, kind, markers, [&] { return run.Stopped(); });
    if (!scan) {
      if (!run.Stopped()) unreadable(d);
      return;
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
          pos = core::FindSubstring(all, needle, pos);
          if (pos == std::u16string_view::npos || pos >= stop) break;
          auto it = std::upper_bound(scan->subject_start.begin(), scan->subject_start.end(),
                                     static_cast<uint32_t>(pos));
          const uint32_t i = static_cast<uint32_t>(it - scan->subject_start.begin()) - 1;
          sink.AddScanHit(scan->Header(i), gno);
          pos = scan->subject_start[i + 1];
        }
      } else {
        for (uint32_t i = chunk; i < end; ++i) {
          std::u16string_view subject = scan->Subject(i);
          if (!subject.empty() && matcher.MatchFolded(subject)) {
            sink.AddScanHit(scan->Header(i), gno);
          }
        }
      }
      bool go_on = true;
      for (uint32_t i = chunk; i < end && go_on; ++i)
        go_on = count_entry();
      if (!go_on) break;
    }
  };

  // With literal text each file's index names the entries to read; a file without a usable
  // index is read whole. Files are searched several at once, except those read from the kept
  // subjects, which this thread reads in their turn.
  FulltextIndexStore* store = run.ctx.fulltext;
  const bool with_index =
      store != nullptr && IndexCoversScan(kind, markers) && RequiredTexts(matcher).has_value();
  std::vector<const FulltextIndex*> indexes(files.size(), nullptr);
  if (with_index) {
    set_prefix(0);
    sink.SetProgress(prefix + u"0]");
    std::vector<std::u16string> paths;
    for (const File& f : files)
      paths.push_back(f.dic->DicPath);
    store->Prepare(paths, threads, run.ctx.stop);
    for (size_t i = 0; i < files.size(); ++i)
      indexes[i] = store->Get(files[i].dic->DicPath, false);
  }
  const std::stop_token stop = run.ctx.stop;
  // Each thread copies the match test (it keeps buffers of its own) from one that nothing uses.
  const Matcher pristine = matcher;
  auto work = [&](size_t i) {
    Matcher m = pristine;
    const std::u16string& path = files[i].dic->DicPath;
    ScannedFile file;
    if (indexes[i]) {
      const IndexedSearch result =
          SearchWithIndex(*indexes[i], path, kind, markers, m,
                          {[&](uint32_t entry, const std::u16string& header) {
                             file.hits.push_back({entry, header});
                           },
                           [&] { return !stop.stop_requested(); }});
      indexes[i]->ReleasePages();
      if (result == IndexedSearch::kSearched) {
        file.entries = indexes[i]->EntryCount();
        return file;
      }
      file.hits.clear();
      file.index_damaged = result == IndexedSearch::kDamaged;
    }
    if (use_cache) {
      file.left_to_caller = true;
      return file;
    }
    const bool damaged = file.index_damaged;
    file = ScanOneFile(path, kind, markers, m, anchor_char(), stop);
    file.index_damaged = damaged;
    return file;
  };
  auto deliver = [&](size_t i, ScannedFile& file) {
    set_prefix(i);
    if (file.index_damaged) store->Discard(files[i].dic->DicPath);
    if (file.left_to_caller) {
      scan_one(files[i].group, *files[i].dic);
      return;
    }
    // Hits and counts as one thread reading the file gives them: an entry's hit comes once the
    // entry has been met, and a stop met there ends it before the hit.
    const uint32_t group = files[i].group;
    long long counted = 0;
    for (ScannedFile::Hit& hit : file.hits) {
      count_entries(hit.entry + 1 - counted);
      counted = hit.entry + 1;
      if (run.Stopped()) return;
      sink.AddScanHit(std::move(hit.header), group);
    }
    count_entries(file.entries - counted);
    if (!file.readable && !run.Stopped()) unreadable(*files[i].dic);
  };
  RunFilesInParallel(files.size(), threads, stop, work, deliver, [&] { sink.Tick(); });
  run.outcome.cancelled = run.Stopped();
  // The threads' heap arenas keep the peak of their work; it goes back to the system.
  core::ReturnFreeMemory();
}

}  // namespace

std::optional<core::SearchMode> ModeByName(std::u16string_view name) {
  for (size_t i = 0; i < KenModeNames.size(); ++i) {
    if (KenModeNames[i] == name) return static_cast<SearchMode>(i);
  }
  return std::nullopt;
}

std::optional<ScanMode> ScanModeOf(core::SearchMode mode) {
  for (const ScanModeRow& row : kScanModes) {
    if (row.mode == mode) return row.scan;
  }
  return std::nullopt;
}

std::u16string ItemText(std::u16string_view text, std::u16string_view folder) {
  std::u16string item;
  item.reserve(text.size() + 2 + folder.size());
  item.append(text).append(u" :").append(folder);
  return item;
}

std::u16string HeadwordItemText(const dict::Glossary& g, dict::EntryNo e) {
  const uint16_t group = g.entry(e).GroupNo;
  return ItemText(g.Title(e), group >= 1 && group <= g.GroupCount() ? g.Group(group).Folder : u"");
}

std::u16string ScanItemText(const dict::Glossary& g, const std::u16string& header, uint32_t group) {
  return ItemText(header, group >= 1 && group <= g.GroupCount() ? g.Group(group).Folder : u"");
}

Query InterpretInput(const SearchRequest& request) {
  Query q{request.input, request.section.IttiZenKo};
  const std::u16string& input = request.input;
  if (request.section.Grep && !input.empty()) {
    if (core::FoldChar(input.front()) == u'^') {
      q.match_type = core::WithStartAnchor(q.match_type);
      q.text.erase(0, 1);
    }
    // The end anchor is looked for in the input as typed, so "^" alone is no "$".
    if (core::FoldChar(input.back()) == u'$') {
      q.match_type = core::WithEndAnchor(q.match_type);
      if (!q.text.empty()) q.text.pop_back();
    }
  }
  if (request.mode == SearchMode::kStandard) q.match_type = core::WithStartAnchor(q.match_type);
  return q;
}

SearchOutcome SearchDispatch(const SearchRequest& request, const SearchContext& ctx) {
  Query q = InterpretInput(request);
  SearchRun run{std::move(q.text),        q.match_type, request.section.Grep,
                request.section.GrepMini, ctx,          {}};
  if (request.mode == SearchMode::kHeadword || request.mode == SearchMode::kStandard) {
    HeadwordSearch(run);
  } else if (std::optional<ScanMode> scan = ScanModeOf(request.mode)) {
    DicFileSearch(run, scan->kind, scan->markers);
  }
  return run.outcome;
}

}  // namespace quodlet::search
