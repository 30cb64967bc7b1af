// The start-up window: the program's picture in a window cut to the picture's outline, with
// the version, the glossary's title, the percentage loaded, and eleven areas of the picture
// coloured in one by one as loading goes on.
#pragma once

#include "core/splash_progress.h"

#include <QImage>
#include <QWidget>

#include <vector>

class QLabel;

namespace quodlet::qt {

class SplashWindow : public QWidget, public core::SplashView {
 public:
  static constexpr int kWidth = 172;
  static constexpr int kHeight = 203;

  explicit SplashWindow(const std::u16string& app_version);

  // The picture, drawn for this program in sixteen colours at most; the pixel at (128, 0) is
  // the drawing colour and the one at (128, 1) the colour the areas are filled with.
  static QImage DrawPicture();
  // The picture's outline as one-pixel-high runs (left, top, right exclusive, bottom = top).
  static std::vector<QRect> OutlineRuns(const QImage& picture);

  const QImage& picture() const { return picture_; }
  // Whether the window was ever on screen (a silent start never shows it).
  bool ever_shown() const { return ever_shown_; }
  QString percent_text() const;
  QString title_text() const;

  void ShowPercent(int percent, const std::u16string& text) override;
  void ColourArea(int x, int y) override;
  void SetGlossaryTitle(const std::u16string& title) override;
  void ShowIndexLabel(bool shown) override;
  void Yield() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  bool ever_shown_ = false;
  QImage picture_;
  QRgb draw_colour_;
  QRgb fill_colour_;
  QLabel* title_ = nullptr;
  QLabel* version_ = nullptr;
  QLabel* percent_ = nullptr;
  QLabel* index_ = nullptr;
};

}  // namespace quodlet::qt
