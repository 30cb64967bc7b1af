// How the loaders report to the splash window: the phase, progress within it, the glossary
// title and the "index作成中..." label. The CLI and tests pass a sink that ignores them or
// records them.
#pragma once

#include <string>

namespace quodlet::core {

class LoadProgress {
 public:
  virtual ~LoadProgress() = default;
  // The phase of start-up: -1 resets the display, then 1, 2, 3 ...
  virtual void SetPhase(int phase) = 0;
  // Piece `part` of `parts` equal pieces of the phase is value / maximum done.
  virtual void Pbchg(long long value, long long maximum, long long part, long long parts) = 0;
  virtual void SetGlossaryTitle(const std::u16string& title) = 0;
  virtual void ShowIndexLabel(bool shown) = 0;
};

class NullProgress : public LoadProgress {
 public:
  void SetPhase(int) override {}
  void Pbchg(long long, long long, long long, long long) override {}
  void SetGlossaryTitle(const std::u16string&) override {}
  void ShowIndexLabel(bool) override {}
};

}  // namespace quodlet::core
