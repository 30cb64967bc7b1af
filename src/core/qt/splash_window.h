// The start-up window: the program's picture in a window cut to the picture's outline, with
// the version, the glossary's title and edition, the percentage loaded, and eleven tiles of the
// picture coloured in one by one as loading goes on. The texts lie on plain fields of the
// picture between the tiles, so no line or tile crosses them.
#pragma once

#include "core/splash_progress.h"

#include <QFont>
#include <QImage>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace quodlet::qt {

class SplashWindow : public QWidget, public core::SplashView {
 public:
  static constexpr int kWidth = 172;
  static constexpr int kHeight = 203;

  explicit SplashWindow(const std::u16string& app_version);

  // The picture at `ratio` device pixels per picture pixel, in sixteen colours at most; the
  // picture pixel at (128, 0) has the drawing colour and the one at (128, 1) the colour the
  // tiles are filled with.
  static QImage DrawPicture(qreal ratio = 1.0);
  // The picture's outline as one-pixel-high runs (left, top, right exclusive, bottom = top).
  static std::vector<QRect> OutlineRuns(const QImage& picture);

  // One text as it is drawn: its field in picture pixels and its lines, fitted to the field.
  struct TextBlock {
    QRect field;
    QFont font;
    QColor colour;
    Qt::Alignment align;
    QStringList lines;
    int pitch = 0;  // pixels from one line's top to the next
  };
  std::vector<TextBlock> TextBlocks() const;

  // The picture as drawn now, at the window's device pixel ratio.
  const QImage& picture() const { return picture_; }
  // Whether the window was ever on screen (a silent start never shows it).
  bool ever_shown() const { return ever_shown_; }
  QString percent_text() const { return percent_; }
  QString title_text() const { return title_; }

  void ShowPercent(int percent, const std::u16string& text) override;
  void ColourArea(int x, int y) override;
  void SetGlossaryTitle(const std::u16string& title) override;
  void ShowIndexLabel(bool shown) override;
  void Yield() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The picture at `ratio` with the tiles coloured so far.
  void Render(qreal ratio);
  void Fill(const QPoint& seed);

  bool ever_shown_ = false;
  QImage picture_;
  QRgb draw_colour_ = 0;
  QRgb fill_colour_ = 0;
  std::vector<QPoint> coloured_;  // picture pixels
  QString version_;
  QString title_;
  QString percent_ = QStringLiteral("%");
  bool index_shown_ = false;
};

}  // namespace quodlet::qt
