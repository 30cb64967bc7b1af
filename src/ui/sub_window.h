// What the sub-windows (display, related words, URL/plug-in, history) do alike when they are
// loaded and closed.
#pragma once

#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/window_system.h"

namespace quodlet::ui {

// Loading: the window takes its place from its placement record (it stays hidden).
void PlaceSubWindow(Application& app, WindowSystem& windows, WindowId id);
// Closing by the user only hides the window: its place is stored into its placement record,
// its shown flag cleared, and the menus follow.
void CloseSubWindow(Application& app, WindowSystem& windows, MainWindow& main, WindowId id);

}  // namespace quodlet::ui
