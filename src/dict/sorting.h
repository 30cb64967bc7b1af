// The stable three-way quicksort that orders the sorted index and the directory order, and the
// merge of sorted lists that the vxi mode uses instead of sorting everything again.
#pragma once

#include "core/progress.h"
#include "dict/tables.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace quodlet::dict {

// Progress of a sort: every call entered at `report_depth` (1 = the first call) counts one and
// reports (count, depth_max, part of parts); every two-element range reports
// (its upper position, entry_count, 1 of 1) while entry_count is not 0.
struct SortProgress {
  core::LoadProgress* progress = nullptr;
  int report_depth = 0;  // 0: no depth reports
  long long depth_max = 0;
  long long part = 1;
  long long parts = 1;
  uint32_t entry_count = 0;
};

// Sorts `items` by `compare(a, b)` (negative, zero or positive, like a three-way comparison of
// their keys). Each range is split around the key of its middle element into less, equal and
// greater lists that keep their scan order, so items with equal keys stay in their original
// order. A range that is still being split after far more levels than a balanced sort needs (a
// crafted order whose middles are always the smallest) is finished by a merge sort instead:
// both sorts are stable, so the order is the same, and the work stays n log n.
template <typename Compare>
void StableQuickSortBy(std::vector<uint32_t>& items, Compare compare, const SortProgress& sp = {}) {
  if (items.empty()) return;
  int depth_limit = 8;
  for (size_t n = items.size(); n > 1; n >>= 1)
    depth_limit += 2;
  struct Range {
    size_t lo, hi;  // 1-based positions
    int depth;
  };
  std::vector<Range> pending{{1, items.size(), 1}};
  std::vector<uint32_t> scratch;
  std::vector<signed char> side;
  long long calls_at_depth = 0;
  while (!pending.empty()) {
    Range r = pending.back();
    pending.pop_back();
    if (sp.progress && sp.report_depth != 0 && r.depth == sp.report_depth) {
      sp.progress->ReportProgress(++calls_at_depth, sp.depth_max, sp.part, sp.parts);
    }
    if (r.lo >= r.hi) continue;
    uint32_t* v = items.data() + r.lo - 1;
    const size_t n = r.hi - r.lo + 1;
    if (r.depth > depth_limit) {
      std::stable_sort(v, v + n, [&](uint32_t a, uint32_t b) { return compare(a, b) < 0; });
      continue;
    }
    if (n == 2) {
      if (compare(v[0], v[1]) > 0) std::swap(v[0], v[1]);
      if (sp.progress && sp.entry_count != 0)
        sp.progress->ReportProgress(static_cast<long long>(r.hi), sp.entry_count, 1, 1);
      continue;
    }
    const uint32_t pivot = items[(r.lo + r.hi) / 2 - 1];
    side.resize(n);
    size_t less = 0, equal = 0;
    for (size_t i = 0; i < n; ++i) {
      int c = compare(v[i], pivot);
      side[i] = static_cast<signed char>(c < 0 ? -1 : (c > 0 ? 1 : 0));
      if (c < 0)
        ++less;
      else if (c == 0)
        ++equal;
    }
    scratch.resize(n);
    size_t at_less = 0, at_equal = less, at_greater = less + equal;
    for (size_t i = 0; i < n; ++i) {
      if (side[i] < 0)
        scratch[at_less++] = v[i];
      else if (side[i] == 0)
        scratch[at_equal++] = v[i];
      else
        scratch[at_greater++] = v[i];
    }
    std::copy(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(n), v);
    // The greater part is taken unless it starts at the last position; the less part first.
    const size_t greater_start = r.lo + less + equal;
    if (greater_start != r.hi) pending.push_back({greater_start, r.hi, r.depth + 1});
    if (less > 1) pending.push_back({r.lo, r.lo + less - 1, r.depth + 1});
  }
}

// Sorts `items` by the text that `key_of(item)` returns, ordinally (UTF-16 code units).
template <typename KeyOf>
void StableQuickSort(std::vector<uint32_t>& items, KeyOf key_of, const SortProgress& sp = {}) {
  StableQuickSortBy(
      items, [&](uint32_t a, uint32_t b) { return key_of(a).compare(key_of(b)); }, sp);
}

// The first four code units of a text, packed so that comparing the numbers compares the texts
// as far as they go (a text that ends sooner has zeros after it); most comparisons end there.
uint64_t PackedHead(std::u16string_view text);
// The packed head of each entry's key (at [e]).
std::vector<uint64_t> KeyHeads(const Glossary& g);

// Two key-ordered lists of entry numbers merged into one; on equal keys `a` goes first.
std::vector<EntryNo> MergeSortedLists(const Glossary& g, const std::vector<EntryNo>& a,
                                      const std::vector<EntryNo>& b,
                                      const std::vector<uint64_t>* heads = nullptr);

// Builds the sorted index from load order, reporting progress.
void SortEntries(Glossary& g, core::LoadProgress& progress);

}  // namespace quodlet::dict
