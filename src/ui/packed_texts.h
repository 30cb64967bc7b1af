// Texts back to back in one string, not one string each: lists of hundreds of thousands of
// items are sorted, merged and copied whole, and one allocation per item cost more than that.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quodlet::ui {

class PackedTexts {
 public:
  void Append(std::u16string_view text) {
    all_.append(text);
    end_.push_back(all_.size());
  }
  // Folds `text` onto the end, as one more text.
  void AppendFolded(std::u16string_view text);
  // Every text of `texts`, each asked for a few ahead: sorted items lie all over memory.
  void AppendAll(const std::vector<std::u16string>& texts);

  std::u16string_view operator[](size_t i) const {
    const size_t from = i == 0 ? 0 : end_[i - 1];
    return std::u16string_view(all_).substr(from, end_[i] - from);
  }
  size_t size() const { return end_.size(); }
  size_t units() const { return all_.size(); }
  void Reserve(size_t count, size_t units) {
    end_.reserve(count);
    all_.reserve(units);
  }
  void Clear() {
    all_.clear();
    end_.clear();
  }

 private:
  std::u16string all_;
  std::vector<size_t> end_;
};

}  // namespace quodlet::ui
