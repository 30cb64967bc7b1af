/*
 * Moves a sub-window between its placement record and the window system, storing the current
 * geometry back on closing before hiding.
 */
#include "ui/sub_window.h"

namespace quodlet::ui {

void PlaceSubWindow(Application& app, WindowSystem& windows, WindowId id) {
  windows.SetGeometry(id, app.run.Window(id).Rect());
}

void CloseSubWindow(Application& app, WindowSystem& windows, MainWindow& main, WindowId id) {
  settings::WindowPlacement& p = app.run.Window(id);
  // A window without geometry leaves the record's rectangle unchanged.
  if (std::optional<core::TwipsRect> r = windows.Geometry(id)) p.SetRect(*r);
  p.Shown = false;
  windows.HideWindow(id);
  main.RefreshMenus();
}

}  // namespace quodlet::ui
