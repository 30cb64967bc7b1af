// Where windows go on the desktop: a saved placement fitted to the screens there are now, and
// the first start's layout. Rectangles are the windows' outer frames in desktop pixels; the
// screens are their available areas (without panels and docks).
#pragma once

#include <span>
#include <vector>

namespace quodlet::ui {

struct ScreenRect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const ScreenRect&) const = default;
};
struct ScreenSize {
  int Width = 0, Height = 0;
};

// The frame as saved when it is mostly on the screens; one that is wholly or mostly off them
// (a monitor unplugged, a smaller screen) moves onto the nearest screen. The size shrinks to
// fit that screen, and the top edge, where the title bar is, never lies above it. Without
// screens the frame is kept.
ScreenRect FitFrameOnScreens(const ScreenRect& frame, std::span<const ScreenRect> screens);

struct FirstStartFrames {
  ScreenRect Main;
  ScreenRect Display;
  std::vector<ScreenRect> Companions;  // one per companion asked for, in their order
};
// The main and display windows side by side, at a comfortable size for `available`, never
// smaller than the minimum frame sizes, and not overlapping where the screen is wide enough;
// the companion windows that open with them (related words, URLs, history) in a row below.
FirstStartFrames FirstStartLayout(const ScreenRect& available, ScreenSize main_minimum,
                                  ScreenSize display_minimum,
                                  std::span<const ScreenSize> companion_minimums = {});

}  // namespace quodlet::ui
