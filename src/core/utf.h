// UTF-8 <-> UTF-16 for the program's boundaries: file names, the terminal and JSON output.
#pragma once

#include <string>
#include <string_view>

namespace quodlet::core {

std::u16string Utf8ToUtf16(std::string_view text);            // invalid bytes become U+FFFD
std::string Utf16ToUtf8(std::u16string_view text);            // unpaired surrogates become U+FFFD
void AppendUtf8(std::u16string_view text, std::string& out);  // as Utf16ToUtf8, onto OUT

}  // namespace quodlet::core
