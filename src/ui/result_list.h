// The main window's result list: items kept in the list order as they are added, and
// shortened after a search where the group part is not needed to tell them apart.
#pragma once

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
  // Texts back to back in one string, not one string each, as lists of many thousand items
  // are sorted.
  class Texts {
   public:
    void Append(std::u16string_view text) {
      all_.append(text);
      end_.push_back(all_.size());
    }
    std::u16string_view operator[](size_t i) const {
      const size_t from = i == 0 ? 0 : end_[i - 1];
      return std::u16string_view(all_).substr(from, end_[i] - from);
    }
    void Reserve(size_t count, size_t units) {
      end_.reserve(count);
      all_.reserve(units);
    }
    size_t units() const { return all_.size(); }
    void Clear() {
      all_.clear();
      end_.clear();
    }
    // Folds `text` onto the end, as one more text.
    void AppendFolded(std::u16string_view text);

   private:
    std::u16string all_;
    std::vector<size_t> end_;
  };

  std::vector<std::u16string> items_;
  Texts keys_;  // the folded items, while items are being added
};

}  // namespace quodlet::ui
