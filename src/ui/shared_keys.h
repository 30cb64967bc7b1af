// The keys that every program window handles alike:
//   Ctrl+D/K/U/H   show or hide the display / related-words / URL / history window;
//   Alt+M/D/K/U/H  bring up the main / display / related-words / URL / history window;
//   Ctrl+Tab       bring up the next window of the cycle main, display, related words, URL,
//                  history;
//   Alt+Left/Right step back / forward through the entries shown;
//   Tab            give the main window the focus;
//   Esc            stop a running search.
// A window never toggles or brings up itself with these. The main window's Ctrl keys are its
// menu items' shortcuts, so it leaves them to the menu.
#pragma once

#include "ui/keys.h"
#include "ui/main_window.h"

namespace quodlet::ui {

class SharedKeys {
 public:
  SharedKeys(Application& app, MainWindow& main, WindowSystem& windows)
      : app_(app), main_(main), windows_(windows) {}
  // True when the key was one of them and has been handled. The menus are refreshed after
  // every key, handled or not.
  bool Handle(WindowId self, const KeyPress& key);

  // The window that Ctrl+Tab brings up from `self`.
  static WindowId NextInCycle(WindowId self);

 private:
  Application& app_;
  MainWindow& main_;
  WindowSystem& windows_;
};

}  // namespace quodlet::ui
