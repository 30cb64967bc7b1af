#include "ui/screen_fit.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace quodlet::ui {
namespace {

// Edges in 64 bits: a saved placement may be as large as the settings' numbers allow.
struct Box {
  int64_t left, top, right, bottom;
  explicit Box(const ScreenRect& r)
      : left(r.Left),
        top(r.Top),
        right(int64_t{r.Left} + std::max(r.Width, 1)),
        bottom(int64_t{r.Top} + std::max(r.Height, 1)) {}
  int64_t Area() const { return (right - left) * (bottom - top); }
};

int64_t OverlapArea(const Box& a, const Box& b) {
  const int64_t w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const int64_t h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}

// The gap between two rectangles (0 when they touch or overlap), squared.
int64_t GapSquared(const Box& a, const Box& b) {
  const int64_t dx = std::max<int64_t>({0, b.left - a.right, a.left - b.right});
  const int64_t dy = std::max<int64_t>({0, b.top - a.bottom, a.top - b.bottom});
  // Gaps beyond the desktop's size are all "far": keep the square from overflowing.
  const int64_t limit = int64_t{1} << 30;
  return std::min(dx, limit) * std::min(dx, limit) + std::min(dy, limit) * std::min(dy, limit);
}

int Clamp(int64_t value, int64_t low, int64_t high) {
  return static_cast<int>(std::max(low, std::min(value, std::max(low, high))));
}

}  // namespace

ScreenRect FitFrameOnScreens(const ScreenRect& frame, std::span<const ScreenRect> screens) {
  if (screens.empty()) return frame;
  const Box box(frame);
  size_t best = 0;
  int64_t best_overlap = -1;
  int64_t visible = 0;
  for (size_t i = 0; i < screens.size(); ++i) {
    const int64_t overlap = OverlapArea(box, Box(screens[i]));
    visible += overlap;
    if (overlap > best_overlap) {
      best_overlap = overlap;
      best = i;
    }
  }
  if (best_overlap == 0) {
    int64_t nearest = std::numeric_limits<int64_t>::max();
    for (size_t i = 0; i < screens.size(); ++i) {
      const int64_t gap = GapSquared(box, Box(screens[i]));
      if (gap < nearest) {
        nearest = gap;
        best = i;
      }
    }
  }
  const ScreenRect& screen = screens[best];
  const int64_t screen_right = int64_t{screen.Left} + screen.Width;
  const int64_t screen_bottom = int64_t{screen.Top} + screen.Height;

  ScreenRect out = frame;
  out.Width = std::clamp(frame.Width, 0, std::max(screen.Width, 0));
  out.Height = std::clamp(frame.Height, 0, std::max(screen.Height, 0));
  const bool mostly_on = visible * 2 >= box.Area();
  const bool shrunk = out.Width != frame.Width || out.Height != frame.Height;
  if (!mostly_on || shrunk) {
    out.Left = Clamp(frame.Left, screen.Left, screen_right - out.Width);
    out.Top = Clamp(frame.Top, screen.Top, screen_bottom - out.Height);
  } else if (frame.Top < screen.Top) {
    out.Top = screen.Top;  // a title bar above the screen cannot be grabbed
  }
  return out;
}

FirstStartFrames FirstStartLayout(const ScreenRect& available, ScreenSize main_minimum,
                                  ScreenSize display_minimum,
                                  std::span<const ScreenSize> companion_minimums) {
  constexpr int kGap = 16;
  // Room for a list of results beside room for an entry of a few paragraphs, and a quarter
  // more than the least a window may be; on a large screen the windows stop growing rather
  // than fill it.
  auto roomy = [](int minimum) { return minimum + minimum / 4; };
  int main_width = std::max(roomy(main_minimum.Width), std::min(available.Width * 26 / 100, 480));
  int display_width =
      std::max(roomy(display_minimum.Width), std::min(available.Width * 42 / 100, 760));
  // A row below for the companion windows, when there are any: the two windows give up height.
  int row_height = 0;
  for (const ScreenSize& c : companion_minimums)
    row_height = std::max(row_height, c.Height);
  if (!companion_minimums.empty()) {
    row_height = std::max(row_height, std::min(available.Height * 24 / 100, 260));
  }
  int height = std::min(available.Height * 72 / 100, 760);
  if (row_height > 0) height = std::min(height, available.Height - row_height - kGap);
  const int main_height =
      std::max(main_minimum.Height, std::min(height, std::max(available.Height, 0)));
  const int display_height =
      std::max(display_minimum.Height, std::min(height, std::max(available.Height, 0)));

  // On a narrow screen the display window gives up width first, then the main window.
  int gap = kGap;
  int over = main_width + gap + display_width - available.Width;
  if (over > 0) {
    const int take = std::min(over, display_width - display_minimum.Width);
    display_width -= take;
    over -= take;
  }
  if (over > 0) {
    const int take = std::min(over, main_width - main_minimum.Width);
    main_width -= take;
    over -= take;
  }
  if (over > 0) gap = std::max(0, gap - over);

  const int total = main_width + gap + display_width;
  const int left = available.Left + std::max(0, (available.Width - total) / 2);
  const int upper = std::max(main_height, display_height);
  const int block = upper + (row_height > 0 ? kGap + row_height : 0);
  const int top = available.Top + std::max(0, (available.Height - block) / 3);
  FirstStartFrames frames;
  frames.Main = {left, top, main_width, main_height};
  frames.Display = {left + main_width + gap, top, display_width, display_height};
  // Minimum sizes wider than the screen: the display window overlaps rather than leave it.
  const int right = available.Left + available.Width;
  if (frames.Display.Left + display_width > right) {
    frames.Display.Left = std::max(available.Left, right - display_width);
  }
  // The companions share the width of the two windows above them.
  const int count = static_cast<int>(companion_minimums.size());
  if (count > 0) {
    const int bottom = available.Top + available.Height;
    const int row_top = std::max(available.Top, std::min(top + upper + kGap, bottom - row_height));
    const int width = std::max(0, (total - kGap * (count - 1)) / count);
    int x = left;
    for (const ScreenSize& c : companion_minimums) {
      const int w = std::max(width, c.Width);
      const int l = std::max(available.Left, std::min(x, right - w));
      frames.Companions.push_back({l, row_top, w, row_height});
      x += width + kGap;
    }
  }
  return frames;
}

}  // namespace quodlet::ui
