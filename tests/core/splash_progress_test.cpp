/*
 * Pins down how the loading splash turns phase reports into a percent. Each phase has a start and
 * a weight out of a total that depends on the boot mode (32 in the index-mode cases). A report
 * adds the phase's share, and the sum is divided by the total and rounded half to even. The
 * recording view captures what the progress object sends it. The tests show a percent is pushed
 * and the loop yields only when it changes, and that at most one area is coloured per change,
 * eleven over a full run.
 */
#include "core/splash_progress.h"

#include <gtest/gtest.h>
#include <vector>

namespace quodlet::core {
namespace {

// Records percents, the last text, coloured areas and yields; the title and index label calls are
// ignored.
class RecordingSplash : public SplashView {
 public:
  void ShowPercent(int percent, const std::u16string& text) override {
    percents.push_back(percent);
    last_text = text;
  }
  void ColourArea(int x, int y) override { areas.push_back({x, y}); }
  void SetGlossaryTitle(const std::u16string&) override {}
  void ShowIndexLabel(bool) override {}
  void Yield() override { ++yields; }
  std::vector<int> percents;
  std::u16string last_text;
  std::vector<SplashPoint> areas;
  int yields = 0;
};

// The start every test uses: reset, one report, then the windows phase, so later phases count from
// a known base.
void StartPhaseOne(SplashProgress& p) {
  p.SetPhase(LoadPhase::kReset);
  p.ReportProgress(0, 0, 1, 1);
  p.SetPhase(LoadPhase::kWindows);
}

TEST(SplashProgress, IndexModeIsAtThreePercentAfterLoadingTheWindows) {
  RecordingSplash view;
  SplashProgress p(BootMode::kIndex, view, 1);
  StartPhaseOne(p);
  for (int n = 1; n <= 10; ++n)
    p.ReportProgress(n, 10, 1, 1);
  // Ten of ten in the windows phase is 100 units of the 32-unit total: 100 / 32 = 3.125, shown as
  // 3.
  EXPECT_EQ(p.percent(), 3);  // 100 * 1 / 32, rounded
  EXPECT_EQ(view.last_text, u"3%");
}

TEST(SplashProgress, UnchangedPercentChangesNothing) {
  RecordingSplash view;
  SplashProgress p(BootMode::kVxi, view, 1);
  StartPhaseOne(p);
  p.ReportProgress(1, 10, 1, 1);
  size_t shown = view.percents.size();
  int yields = view.yields;
  // The same report again gives the same percent, so neither ShowPercent nor Yield runs a second
  // time.
  p.ReportProgress(1, 10, 1, 1);
  EXPECT_EQ(view.percents.size(), shown);
  EXPECT_EQ(view.yields, yields);
}

TEST(SplashProgress, AJumpColoursOnlyOneArea) {
  RecordingSplash view;
  SplashProgress p(BootMode::kSearch, view, 7);
  StartPhaseOne(p);
  p.SetPhase(LoadPhase::kOrder);
  // One report jumps from the windows phase to 100 percent, yet only one area is coloured for the
  // whole jump.
  p.ReportProgress(1, 1, 1, 1);  // straight to 100 percent
  EXPECT_EQ(p.percent(), 100);
  EXPECT_EQ(view.areas.size(), 1u);
}

TEST(SplashProgress, AFullRunColoursElevenAreasAtMost) {
  RecordingSplash view;
  SplashProgress p(BootMode::kSearch, view, 7);
  StartPhaseOne(p);
  // Phases 1 to 4 each run through 1000 reports, reaching 100 percent with eleven areas in all.
  for (int phase = 1; phase <= 4; ++phase) {
    p.SetPhase(static_cast<LoadPhase>(phase));
    for (int v = 1; v <= 1000; ++v)
      p.ReportProgress(v, 1000, 1, 1);
  }
  EXPECT_EQ(p.percent(), 100);
  EXPECT_EQ(view.areas.size(), 11u);
}

TEST(SplashProgress, PhaseTablesPlaceThePieces) {
  struct Case {
    int mode, phase;
    long long value, maximum, part, parts;
    int percent;
  };
  // Fields: boot mode, phase, value, maximum, part, parts, expected percent. Each comment gives
  // the phase start, plus 100 times the fraction 0.5 those four fields make, times the phase
  // weight, over the mode's total.
  const Case cases[] = {
      {0, 3, 1, 2, 1, 1, 14},  // (200 + 100 * 0.5 * 5) / 32 = 14.06
      {2, 3, 1, 1, 2, 4, 50},  // (600 + 100 * 0.5 * 12) / 24
      {1, 2, 1, 1, 1, 2, 5},   // (100 + 100 * 0.5 * 2) / 38 = 5.26
      {0, 1, 4, 5, 1, 1, 2},   // 80 / 32 = 2.5, halves to even
      {0, 2, 3, 25, 1, 1, 4},  // 112 / 32 = 3.5, halves to even
  };
  for (const Case& c : cases) {
    RecordingSplash view;
    SplashProgress p(static_cast<BootMode>(c.mode), view, 1);
    StartPhaseOne(p);
    p.SetPhase(static_cast<LoadPhase>(c.phase));
    p.ReportProgress(c.value, c.maximum, c.part, c.parts);
    EXPECT_EQ(p.percent(), c.percent) << c.mode << "/" << c.phase;
  }
}

// A maximum of 0 counts the phase as finished: the directories phase then adds its full 100,
// giving 200 / 32 = 6.25, shown as 6.
TEST(SplashProgress, ZeroMaximumCountsAsDone) {
  RecordingSplash view;
  SplashProgress p(BootMode::kIndex, view, 1);
  StartPhaseOne(p);
  p.SetPhase(LoadPhase::kDirectories);
  p.ReportProgress(0, 0, 1, 1);
  EXPECT_EQ(p.percent(), 6);  // 200 / 32 = 6.25
}

// Zero shows as the percent sign alone, with no digit.
TEST(SplashProgress, PercentText) {
  EXPECT_EQ(SplashProgress::PercentText(0), u"%");
  EXPECT_EQ(SplashProgress::PercentText(42), u"42%");
}

}  // namespace
}  // namespace quodlet::core
