// Running a search: the twelve search modes, the anchors of the pattern option, the headword
// search over the sorted index and the scans of the DIC files. Hits go to a host (the main
// window's result list, or the command-line tool); progress goes to the host's title and the
// event loop is given its turn, so Esc can cancel.
#pragma once

#include "core/platform.h"
#include "dict/tables.h"
#include "settings/settings.h"

#include <array>
#include <string>
#include <string_view>

namespace quodlet::search {

class DicScanCache;

inline constexpr std::array<std::u16string_view, 12> KenModeNames = {
    u"見出し検索",       u"前方完全一致検索",
    u"各種情報表示",     u"関連語リンクから逆引き",
    u"単語情報から検索", u"全文検索",
    u"コラムから検索",   u"URLから検索",
    u"本文のみから検索", u"標準",
    u"読みから検索",     u"ディレクトリ検索"};
inline constexpr std::array<std::u16string_view, 4> kMatchTypeNames = {u"標準", u"前方一致",
                                                                       u"後方一致", u"完全一致"};
// The mode with this name (exact comparison), or -1.
int ModeByName(std::u16string_view name);

struct SearchState {
  std::u16string SearchText;
  int MatchType = 0;
  bool SearchCancel = false;
  bool running = false;
};

// Where a search puts what it finds.
class SearchHost {
 public:
  virtual ~SearchHost() = default;
  // A headword search hit: the entry's Title, " :", its group's Folder.
  virtual void FindAddItem(dict::EntryNo entry) = 0;
  // A DIC-file scan hit: the header text, " :", the group's Folder.
  virtual void FindAddItemS(const std::u16string& header, uint32_t group) = 0;
  virtual void SetSearchTitle(const std::u16string& title) = 0;
  // The one exact headword hit of a headword search, to be opened ("・" + item text).
  virtual void OpenExactHit(const std::u16string& key) = 0;
};

struct SearchContext {
  const dict::Glossary& glossary;
  const settings::SectionSettings& section;  // IttiZenKo, Grep, GrepMini
  int ken_mode;
  SearchState& state;
  SearchHost& host;
  core::Platform& platform;
  DicScanCache* cache = nullptr;  // keeps the scans' subjects in memory between searches
  bool narrow_reads = true;       // a plain search reads only the entries it can match
};

// Runs one search of `input` in the current mode. False when another search is running.
bool SearchDispatch(SearchContext& ctx, std::u16string_view input);

void HeadwordSearch(SearchContext& ctx);
// kind 0: header and every body line; 1: the lines before the first "・" or "→" line;
// 2: the blocks whose marker is one of `markers`.
void DicFileSearch(SearchContext& ctx, int kind, std::u16string_view markers);

// The text of a result item: "ATM :通信".
std::u16string ItemText(std::u16string_view text, std::u16string_view folder);

}  // namespace quodlet::search
