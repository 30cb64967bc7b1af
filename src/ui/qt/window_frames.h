// Window placements through the outer frame (title bar and borders included), the same way in
// both directions, fitted to the screens there are now. Every top-level window is placed and
// read through these.
#pragma once

#include "ui/screen_fit.h"

#include <QRect>

#include <vector>

class QWidget;

namespace quodlet::qt {

// The screens' available areas (without panels and docks), in desktop pixels.
std::vector<ui::ScreenRect> AvailableScreens();

// Puts the window's frame at `frame`, fitted to the screens: move() places the frame, and the
// frame's size less its margins becomes the inner size. A window not shown yet has no margins
// to read; its size is corrected once it is shown and the window manager has framed it.
void PlaceFrame(QWidget& window, const QRect& frame);

// The window's frame; for a window that has not been framed yet, the frame it was given.
QRect FrameOf(const QWidget& window);

// The frame margins of the window when it is framed, or else the last seen on any window.
QMargins FrameMarginsOf(const QWidget& window);

}  // namespace quodlet::qt
