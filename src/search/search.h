// Running a search: the twelve search modes, the anchors of the pattern option, the headword
// search over the sorted index and the scans of the DIC files. A search only reads the
// glossary; what it finds and how far it got go to a sink, and it stops when asked through its
// stop token, so it can run on a worker thread (search_job.h) while the windows stay live.
#pragma once

#include "core/problem.h"
#include "core/search_mode.h"
#include "dict/tables.h"
#include "search/dic_scan.h"
#include "settings/settings.h"

#include <array>
#include <stop_token>
#include <string>
#include <string_view>

namespace quodlet::search {

class FulltextIndexStore;

inline constexpr std::array<std::u16string_view, core::kSearchModeCount> KenModeNames = {
    u"見出し検索",       u"前方完全一致検索",
    u"各種情報表示",     u"関連語リンクから逆引き",
    u"単語情報から検索", u"全文検索",
    u"コラムから検索",   u"URLから検索",
    u"本文のみから検索", u"標準",
    u"読みから検索",     u"ディレクトリ検索"};
inline constexpr std::array<std::u16string_view, core::kMatchTypeCount> kMatchTypeNames = {
    u"標準", u"前方一致", u"後方一致", u"完全一致"};

inline std::u16string_view ModeName(core::SearchMode mode) {
  return KenModeNames[core::NumberOf(mode)];
}
// The mode with this name (exact comparison), or nothing.
std::optional<core::SearchMode> ModeByName(std::u16string_view name);

// The modes that scan the DIC files: what each takes from an entry, and the markers of its
// blocks. Nothing for the other modes.
struct ScanMode {
  ScanKind kind;
  std::u16string_view markers;
};
std::optional<ScanMode> ScanModeOf(core::SearchMode mode);

// One search as the user asked for it; the section's options are a copy, so changing them
// while the search runs takes effect with the next one.
struct SearchRequest {
  std::u16string input;
  core::SearchMode mode = core::SearchMode::kStandard;
  settings::SectionSettings section;  // IttiZenKo, Grep, GrepMini
};

// Where a search puts what it finds, in the order it finds it. Called on the searching thread.
class SearchSink {
 public:
  virtual ~SearchSink() = default;
  // A headword search hit.
  virtual void AddHeadwordHit(dict::EntryNo entry) = 0;
  // A DIC-file scan hit: the entry's "#" line without "#", and its group.
  virtual void AddScanHit(std::u16string header, uint32_t group) = 0;
  // The progress text for the main window's title.
  virtual void SetProgress(const std::u16string& title) = 0;
  // Called often while the search runs, hits or not; a sink may hand things over here.
  virtual void Tick() {}
};

struct SearchContext {
  const dict::Glossary& glossary;
  SearchSink& sink;
  std::stop_token stop = {};
  DicScanCache* cache = nullptr;  // keeps the scans' subjects in memory between searches
  bool narrow_reads = true;       // a plain search reads only the entries it can match
  // The full-text indexes: a scan with literal text reads only the entries they name, building
  // the missing ones first. Scans without them read the DIC files on `threads` threads (0: one
  // per core).
  FulltextIndexStore* fulltext = nullptr;
  unsigned threads = 0;
};

struct SearchOutcome {
  bool cancelled = false;
  // A headword search that found exactly one entry whose title is the search text: that entry,
  // to be opened. 0 otherwise.
  dict::EntryNo exact_hit = 0;
  core::Problems problems;  // DIC files that could not be read
};

// The input as the search reads it: with the pattern option a leading "^" and a trailing "$"
// (either width) are taken off and anchor the match; the standard mode anchors at the start.
struct Query {
  std::u16string text;
  core::MatchType match_type = core::MatchType::kAnywhere;
  bool operator==(const Query&) const = default;
};
Query InterpretInput(const SearchRequest& request);

// Runs one search of the request's input in its mode.
SearchOutcome SearchDispatch(const SearchRequest& request, const SearchContext& ctx);

// The text of a result item: "ATM :通信".
std::u16string ItemText(std::u16string_view text, std::u16string_view folder);
// The result item of a headword hit: its title and its group's folder.
std::u16string HeadwordItemText(const dict::Glossary& g, dict::EntryNo e);
// The result item of a scan hit.
std::u16string ScanItemText(const dict::Glossary& g, const std::u16string& header, uint32_t group);

}  // namespace quodlet::search
