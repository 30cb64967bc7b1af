#include "core/qt/splash_window.h"

#include "core/app_state.h"
#include "core/qt/qt_text.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>

#include <vector>

namespace quodlet::qt {
namespace {

// The palette: a lens of tiles over a handle, in the colours of paper, ink and a warm glow.
constexpr QRgb kInk = qRgb(0x1f, 0x2a, 0x44);
constexpr QRgb kGlow = qRgb(0xe0, 0x89, 0x3a);
constexpr QRgb kPaper = qRgb(0xf4, 0xf0, 0xe6);
constexpr QRgb kShade = qRgb(0xc9, 0xd6, 0xe3);
constexpr QRgb kRim = qRgb(0x5b, 0x6e, 0x8c);

}  // namespace

QImage SplashWindow::DrawPicture() {
  QImage image(kWidth, kHeight, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  const QPen ink(QColor::fromRgb(kInk), 1);

  // The lens: a wide ellipse, its rim drawn twice, tiles in two rows inside.
  const QRect lens(17, 10, 152, 104);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromRgb(kRim));
  p.drawEllipse(lens.adjusted(-3, -3, 3, 3));
  p.setBrush(QColor::fromRgb(kPaper));
  p.setPen(ink);
  p.drawEllipse(lens);
  p.setClipRegion(QRegion(lens, QRegion::Ellipse));
  p.drawLine(17, 24, 169, 24);
  p.drawLine(17, 60, 169, 60);
  p.drawLine(17, 100, 169, 100);
  for (int x : {85, 115, 140})
    p.drawLine(x, 24, x, 60);
  for (int x : {25, 55, 85, 115, 146})
    p.drawLine(x, 60, x, 100);
  p.fillRect(QRect(18, 11, 151, 13), QColor::fromRgb(kShade));
  p.setClipping(false);

  // The handle: a stem of two tiles and a foot of two.
  p.setBrush(QColor::fromRgb(kPaper));
  p.drawRect(78, 104, 44, 68);
  p.drawLine(78, 136, 122, 136);
  p.drawRect(44, 172, 86, 29);
  p.drawLine(86, 172, 86, 201);
  p.setPen(QPen(QColor::fromRgb(kRim), 2));
  p.drawLine(124, 106, 124, 170);
  p.drawLine(46, 203, 130, 203);
  p.end();

  // The colours the progress reads back from the picture.
  image.setPixel(128, 0, kInk);
  image.setPixel(128, 1, kGlow);
  return image;
}

std::vector<QRect> SplashWindow::OutlineRuns(const QImage& picture) {
  std::vector<QRect> runs;
  // Rows 0 and 1 hold the two colour samples, which are not part of the shape.
  for (int y = 2; y < picture.height(); ++y) {
    int x = 0;
    while (x < picture.width()) {
      while (x < picture.width() && qAlpha(picture.pixel(x, y)) == 0)
        ++x;
      const int left = x;
      while (x < picture.width() && qAlpha(picture.pixel(x, y)) != 0)
        ++x;
      if (x > left) runs.push_back(QRect(QPoint(left, y), QPoint(x - 1, y)));
    }
  }
  return runs;
}

SplashWindow::SplashWindow(const std::u16string& app_version)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picture_(DrawPicture()),
      draw_colour_(picture_.pixel(128, 0)),
      fill_colour_(picture_.pixel(128, 1)) {
  setAttribute(Qt::WA_TranslucentBackground);
  setFixedSize(kWidth, kHeight);
  setWindowTitle(Q(std::u16string(core::kProgramName) + u" " + app_version));
  QRegion shape;
  for (const QRect& run : OutlineRuns(picture_))
    shape += run;
  setMask(shape);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect s = screen->geometry();
    move((s.width() - kWidth) / 2, (s.height() - kHeight) / 2);
  }
  QFont small = ToQFont(core::BaseUiFont());
  auto label = [&](const QRect& where, Qt::Alignment align) {
    auto* l = new QLabel(this);
    l->setGeometry(where);
    l->setAlignment(align);
    l->setFont(small);
    l->setStyleSheet("color: #1f2a44; background: transparent;");
    return l;
  };
  title_ = label(QRect(26, 102, kWidth - 52, 0), Qt::AlignCenter);
  title_->hide();
  version_ = label(QRect(88, 180, 40, 18), Qt::AlignCenter);
  version_->setText(Q(app_version));
  percent_ = label(QRect(80, 140, 40, 22), Qt::AlignCenter);
  percent_->setText("%");
  index_ = label(QRect(20, 26, kWidth - 40, 30), Qt::AlignCenter);
  QFont larger = small;
  larger.setPointSize(11);
  index_->setFont(larger);
  index_->setText(QStringLiteral("index作成中..."));
  index_->hide();
}

QString SplashWindow::percent_text() const {
  return percent_->text();
}
QString SplashWindow::title_text() const {
  return title_->text();
}

void SplashWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, picture_);
}

void SplashWindow::showEvent(QShowEvent* event) {
  ever_shown_ = true;
  QWidget::showEvent(event);
}

void SplashWindow::ShowPercent(int, const std::u16string& text) {
  percent_->setText(Q(text));
}

void SplashWindow::ColourArea(int x, int y) {
  // Fills from the point up to the drawing colour, like a bordered flood fill.
  if (!picture_.rect().contains(x, y)) return;
  std::vector<QPoint> stack{{x, y}};
  while (!stack.empty()) {
    QPoint pt = stack.back();
    stack.pop_back();
    if (!picture_.rect().contains(pt)) continue;
    const QRgb c = picture_.pixel(pt);
    if (c == draw_colour_ || c == fill_colour_ || qAlpha(c) == 0) continue;
    picture_.setPixel(pt, fill_colour_);
    stack.push_back({pt.x() + 1, pt.y()});
    stack.push_back({pt.x() - 1, pt.y()});
    stack.push_back({pt.x(), pt.y() + 1});
    stack.push_back({pt.x(), pt.y() - 1});
  }
  update();
}

void SplashWindow::SetGlossaryTitle(const std::u16string& title) {
  title_->setText(Q(title).replace("\r\n", "\n"));
  const int lines = static_cast<int>(title_->text().count('\n')) + 1;
  title_->setGeometry(26, 104 - 7 * lines, kWidth - 52, 14 * lines);
  title_->setVisible(!title.empty());
}

void SplashWindow::ShowIndexLabel(bool shown) {
  index_->setVisible(shown);
}

void SplashWindow::Yield() {
  QCoreApplication::processEvents();
}

}  // namespace quodlet::qt
