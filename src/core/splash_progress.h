// The splash window's progress arithmetic: phase tables per boot mode, the rounded percentage,
// and the eleven picture areas coloured one by one as the percentage passes their thresholds.
#pragma once

#include "core/boot_mode.h"
#include "core/progress.h"

#include <array>
#include <random>
#include <string>

namespace quodlet::core {

// What the splash window draws; the logic decides when.
class SplashView {
 public:
  virtual ~SplashView() = default;
  virtual void ShowPercent(int percent, const std::u16string& text) = 0;
  // Flood-fills the picture area around the point (picture pixels).
  virtual void ColourArea(int x, int y) = 0;
  virtual void SetGlossaryTitle(const std::u16string& title) = 0;
  virtual void ShowIndexLabel(bool shown) = 0;
  virtual void Yield() = 0;
};

struct SplashPoint {
  int X = 0, Y = 0;
};

class SplashProgress : public LoadProgress {
 public:
  static constexpr int kAreas = 11;

  SplashProgress(BootMode boot_mode, SplashView& view, unsigned seed = std::random_device{}());

  void SetPhase(LoadPhase phase) override { phase_ = phase; }
  void ReportProgress(long long value, long long maximum, long long part, long long parts) override;
  void SetGlossaryTitle(const std::u16string& title) override;
  void ShowIndexLabel(bool shown) override;

  LoadPhase phase() const { return phase_; }
  int percent() const { return last_percent_; }
  int areas_coloured() const { return next_area_ - 1; }
  const std::array<SplashPoint, kAreas>& area_points() const { return points_; }

  // "42%"; 0 shows as "%" alone.
  static std::u16string PercentText(int percent);

 private:
  void Reset();

  BootMode boot_mode_;
  SplashView& view_;
  std::mt19937 random_;
  LoadPhase phase_ = LoadPhase::kReset;
  int last_percent_ = 0;
  int next_area_ = 1;
  std::array<SplashPoint, kAreas> points_{};
};

}  // namespace quodlet::core
