// Finding a text in a longer one, for the searches that look through folded subjects many
// thousand times a second.
#pragma once

#include <cstddef>
#include <string_view>

namespace quodlet::core {

// The first position at or after `from` where `needle` occurs in `text`, or npos; the same
// answer as std::u16string_view::find. Eight positions are tested at a time for the needle's
// first and last character before any is compared whole.
size_t FindSubstring(std::u16string_view text, std::u16string_view needle, size_t from = 0);

}  // namespace quodlet::core
