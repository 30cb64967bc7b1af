// The desktop services as a terminal program has them: messages go to standard error, the
// clipboard is the program's own, nothing is opened or printed.
#pragma once

#include "core/messages.h"
#include "core/platform.h"
#include "present/entry_presenter.h"

namespace quodlet::cli {

class ConsolePlatform : public core::Platform {
 public:
  void MessageOk(const std::u16string& text) override;
  bool MessageYesNo(const std::u16string& text) override;
  std::u16string ClipboardText() override { return clipboard_; }
  void SetClipboardText(const std::u16string& text) override { clipboard_ = text; }
  void OpenUrl(const std::u16string&) override {}
  void OpenFile(const std::u16string&) override {}
  bool StartProgram(const std::u16string&, const std::vector<std::u16string>&,
                    const std::u16string&) override {
    return false;
  }
  // A terminal program has no event loop: the task runs at once.
  void Post(std::function<void()> task) override { task(); }
  void SetBusyPointer(bool) override {}
  bool Print(const core::PrintJob&) override { return false; }

 private:
  std::u16string clipboard_;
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
