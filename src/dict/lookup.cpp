#include "dict/lookup.h"

#include "core/text_fold.h"

#include <algorithm>

namespace quodlet::dict {

NodeNo FindDirNode(const Glossary& g, std::u16string_view path, NodeNo start, int step) {
  if (path.empty()) return 1;
  const uint32_t n = g.NodeCount();
  if (n == 0) return 0;
  auto path_at = [&](uint32_t position) -> std::u16string_view {
    return g.Node(g.DirOrder[position - 1]).Path;
  };
  if (start == 1 && step == 1) {
    int64_t lo = 1, hi = n;
    while (lo <= hi) {
      int64_t mid = (lo + hi) / 2;
      if (path_at(static_cast<uint32_t>(mid)) == path) return g.DirOrder[mid - 1];
      if (lo == hi) return 0;
      if (path_at(static_cast<uint32_t>(mid + 1)) == path) return g.DirOrder[mid];
      if (path < path_at(static_cast<uint32_t>(mid)))
        hi = mid - 1;
      else
        lo = mid + 2;
    }
    return 0;
  }
  if (start < 1 || start > n) start = 1;
  NodeNo i = start;
  do {
    if (g.Node(i).Path == path) return i;
    int64_t next = static_cast<int64_t>(i) + step;
    if (next < 1) next = n;
    if (next > n) next = 1;
    i = static_cast<NodeNo>(next);
  } while (i != start);
  return 0;
}

uint32_t KeyPos(const Glossary& g, std::u16string_view key) {
  auto it = std::lower_bound(g.SortedIndex.begin(), g.SortedIndex.end(), key,
                             [&g](EntryNo e, std::u16string_view k) { return g.Key(e) < k; });
  if (it == g.SortedIndex.end() || g.Key(*it) != key) return 0;
  return static_cast<uint32_t>(it - g.SortedIndex.begin()) + 1;
}

uint32_t FirstCharPos(const Glossary& g, char16_t ch) {
  // Empty keys sort first and begin with no character.
  auto first_code = [&g](EntryNo e) -> int {
    std::u16string_view k = g.Key(e);
    return k.empty() ? -1 : k[0];
  };
  auto it = std::lower_bound(g.SortedIndex.begin(), g.SortedIndex.end(), static_cast<int>(ch),
                             [&](EntryNo e, int c) { return first_code(e) < c; });
  if (it == g.SortedIndex.end() || first_code(*it) != ch) return 0;
  return static_cast<uint32_t>(it - g.SortedIndex.begin()) + 1;
}

EntryNo FindEntryByKey(const Glossary& g, std::u16string_view item_text, uint32_t group) {
  std::u16string_view headword = item_text;
  std::u16string_view group_name;
  if (auto at = core::TextFindIndex(item_text, u" :")) {
    headword = item_text.substr(0, at->index);
    group_name = item_text.substr(at->index + at->length);
  }
  std::u16string_view bare_text = headword;
  std::u16string_view qualifier;
  if (auto at = core::TextFindIndex(headword, u" (")) {
    bare_text = headword.substr(0, at->index);
    qualifier = headword.substr(at->index + at->length);
  }
  // Titles are stored with the blank rule applied and their key ends at the next ASCII blank.
  // A text may come from a stored title ("A　B C") or be written with plain blanks, as
  // redirects and related words are ("OSI 参照モデル"), so both keys are tried; when the text
  // is longer than the key, the whole title must match (blanks of either width compare equal).
  const std::u16string ruled = ApplyHeadwordBlankRule(bare_text);
  const std::u16string_view keys[2] = {HeadwordKey(bare_text), HeadwordKey(ruled)};
  std::u16string qualified;
  if (!qualifier.empty()) qualified = std::u16string(bare_text) + u" (" + std::u16string(qualifier);
  for (int k = 0; k < 2; ++k) {
    const std::u16string_view key = keys[k];
    if (k == 1 && key == keys[0]) break;
    const bool whole = !qualifier.empty() || key.size() != bare_text.size();
    const std::u16string_view title =
        qualifier.empty() ? bare_text : std::u16string_view(qualified);
    for (uint32_t p = KeyPos(g, key); p != 0 && p <= g.EntryCount() && g.Key(g.SortedAt(p)) == key;
         ++p) {
      EntryNo e = g.SortedAt(p);
      const Entry& x = g.entry(e);
      bool group_ok = group != 0 ? x.GroupNo == group
                                 : (group_name.empty() ||
                                    (x.GroupNo >= 1 && x.GroupNo <= g.GroupCount() &&
                                     core::TextEqual(group_name, g.Group(x.GroupNo).Folder)));
      if (!group_ok) continue;
      if (whole && !core::TextEqual(g.Title(e), title)) continue;
      return e;
    }
  }
  return 0;
}

}  // namespace quodlet::dict
