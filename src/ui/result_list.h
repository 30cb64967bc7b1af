// The main window's result list: items kept in the list order as they are added, and
// shortened after a search where the group part is not needed to tell them apart.
#pragma once

#include <string>
#include <vector>

namespace quodlet::ui {

class ResultList {
 public:
  void Clear() { items_.clear(); }
  // Inserts at the item's place in the list order (after equal items).
  void Add(std::u16string item);
  // Every item whose key (the text up to its first ASCII blank) is shared with no other item
  // loses its " :" and group part; with more than 3000 items nothing changes.
  void DoubleItemDelete();

  const std::vector<std::u16string>& items() const { return items_; }
  size_t size() const { return items_.size(); }

 private:
  std::vector<std::u16string> items_;
};

}  // namespace quodlet::ui
