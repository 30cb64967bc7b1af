// The main window's result list: items kept in the list order as they are added, and
// shortened after a search where the group part is not needed to tell them apart.
#pragma once

#include <string>
#include <vector>

namespace quodlet::ui {

class ResultList {
 public:
  void Clear() { items_.clear(); }
  // Adds an item; Sort puts the items in the list order, equal items in the order added, as
  // if each had been inserted at its place (one sort instead of a million insertions).
  void Add(std::u16string item) { items_.push_back(std::move(item)); }
  void Sort();
  // Every item whose key (the text up to its first ASCII blank) is shared with no other item
  // loses its " :" and group part; with more than 3000 items nothing changes.
  void DoubleItemDelete();

  const std::vector<std::u16string>& items() const { return items_; }
  size_t size() const { return items_.size(); }

 private:
  std::vector<std::u16string> items_;
};

}  // namespace quodlet::ui
