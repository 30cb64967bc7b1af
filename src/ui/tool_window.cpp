/*
 * Copies a tool window's rectangle between its placement record and the window system, either the
 * whole rectangle or only the position, as PlacedBy says.
 */
#include "ui/tool_window.h"

#include "ui/main_window.h"

namespace quodlet::ui {

void PlaceFromRecord(Application& app, WindowSystem& windows, WindowId id, PlacedBy fields) {
  const settings::WindowPlacement& record = app.run.Window(id);
  core::TwipsRect rect = record.Rect();
  // If the window has no geometry yet, the record's own size is used after all.
  if (fields == PlacedBy::kPosition) {
    // The window keeps the size it has.
    if (std::optional<core::TwipsRect> now = windows.Geometry(id)) {
      rect.Width = now->Width;
      rect.Height = now->Height;
    }
  }
  windows.SetGeometry(id, rect);
}

void CloseToolWindow(Application& app, WindowSystem& windows, MainWindow& main, WindowId id,
                     PlacedBy fields) {
  settings::WindowPlacement& record = app.run.Window(id);
  // Without geometry the record's rectangle stays as it was, but Shown is still cleared and the
  // window hidden.
  if (std::optional<core::TwipsRect> now = windows.Geometry(id)) {
    record.Left = now->Left;
    record.Top = now->Top;
    if (fields == PlacedBy::kWholeRect) {
      record.Width = now->Width;
      record.Height = now->Height;
    }
  }
  record.Shown = false;
  windows.HideWindow(id);
  main.RefreshMenus();
}

}  // namespace quodlet::ui
