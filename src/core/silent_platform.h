#pragma once

#include "core/platform.h"

namespace quodlet::core {

// The desktop services for a program without a desktop (benchmarks, fuzzing): nothing is shown,
// opened or printed, and questions are answered no.
class SilentPlatform : public Platform {
 public:
  void MessageOk(const std::u16string&) override {}
  bool MessageYesNo(const std::u16string&) override { return false; }
  std::u16string ClipboardText() override { return clipboard_; }
  void SetClipboardText(const std::u16string& text) override { clipboard_ = text; }
  void OpenUrl(const std::u16string&) override {}
  void OpenFile(const std::u16string&) override {}
  bool StartProgram(const std::u16string&, const std::vector<std::u16string>&,
                    const std::u16string&) override {
    return false;
  }
  // Without an event loop a task runs at once.
  void Post(std::function<void()> task) override { task(); }
  void SetBusyPointer(bool) override {}
  bool Print(const PrintJob&) override { return false; }

 private:
  std::u16string clipboard_;
};

}  // namespace quodlet::core
