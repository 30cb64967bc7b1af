// The services of the desktop that the logic asks for: message boxes, the clipboard, opening
// documents and programs, the main thread, the busy pointer and the printer. The Qt
// layer implements this for the program; tests use a fake that records what was asked.
#pragma once

#include "core/font_setting.h"
#include "core/helpers.h"

#include <functional>
#include <string>
#include <vector>

namespace quodlet::core {

// One printed line with the font it is printed in.
struct PrintLine {
  std::u16string Text;
  FontSetting Font;
  bool Rule = false;  // a horizontal rule as high as the font's letters, instead of text
};

// A page as data: the printer only has to put the lines on paper in order.
struct PrintJob {
  int PaperSize = 9;  // 8 A3, 9 A4, 10 A4 small, 11 A5, 12 B4, 13 B5
  std::u16string DocumentName;
  std::vector<PrintLine> Lines;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // A message box with the program's title and an OK button.
  virtual void MessageOk(const std::u16string& text) = 0;
  // A message box with Yes and No; true for Yes.
  virtual bool MessageYesNo(const std::u16string& text) = 0;

  virtual std::u16string ClipboardText() = 0;
  virtual void SetClipboardText(const std::u16string& text) = 0;

  // Hands an address to the desktop's opener (a browser, a mail program). The caller has
  // checked it (ui::IsOpenableLink); errors are not reported.
  virtual void OpenUrl(const std::u16string& url) = 0;
  // Opens a document with the program the desktop associates with it; errors are not reported.
  virtual void OpenFile(const std::u16string& path) = 0;
  // Starts `program` in `folder` with these arguments, each handed over as it is and never
  // through a shell, so no blank or quote in them can make another command. False when the
  // program could not be started.
  virtual bool StartProgram(const std::u16string& program,
                            const std::vector<std::u16string>& arguments,
                            const std::u16string& folder) = 0;

  // Runs `task` on the program's main thread soon; may be called from any thread. Work done on
  // a worker thread hands its results over this way.
  virtual void Post(std::function<void()> task) = 0;
  virtual void SetBusyPointer(bool busy) = 0;

  // False when printing failed or was cancelled.
  virtual bool Print(const PrintJob& job) = 0;
};

}  // namespace quodlet::core
