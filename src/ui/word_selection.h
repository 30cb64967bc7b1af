// The word a double-click selects in the display window's boxes: Japanese words as a
// dictionary-based word break finds them ("選択文字列を検索" => 選択 | 文字 | 列 | を | 検索),
// Latin words as letters and digits between blanks and punctuation.
#pragma once

#include <cstddef>
#include <string_view>

namespace quodlet::ui {

struct TextSpan {
  size_t Begin = 0;
  size_t End = 0;  // exclusive
  bool operator==(const TextSpan&) const = default;
};

// The word around the character at `pos` (UTF-16 units, 0-based) of one paragraph. A click past
// the end takes the last character; a blank or a punctuation mark is a word of its own.
TextSpan WordAt(std::u16string_view text, size_t pos);

}  // namespace quodlet::ui
