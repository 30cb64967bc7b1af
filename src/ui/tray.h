// Going to the notification area and coming back. In the tray every program window is hidden
// while their shown flags stay as they were; a left or right click on the icon brings back the
// main window and exactly the sub-windows that were open, and offers the clipboard's text as
// the next search word.
#pragma once

#include "core/tray_icon.h"
#include "ui/application.h"
#include "ui/window_system.h"

namespace quodlet::ui {

class MainWindow;

class Tray {
 public:
  Tray(Application& app, MainWindow& main, WindowSystem& windows, core::TrayIcon& icon)
      : app_(app), main_(main), windows_(windows), icon_(icon) {}

  // False where the desktop has no notification area.
  bool available() const { return icon_.Available(); }
  bool in_tray() const { return in_tray_; }

  // Shows the icon and hides the windows. False, with nothing changed, where there is no
  // notification area: the program must never vanish into a tray that does not exist.
  bool Enter();
  // A click on the icon. A left or right click restores the windows and puts the clipboard's
  // text into the input box, without searching, unless the text holds a line break; other
  // clicks do nothing.
  void Clicked(core::TrayClick click);

 private:
  Application& app_;
  MainWindow& main_;
  WindowSystem& windows_;
  core::TrayIcon& icon_;
  bool in_tray_ = false;
};

}  // namespace quodlet::ui
