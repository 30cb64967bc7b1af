/*
 * Turns load progress reports into a splash percentage and a picture coloured area by area. A
 * report's place within the current phase is scaled between the start weights of that phase and
 * the next one in the boot mode's table, then divided by the total weight and rounded. The view
 * hears only when the rounded percent changes, and each change may colour one more area. The areas
 * are coloured in the order that Reset shuffles, and Reset runs when a report arrives while the
 * phase is kReset.
 */
#include "core/splash_progress.h"

#include "core/utf.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace quodlet::core {
namespace {

// Element 0 is the total weight, element n the weight at which phase n starts.
const std::vector<int>& PhaseTable(BootMode boot_mode) {
  // Seven elements allow phases 1 to 5 here, while the six-element search and vxi tables allow
  // phases 1 to 4. In index mode, phase 3 spans weights 2 to 7 of 32, which is about 6 to 22
  // percent.
  static const std::vector<int> kIndex = {32, 0, 1, 2, 7, 10, 32};
  static const std::vector<int> kSearch = {38, 0, 1, 3, 35, 38};
  static const std::vector<int> kVxi = {24, 0, 3, 6, 18, 24};
  switch (boot_mode) {
    case BootMode::kSearch:
      return kSearch;
    case BootMode::kVxi:
      return kVxi;
    case BootMode::kIndex:
      break;
  }
  return kIndex;
}

constexpr std::array<SplashPoint, SplashProgress::kAreas> kAreaPoints = {{{150, 40},
                                                                          {130, 40},
                                                                          {100, 40},
                                                                          {130, 80},
                                                                          {100, 80},
                                                                          {70, 80},
                                                                          {40, 80},
                                                                          {100, 120},
                                                                          {100, 150},
                                                                          {100, 180},
                                                                          {70, 190}}};

// Percentage that must be exceeded before area k (1-based) is coloured; the twelfth is 100,
// so at most eleven areas are ever coloured.
double Threshold(int k) {
  return k >= 12 ? 100.0 : 100.0 * k / 12.0;
}

}  // namespace

SplashProgress::SplashProgress(BootMode boot_mode, SplashView& view, unsigned seed)
    : boot_mode_(boot_mode), view_(view), random_(seed) {
  // Until the first Reset, the areas stay in table order.
  points_ = kAreaPoints;
}

void SplashProgress::Reset() {
  last_percent_ = 0;
  next_area_ = 1;
  // Each shuffle starts again from the table order. A swap that picks the same index twice changes
  // nothing.
  points_ = kAreaPoints;
  // Shuffle so that the areas are coloured in another order at every start.
  std::uniform_int_distribution<int> pick(0, kAreas - 1);
  for (int i = 0; i < 30; ++i)
    std::swap(points_[pick(random_)], points_[pick(random_)]);
}

void SplashProgress::ReportProgress(long long value, long long maximum, long long part,
                                    long long parts) {
  if (phase_ == LoadPhase::kReset) {
    Reset();
    return;
  }
  const std::vector<int>& table = PhaseTable(boot_mode_);
  const int phase = static_cast<int>(phase_);
  // A phase outside the table, or any value below 1, is ignored and nothing is shown.
  if (phase < 1 || phase + 1 >= static_cast<int>(table.size())) return;
  // A piece without a size counts as done instead of dividing by zero.
  double piece = maximum > 0 ? static_cast<double>(value) / static_cast<double>(maximum) : 1.0;
  // part counts from 1: piece 0.5 of part 2 of 4 gives (0.5 + 1) / 4 = 0.375 of the phase. A parts
  // count of zero or less counts as the whole phase done.
  double fraction =
      parts > 0 ? (piece + static_cast<double>(part - 1)) / static_cast<double>(parts) : 1.0;
  // In index mode, phase 3 with fraction 0.5 gives (200 + 100 * 0.5 * 5) / 32 = 14.06, which shows
  // as 14.
  double exact =
      (100.0 * table[phase] + 100.0 * fraction * (table[phase + 1] - table[phase])) / table[0];
  int percent = static_cast<int>(std::clamp(std::nearbyint(exact), 0.0, 100.0));
  // A report that rounds to the same percent skips every view call, Yield included, and so does a
  // report of 0 right after Reset.
  if (percent == last_percent_) return;
  last_percent_ = percent;
  view_.ShowPercent(percent, PercentText(percent));
  // At most one area is coloured per change. Percent 14 passes the threshold 8.33 of area 1. When
  // a jump passes several thresholds, the later changes colour the remaining areas one at a time.
  if (next_area_ <= kAreas && percent > Threshold(next_area_)) {
    const SplashPoint& p = points_[next_area_ - 1];
    view_.ColourArea(p.X, p.Y);
    ++next_area_;
  }
  view_.Yield();
}

void SplashProgress::SetGlossaryTitle(const std::u16string& title) {
  view_.SetGlossaryTitle(title);
  view_.Yield();
}

void SplashProgress::ShowIndexLabel(bool shown) {
  view_.ShowIndexLabel(shown);
  view_.Yield();
}

std::u16string SplashProgress::PercentText(int percent) {
  if (percent == 0) return u"%";
  return Utf8ToUtf16(std::to_string(percent)) + u"%";
}

}  // namespace quodlet::core
