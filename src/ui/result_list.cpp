#include "ui/result_list.h"

#include "dict/sorting.h"

#include <algorithm>
#include <cstdint>

namespace quodlet::ui {
namespace {

std::u16string_view KeyOf(std::u16string_view item) {
  size_t blank = item.find(u' ');
  return blank == std::u16string_view::npos ? item : item.substr(0, blank);
}

std::u16string BeforeGroup(const std::u16string& item) {
  size_t at = item.find(u" :");
  return at == std::u16string::npos ? item : item.substr(0, at);
}

// An item with its first four folded code units packed into one number, so most comparisons
// of the sort are of numbers next to each other in memory.
struct Sortable {
  uint64_t head;
  uint32_t index;
};

// Sorts by head, a byte at a time from the last (stable, and bytes that all items share cost
// one count), then each run of equal heads by TIE_LESS. Comparison sorts of large batches spent
// most of their time comparing heads.
template <typename TieLess>
void SortByHead(std::vector<Sortable>& items, TieLess tie_less) {
  const size_t n = items.size();
  if (n < 512) {
    std::sort(items.begin(), items.end(), [&](const Sortable& x, const Sortable& y) {
      return x.head != y.head ? x.head < y.head : tie_less(x, y);
    });
    return;
  }
  std::vector<Sortable> other(n);
  for (int shift = 0; shift < 64; shift += 8) {
    size_t count[257] = {};
    for (const Sortable& s : items)
      ++count[((s.head >> shift) & 0xFF) + 1];
    if (count[((items[0].head >> shift) & 0xFF) + 1] == n) continue;
    for (int b = 0; b < 256; ++b)
      count[b + 1] += count[b];
    for (const Sortable& s : items)
      other[count[(s.head >> shift) & 0xFF]++] = s;
    items.swap(other);
  }
  for (size_t from = 0; from < n;) {
    size_t to = from + 1;
    while (to < n && items[to].head == items[from].head)
      ++to;
    if (to - from > 1) std::sort(items.begin() + from, items.begin() + to, tie_less);
    from = to;
  }
}

}  // namespace

void ResultList::AddSorted(std::vector<std::u16string> batch) {
  const size_t n = batch.size();
  PackedTexts folded;
  size_t units = 0;
  for (const std::u16string& item : batch)
    units += item.size();
  folded.Reserve(n, units);
  for (const std::u16string& item : batch)
    folded.AppendFolded(item);
  std::vector<Sortable> sortable(n);
  for (uint32_t i = 0; i < n; ++i)
    sortable[i] = {dict::PackedHead(folded[i]), i};
  // The list order: the folded texts, then the code units; then the order added.
  auto compare = [](std::u16string_view fa, const std::u16string& a, std::u16string_view fb,
                    const std::u16string& b) {
    const int c = fa.compare(fb);
    return c != 0 ? c : a.compare(b);
  };
  SortByHead(sortable, [&](const Sortable& x, const Sortable& y) {
    const int c = compare(folded[x.index], batch[x.index], folded[y.index], batch[y.index]);
    return c != 0 ? c < 0 : x.index < y.index;
  });

  const size_t old = items_.size();
  std::vector<std::u16string> items;
  PackedTexts keys;
  items.reserve(old + n);
  keys.Reserve(old + n, keys_.units() + folded.units());
  size_t i = 0, j = 0;
  // Equal items: those already listed first.
  while (i < old || j < n) {
    const uint32_t b = j < n ? sortable[j].index : 0;
    if (j == n || (i < old && compare(folded[b], batch[b], keys_[i], items_[i]) >= 0)) {
      keys.Append(keys_[i]);
      items.push_back(std::move(items_[i]));
      ++i;
    } else {
      keys.Append(folded[b]);
      items.push_back(std::move(batch[b]));
      ++j;
    }
  }
  items_ = std::move(items);
  keys_ = std::move(keys);
}

void ResultList::DoubleItemDelete() {
  keys_.Clear();  // the items change; nothing is added after this
  const size_t n = items_.size();
  if (n > 3000) return;
  if (n == 1) {
    items_[0] = BeforeGroup(items_[0]);
    return;
  }
  // Bring equal keys together (ordinal order), then mark every item that has a twin.
  std::vector<uint32_t> order(n);
  for (uint32_t i = 0; i < n; ++i)
    order[i] = i;
  dict::StableQuickSort(order, [this](uint32_t i) { return KeyOf(items_[i]); });
  std::vector<bool> shared(n, false);
  for (size_t i = 1; i < n; ++i) {
    if (KeyOf(items_[order[i - 1]]) == KeyOf(items_[order[i]])) {
      shared[order[i - 1]] = shared[order[i]] = true;
    }
  }
  for (size_t i = 0; i < n; ++i) {
    if (!shared[i]) items_[i] = BeforeGroup(items_[i]);
  }
}

}  // namespace quodlet::ui
