#include "ui/tray.h"

#include "ui/main_window.h"

namespace quodlet::ui {

bool Tray::Enter() {
  if (!icon_.Available()) return false;
  if (!in_tray_) icon_.Show(app_.state.ProgramTitle());
  in_tray_ = true;
  for (WindowId id : kProgramWindows)
    windows_.HideWindow(id);
  return true;
}

void Tray::Clicked(core::TrayClick click) {
  if (!in_tray_) return;
  if (click != core::TrayClick::kLeft && click != core::TrayClick::kRight) return;
  icon_.Remove();
  in_tray_ = false;
  main_.ShowStartupWindows();
  // A word copied elsewhere is the likely next search; a text of several lines is not.
  const std::u16string text = app_.platform.ClipboardText();
  if (text.find_first_of(u"\r\n") == std::u16string::npos) main_.PutInInputBox(text, false);
}

}  // namespace quodlet::ui
