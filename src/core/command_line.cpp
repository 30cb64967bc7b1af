/*
 * Turns the program's arguments into start-up options. The arguments are first joined into one
 * text, and that text is then cut at blanks and matched, token by token, against the known option
 * names.
 */
#include "core/command_line.h"

#include "core/text_fold.h"
#include "core/utf.h"

namespace quodlet::core {

std::u16string JoinArguments(int argc, const char* const* argv) {
  std::u16string text;
  // Starts at 1 to skip the program name; an empty argument still adds its separating blank.
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text.push_back(u' ');
    text += Utf8ToUtf16(argv[i]);
  }
  return text;
}

CommandLine ParseCommandLine(std::u16string_view text) {
  CommandLine options;
  // Empty text has no tokens to look at, so the defaults come back as they are.
  if (text.empty()) return options;
  size_t begin = 0;
  for (;;) {
    size_t blank = text.find(u' ', begin);
    std::u16string token = ToLower(text.substr(
        begin, blank == std::u16string_view::npos ? std::u16string_view::npos : blank - begin));
    std::u16string name = token;
    std::u16string value;
    // Only the first "=" splits, so "/start=a=b" gives StartWord "a=b".
    if (size_t eq = token.find(u'='); eq != std::u16string::npos) {
      name = token.substr(0, eq);
      value = token.substr(eq + 1);
    }
    if (name == u"/start")
      options.StartWord = value;
    else if (name == u"/index")
      options.BootModeOverride = BootMode::kIndex;
    else if (name == u"/search")
      options.BootModeOverride = BootMode::kSearch;
    else if (name == u"/vxi")
      options.BootModeOverride = BootMode::kVxi;
    else if (name == u"/remakevxi")
      options.RemakeVxi = true;
    else if (name == u"/section")
      options.StartSection = value;
    else if (name == u"/minimize")
      options.StartMinimized = true;
    else if (name == u"/silent")
      options.SilentStart = true;
    else if (name == u"/refresh")
      options.RefreshOption = true;
    else if (name == u"/clearhistory")
      options.ClearHistoryOption = true;
    // The last token ends at the end of the text; a trailing blank yields one more token, which is
    // empty.
    if (blank == std::u16string_view::npos) break;
    begin = blank + 1;
  }
  return options;
}

}  // namespace quodlet::core
