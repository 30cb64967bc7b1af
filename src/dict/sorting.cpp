/*
 * Packs the first four code units of each key into one number so that most comparisons between
 * entries end on a single integer comparison. Both the merge of two key-ordered lists and the
 * building of the sorted index use these heads. SortEntries fills the sorted index with entry
 * numbers in load order before the stable sort, so entries with equal keys stay in load order.
 */
#include "dict/sorting.h"

namespace quodlet::dict {

uint64_t PackedHead(std::u16string_view text) {
  uint64_t h = 0;
  for (size_t i = 0; i < 4; ++i)
    h = (h << 16) | (i < text.size() ? text[i] : 0);
  return h;
}

std::vector<uint64_t> KeyHeads(const Glossary& g) {
  // One slot more than the entries, so an entry number indexes its head directly; [0] stays
  // unused.
  std::vector<uint64_t> head(g.EntryCount() + 1, 0);
  for (EntryNo e = 1; e <= g.EntryCount(); ++e)
    head[e] = PackedHead(g.Key(e));
  return head;
}

std::vector<EntryNo> MergeSortedLists(const Glossary& g, const std::vector<EntryNo>& a,
                                      const std::vector<EntryNo>& b,
                                      const std::vector<uint64_t>* heads) {
  std::vector<EntryNo> out;
  out.reserve(a.size() + b.size());
  size_t i = 0, j = 0;
  // Packed heads decide most comparisons; equal heads leave it to the keys.
  auto a_first = [&](EntryNo x, EntryNo y) {
    if (heads && (*heads)[x] != (*heads)[y]) return (*heads)[x] < (*heads)[y];
    // "<=" takes from `a` on equal keys, which keeps `a` first.
    return g.Key(x) <= g.Key(y);
  };
  while (i < a.size() && j < b.size()) {
    if (a_first(a[i], b[j]))
      out.push_back(a[i++]);
    else
      out.push_back(b[j++]);
  }
  // Once either list runs out, what is left of the other is already in order.
  out.insert(out.end(), a.begin() + static_cast<std::ptrdiff_t>(i), a.end());
  out.insert(out.end(), b.begin() + static_cast<std::ptrdiff_t>(j), b.end());
  return out;
}

void SortEntries(Glossary& g, core::LoadProgress& progress) {
  g.SortedIndex.clear();
  if (g.EntryCount() == 0) return;
  g.SortedIndex.resize(g.EntryCount());
  for (EntryNo e = 1; e <= g.EntryCount(); ++e)
    g.SortedIndex[e - 1] = e;
  SortProgress sp{&progress, 5, 16, 1, 1, g.EntryCount()};
  const std::vector<uint64_t> head = KeyHeads(g);
  StableQuickSortBy(
      g.SortedIndex,
      [&](EntryNo a, EntryNo b) {
        // Heads that differ decide the same way as the full ordinal comparison would; equal heads
        // fall through to it.
        if (head[a] != head[b]) return head[a] < head[b] ? -1 : 1;
        return g.Key(a).compare(g.Key(b));
      },
      sp);
}

}  // namespace quodlet::dict
