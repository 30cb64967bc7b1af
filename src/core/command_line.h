// The program's start-up options: /start=word, /index, /search, /vxi, /remakevxi,
// /section=name, /minimize, /silent, /refresh, /clearhistory.
#pragma once

#include "core/boot_mode.h"

#include <optional>
#include <string>
#include <string_view>

namespace quodlet::core {

struct CommandLine {
  std::u16string StartWord;
  std::optional<BootMode> BootModeOverride;  // this run only
  bool RemakeVxi = false;
  std::u16string StartSection;
  bool StartMinimized = false;
  bool SilentStart = false;
  bool RefreshOption = false;
  bool ClearHistoryOption = false;
};

// The arguments after the program name, joined by single blanks.
std::u16string JoinArguments(int argc, const char* const* argv);

// Splits at every single blank (two blanks give an empty token), lower-cases each token, and
// takes "name=value" apart at the first "="; unknown names are ignored and the last occurrence
// of an option wins. "/START=Word /vxi" => StartWord "word", BootModeOverride 2.
CommandLine ParseCommandLine(std::u16string_view text);

}  // namespace quodlet::core
