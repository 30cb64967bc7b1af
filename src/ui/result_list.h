// The main window's result list: items kept in the list order as they are added, and
// shortened after a search where the group part is not needed to tell them apart.
#pragma once

#include "ui/packed_texts.h"

#include <string>
#include <string_view>
#include <vector>

namespace quodlet::ui {

class ResultList {
 public:
  void Clear() {
    items_.clear();
    keys_.Clear();
  }
  // Adds items each at its place in the list order; items that compare equal stay in the order
  // added. A batch is sorted once and merged in, instead of inserting item by item.
  void AddSorted(std::vector<std::u16string> batch);
  // Every item whose key (the text up to its first ASCII blank) is shared with no other item
  // loses its " :" and group part; with more than 3000 items nothing changes.
  void DoubleItemDelete();

  const std::vector<std::u16string>& items() const { return items_; }
  size_t size() const { return items_.size(); }

 private:
  std::vector<std::u16string> items_;
  PackedTexts keys_;  // the folded items, while items are being added
};

}  // namespace quodlet::ui
