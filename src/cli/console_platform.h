// The desktop services as a terminal program has them: messages go to standard error, the
// clipboard is the program's own, nothing is opened or printed.
#pragma once

#include "core/messages.h"
#include "core/silent_platform.h"
#include "present/entry_presenter.h"

namespace quodlet::cli {

class ConsolePlatform : public core::SilentPlatform {
 public:
  void MessageOk(const std::u16string& text) override;
  bool MessageYesNo(const std::u16string& text) override;
};

// The entry presentation without windows: problems go to standard error.
class ConsoleObserver : public present::DisplayObserver {
 public:
  explicit ConsoleObserver(ConsolePlatform& platform) : platform_(platform) {}
  void ShowDisplayWindow() override {}
  void RefreshWindows() override {}
  void ReportProblem(const core::Problem& problem) override {
    platform_.MessageOk(core::MessageText(problem));
  }

 private:
  ConsolePlatform& platform_;
};

}  // namespace quodlet::cli
