#include "ui/result_list.h"

#include "core/text_fold.h"
#include "dict/sorting.h"

#include <algorithm>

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

void ResultList::Sort() {
  std::vector<std::u16string> folded(items_.size());
  std::vector<uint32_t> order(items_.size());
  for (uint32_t i = 0; i < items_.size(); ++i) {
    folded[i] = core::FoldText(items_[i]);
    order[i] = i;
  }
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    int c = folded[a].compare(folded[b]);
    return c != 0 ? c < 0 : items_[a] < items_[b];
  });
  std::vector<std::u16string> sorted;
  sorted.reserve(items_.size());
  for (uint32_t i : order)
    sorted.push_back(std::move(items_[i]));
  items_ = std::move(sorted);
}

void ResultList::DoubleItemDelete() {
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
