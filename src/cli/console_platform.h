// The desktop services as a terminal program has them: messages go to standard error, the
// clipboard is the program's own, nothing is opened or printed.
#pragma once

#include "core/platform.h"

namespace quodlet::cli {

class ConsolePlatform : public core::Platform {
 public:
  void MessageOk(const std::u16string& text) override;
  bool MessageYesNo(const std::u16string& text) override;
  std::u16string ClipboardText() override { return clipboard_; }
  void SetClipboardText(const std::u16string& text) override { clipboard_ = text; }
  void ShellOpen(const std::u16string&, const std::u16string&, const std::u16string&) override {}
  void Yield() override {}
  void SetBusyPointer(bool) override {}
  bool Print(const core::PrintJob&) override { return false; }
  core::TwipsSize ScreenSize() override { return {19200, 14400}; }

 private:
  std::u16string clipboard_;
};

}  // namespace quodlet::cli
