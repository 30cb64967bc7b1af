// UTF-8 <-> UTF-16 for the program's boundaries: file names, the terminal and JSON output.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quodlet::core {

std::u16string Utf8ToUtf16(std::string_view text);            // invalid bytes become U+FFFD
std::string Utf16ToUtf8(std::u16string_view text);            // unpaired surrogates become U+FFFD
void AppendUtf8(std::u16string_view text, std::string& out);  // as Utf16ToUtf8, onto OUT
// Each text and a line feed, in UTF-8. Built for lists of hundreds of thousands of sorted items,
// whose texts lie all over memory.
std::string Utf8Lines(const std::vector<std::u16string>& lines);

}  // namespace quodlet::core
