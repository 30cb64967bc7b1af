// The program-wide state that start-up sets up: version texts, the start-up options and the
// problems gathered while starting. It lives in the application object, not in globals.
#pragma once

#include "core/command_line.h"
#include "core/problem.h"

#include <string>

namespace quodlet::core {

// Format version of the program's own index files; a file of another version is rebuilt.
inline constexpr int kVxiFormatVersion = 11;

// Major 3 and minor 12 give "3.12"; minor 5 gives "3.05".
std::u16string MakeAppVersion(int major, int minor);
// The version of this build.
std::u16string BuildAppVersion();

inline constexpr char16_t kProgramName[] = u"クオドレ";

struct AppState {
  int VxiFormatVersion = kVxiFormatVersion;
  std::u16string AppVersion = BuildAppVersion();
  std::u16string SettingsFileName = u"quodlet.ini";
  CommandLine Options;
  bool StartMaximized = false;
  // Start-up problems, shown together once the windows are up.
  Problems PendingProblems;

  // "クオドレ 1.00": the main window's title and the start of every other title.
  std::u16string ProgramTitle() const { return std::u16string(kProgramName) + u" " + AppVersion; }
};

}  // namespace quodlet::core
