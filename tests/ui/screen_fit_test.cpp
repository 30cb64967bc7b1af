// Saved placements fitted to the screens of the day, and the first start's layout.
#include "ui/screen_fit.h"

#include <climits>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace quodlet::ui {

// Google Test uses a PrintTo overload for a type when it reports values, so a failed comparison
// shows a rect as {left,top,width,height} instead of raw bytes.
void PrintTo(const ScreenRect& r, std::ostream* os) {
  *os << "{" << r.Left << "," << r.Top << "," << r.Width << "," << r.Height << "}";
}

namespace {

const ScreenRect kLeft{0, 0, 1600, 1000};
// Sits just right of kLeft, starting at x 1600, so the two screens together span x 0 to 2880 and
// kRight is 24 units taller.
const ScreenRect kRight{1600, 0, 1280, 1024};
// Only the area below a 30-high panel is usable, so y runs from 30 to 1000.
const ScreenRect kBelowPanel{0, 30, 1600, 970};  // a panel across the top

// One placement check: a label printed on failure, the usable screen areas, the saved frame given
// in, and the frame expected back.
struct FitCase {
  const char* what;
  std::vector<ScreenRect> screens;
  ScreenRect saved;
  ScreenRect expected;
};

// Parameterised fixture; each FitCase below becomes its own test.
class FitFrameTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitFrameTest, placesTheFrame) {
  const FitCase& c = GetParam();
  EXPECT_EQ(FitFrameOnScreens(c.saved, c.screens), c.expected) << c.what;
}

// The numbers trace the rules: 1400 to 1800 on a 1600-wide screen is half off and kept, while 1500
// to 1900 is mostly off and comes back to 1200, which is 1600 minus 400. An unplugged second
// screen also gives 1200, and 3500 next to kRight gives 2480, which is 2880 minus 400. With
// INT_MAX sizes, left plus width is past the int range, and the frame is expected to shrink to the
// screen's 1600 by 1000.
INSTANTIATE_TEST_SUITE_P(
    Placements, FitFrameTest,
    ::testing::Values(
        FitCase{"on the screen: kept", {kLeft}, {100, 50, 400, 300}, {100, 50, 400, 300}},
        FitCase{"half off the right edge: the user's choice",
                {kLeft},
                {1400, 50, 400, 300},
                {1400, 50, 400, 300}},
        FitCase{"title bar above the screen: brought down",
                {kLeft},
                {100, -20, 400, 300},
                {100, 0, 400, 300}},
        FitCase{"under a top panel", {kBelowPanel}, {0, 2, 224, 227}, {0, 30, 224, 227}},
        FitCase{"mostly off to the right", {kLeft}, {1500, 50, 400, 300}, {1200, 50, 400, 300}},
        FitCase{"wholly off, above and left", {kLeft}, {-5000, -3000, 400, 300}, {0, 0, 400, 300}},
        FitCase{
            "on the second monitor", {kLeft, kRight}, {2000, 500, 400, 300}, {2000, 500, 400, 300}},
        FitCase{"second monitor unplugged", {kLeft}, {2000, 500, 400, 300}, {1200, 500, 400, 300}},
        FitCase{"beyond the second monitor: the nearest",
                {kLeft, kRight},
                {3500, 600, 400, 300},
                {2480, 600, 400, 300}},
        FitCase{"taller than the screen", {kLeft}, {100, 100, 400, 2000}, {100, 0, 400, 1000}},
        FitCase{"largest numbers the settings hold",
                {kLeft},
                {0, 0, INT_MAX, INT_MAX},
                {0, 0, 1600, 1000}},
        FitCase{
            "smallest numbers", {kLeft}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 1600, 1000}},
        FitCase{"no screens known: kept", {}, {-50, -50, 400, 300}, {-50, -50, 400, 300}}),
    [](const ::testing::TestParamInfo<FitCase>& info) {
      // Test names may hold only letters, digits and underscores, so each case is named by its
      // index and not by its label.
      return "case" + std::to_string(info.index);
    });

// Edges are inclusive: a frame from 1200 wide 400 ends at 1600 and is still inside a 1600-wide
// area.
bool Inside(const ScreenRect& r, const ScreenRect& area) {
  return r.Left >= area.Left && r.Top >= area.Top && r.Left + r.Width <= area.Left + area.Width &&
         r.Top + r.Height <= area.Top + area.Height;
}
// Half-open test: frames that only share an edge, one ending at 800 and the next starting at 800,
// do not overlap.
bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
         b.Top < a.Top + a.Height;
}

TEST(FirstStartLayout, sideBySideWithinTheAvailableArea) {
  // Minimum sizes that together need 550 across, which the 570-wide netbook area barely holds side
  // by side.
  const ScreenSize main_min{250, 200};
  const ScreenSize display_min{300, 240};
  // A desktop at 96 DPI, the same at scale factor 2, a panel on the left, a netbook.
  for (const ScreenRect& area : {ScreenRect{0, 0, 1600, 1000}, ScreenRect{0, 0, 800, 500},
                                 ScreenRect{48, 0, 1872, 1080}, ScreenRect{0, 0, 570, 400}}) {
    const FirstStartFrames f = FirstStartLayout(area, main_min, display_min);
    SCOPED_TRACE(area.Width);
    EXPECT_TRUE(Inside(f.Main, area));
    EXPECT_TRUE(Inside(f.Display, area));
    EXPECT_FALSE(Overlap(f.Main, f.Display));
    // Main on the left, the display window on its right, with their tops aligned on the next line.
    EXPECT_LT(f.Main.Left, f.Display.Left);
    EXPECT_EQ(f.Main.Top, f.Display.Top);
    EXPECT_GE(f.Main.Width, main_min.Width);
    EXPECT_GE(f.Main.Height, main_min.Height);
    EXPECT_GE(f.Display.Width, display_min.Width);
    EXPECT_GE(f.Display.Height, display_min.Height);
  }
  // On a large screen both windows are comfortably larger than their minimums, the display
  // window wider than the main window.
  const FirstStartFrames large = FirstStartLayout({0, 0, 1600, 1000}, main_min, display_min);
  EXPECT_GT(large.Main.Width, 350);
  EXPECT_GT(large.Main.Height, 600);
  EXPECT_GT(large.Display.Width, large.Main.Width);
}

// Companion windows that open at the first start go in a row below the two windows, all of
// them on the screen and none over another where the screen has room.
TEST(FirstStartLayout, companionWindowsInARowBelow) {
  // Three companions of 120 by 120 must fit in a row under the two main frames on each area below.
  const ScreenSize main_min{250, 200}, display_min{300, 240};
  const std::vector<ScreenSize> companions(3, ScreenSize{120, 120});
  for (const ScreenRect& area : {ScreenRect{0, 0, 1600, 1000}, ScreenRect{48, 24, 1872, 1056},
                                 ScreenRect{0, 0, 1024, 720}}) {
    SCOPED_TRACE(area.Width);
    const FirstStartFrames f = FirstStartLayout(area, main_min, display_min, companions);
    ASSERT_EQ(f.Companions.size(), 3u);
    // All five frames are gathered so that every pair can be checked for overlap.
    std::vector<ScreenRect> all = {f.Main, f.Display};
    all.insert(all.end(), f.Companions.begin(), f.Companions.end());
    for (size_t i = 0; i < all.size(); ++i) {
      EXPECT_TRUE(Inside(all[i], area)) << i;
      for (size_t j = i + 1; j < all.size(); ++j)
        EXPECT_FALSE(Overlap(all[i], all[j])) << i << " " << j;
    }
    for (const ScreenRect& c : f.Companions) {
      // Written as greater than the bottom minus one, so a companion may start exactly at the main
      // window's bottom edge but never above it.
      EXPECT_GT(c.Top, f.Main.Top + f.Main.Height - 1);
      EXPECT_GE(c.Width, 120);
      EXPECT_GE(c.Height, 120);
    }
  }
}

// At 480 wide, 250 plus 300 cannot sit side by side, so only staying on the screen is checked and
// overlap is allowed.
TEST(FirstStartLayout, tooNarrowForBothKeepsTheDisplayWindowOnScreen) {
  const ScreenRect area{0, 0, 480, 400};
  const FirstStartFrames f = FirstStartLayout(area, {250, 200}, {300, 240});
  EXPECT_TRUE(Inside(f.Main, area));
  EXPECT_TRUE(Inside(f.Display, area));
}

}  // namespace
}  // namespace quodlet::ui
