#include "dict/sorting.h"

namespace quodlet::dict {

std::vector<EntryNo> MergeSortedLists(const Glossary& g, const std::vector<EntryNo>& a,
                                      const std::vector<EntryNo>& b) {
  std::vector<EntryNo> out;
  out.reserve(a.size() + b.size());
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (g.Key(a[i]) <= g.Key(b[j]))
      out.push_back(a[i++]);
    else
      out.push_back(b[j++]);
  }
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
  StableQuickSort(
      g.SortedIndex, [&g](EntryNo e) { return g.Key(e); }, sp);
}

}  // namespace quodlet::dict
