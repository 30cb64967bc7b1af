// How the loaders report to the splash window: the phase, progress within it, the glossary
// title and the "index作成中..." label. The CLI and tests pass a sink that ignores them or
// records them.
#pragma once

#include <string>

namespace quodlet::core {

// The phases of start-up. Phase 1 loads the windows; phases 2 and up are the boot mode's
// loading steps, whose meaning depends on the mode:
//   index:  directory list, index.tag files, sort, directories from the DIC files;
//   search: directory list, DIC-file scan, sort;
//   vxi:    dir.vxi, the DIC files' index files, merge.
enum class LoadPhase {
  kReset = -1,
  kWindows = 1,
  kDirectories = 2,
  kEntries = 3,
  kOrder = 4,
  kEntryDirectories = 5,
};

class LoadProgress {
 public:
  virtual ~LoadProgress() = default;
  virtual void SetPhase(LoadPhase phase) = 0;
  // Piece `part` of `parts` equal pieces of the phase is value / maximum done.
  virtual void ReportProgress(long long value, long long maximum, long long part,
                              long long parts) = 0;
  virtual void SetGlossaryTitle(const std::u16string& title) = 0;
  virtual void ShowIndexLabel(bool shown) = 0;
};

class NullProgress : public LoadProgress {
 public:
  void SetPhase(LoadPhase) override {}
  void ReportProgress(long long, long long, long long, long long) override {}
  void SetGlossaryTitle(const std::u16string&) override {}
  void ShowIndexLabel(bool) override {}
};

}  // namespace quodlet::core
