/*
 * Console forms of the two message prompts: both print the text on standard error, and a yes/no
 * question is always answered no.
 */
#include "console_platform.h"

#include "core/utf.h"

#include <cstdio>

namespace quodlet::cli {

void ConsolePlatform::MessageOk(const std::u16string& text) {
  std::fprintf(stderr, "%s\n", core::Utf16ToUtf8(text).c_str());
}

bool ConsolePlatform::MessageYesNo(const std::u16string& text) {
  std::fprintf(stderr, "%s (no)\n", core::Utf16ToUtf8(text).c_str());
  return false;
}

}  // namespace quodlet::cli
