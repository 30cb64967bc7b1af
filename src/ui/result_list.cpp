#include "ui/result_list.h"

#include "core/text_fold.h"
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

}  // namespace

void ResultList::AddSorted(std::vector<std::u16string> batch) {
  const size_t n = batch.size();
  std::vector<std::u16string> folded(n);
  // Each item with its first four folded code units packed into one number, so most
  // comparisons of the sort are of numbers next to each other in memory.
  struct Sortable {
    uint64_t head;
    uint32_t index;
  };
  std::vector<Sortable> sortable(n);
  for (uint32_t i = 0; i < n; ++i) {
    core::FoldTextInto(batch[i], folded[i]);
    sortable[i] = {dict::PackedHead(folded[i]), i};
  }
  // The list order: the text comparison, then the code units for texts that compare equal.
  auto less = [](const std::u16string& fa, const std::u16string& a, const std::u16string& fb,
                 const std::u16string& b) {
    int c = fa.compare(fb);
    return c != 0 ? c < 0 : a < b;
  };
  // Heads that differ order their texts.
  std::stable_sort(sortable.begin(), sortable.end(), [&](const Sortable& x, const Sortable& y) {
    if (x.head != y.head) return x.head < y.head;
    return less(folded[x.index], batch[x.index], folded[y.index], batch[y.index]);
  });
  std::vector<uint32_t> order(n);
  for (size_t i = 0; i < n; ++i)
    order[i] = sortable[i].index;
  std::vector<std::u16string> items, keys;
  items.reserve(items_.size() + n);
  keys.reserve(items_.size() + n);
  size_t i = 0, j = 0;
  // Equal items: those already listed first.
  while (i < items_.size() || j < n) {
    const bool take_old = j == n || (i < items_.size() &&
                                     !less(folded[order[j]], batch[order[j]], keys_[i], items_[i]));
    if (take_old) {
      items.push_back(std::move(items_[i]));
      keys.push_back(std::move(keys_[i]));
      ++i;
    } else {
      items.push_back(std::move(batch[order[j]]));
      keys.push_back(std::move(folded[order[j]]));
      ++j;
    }
  }
  items_ = std::move(items);
  keys_ = std::move(keys);
}

void ResultList::DoubleItemDelete() {
  keys_.clear();  // the items change; nothing is added after this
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
