// The desktop services for the logic, from Qt: message boxes with the program's title, the
// clipboard, opening documents and programs, the event loop, the busy pointer, the printer and
// the screen.
#pragma once

#include "core/platform.h"

#include <QObject>

class QPrinter;

#include <functional>

namespace quodlet::qt {

class QtPlatform : public core::Platform {
 public:
  void MessageOk(const std::u16string& text) override;
  bool MessageYesNo(const std::u16string& text) override;
  std::u16string ClipboardText() override;
  void SetClipboardText(const std::u16string& text) override;
  void OpenUrl(const std::u16string& url) override;
  void OpenFile(const std::u16string& path) override;
  bool StartProgram(const std::u16string& program, const std::vector<std::u16string>& arguments,
                    const std::u16string& folder) override;
  void Post(std::function<void()> task) override;
  void SetBusyPointer(bool busy) override;
  bool Print(const core::PrintJob& job) override;

  // Answers message boxes instead of showing them (tests): the text, and for a question the
  // answer to give.
  std::function<bool(const std::u16string&)> message_handler;
  // Stands in for the print dialog (tests): sets the printer up and returns whether to print.
  std::function<bool(QPrinter&)> print_dialog_handler;
  // Takes what would be opened instead of opening it (tests): how ("url", "file" or "run"),
  // the address, document or program, its arguments and its working folder.
  std::function<void(const std::u16string& how, const std::u16string& what,
                     const std::vector<std::u16string>& arguments, const std::u16string& folder)>
      open_handler;

 private:
  int busy_depth_ = 0;
  QObject main_thread_;  // posted tasks run in its thread, and are dropped with it
};

}  // namespace quodlet::qt
