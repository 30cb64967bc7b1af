#include "core/qt/splash_window.h"

#include "core/app_state.h"
#include "core/qt/qt_text.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QTextLayout>

#include <cmath>
#include <vector>

namespace quodlet::qt {
namespace {

// A page of the glossary with a folded corner: a dark header with the program's name and
// version, and eleven tiles on plain paper that light up as loading goes on.
constexpr QRgb kInk = qRgb(0x1f, 0x2a, 0x44);
constexpr QRgb kGlow = qRgb(0xe0, 0x89, 0x3a);
constexpr QRgb kPaper = qRgb(0xf7, 0xf3, 0xe8);
constexpr QRgb kShade = qRgb(0xc9, 0xd6, 0xe3);
constexpr QRgb kRim = qRgb(0x5b, 0x6e, 0x8c);

// The tiles sit around the points where the progress colours them (picture pixels); the
// texts have fields of their own between them.
constexpr QPoint kTiles[] = {{150, 40}, {130, 40},  {100, 40},  {130, 80},  {100, 80}, {70, 80},
                             {40, 80},  {100, 120}, {100, 150}, {100, 180}, {70, 190}};
constexpr int kTileHalf = 6;
constexpr int kHeaderBottom = 28;
const QRect kHeaderField(12, 6, 148, 20);
const QRect kTitleField(8, 49, 156, 22);
const QRect kEditionField(8, 88, 156, 24);
const QRect kPercentField(8, 116, 80, 30);
const QRect kIndexField(8, 150, 80, 26);

QPainterPath PageOutline() {
  // Rounded corners but the lower right one, which is folded over.
  QPainterPath page;
  const qreal r = 12;
  page.moveTo(2 + r, 2);
  page.lineTo(170 - r, 2);
  page.quadTo(170, 2, 170, 2 + r);
  page.lineTo(170, 172);
  page.lineTo(141, 201);
  page.lineTo(2 + r, 201);
  page.quadTo(2, 201, 2, 201 - r);
  page.lineTo(2, 2 + r);
  page.quadTo(2, 2, 2 + r, 2);
  page.closeSubpath();
  return page;
}

QFont PixelFont(int pixels, bool bold) {
  QFont f = ToQFont(core::BaseUiFont());
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

// `text` broken into at most `max_lines` lines of `width` pixels, at a blank where the line
// has one in its latter part (an edition such as "2026年12月版（計算機用語 抜粋）" keeps its
// words whole), else where Japanese lines may break; what does not fit ends the last line
// with "…".
QStringList FitLines(const QString& text, const QFont& font, int width, int max_lines) {
  const QFontMetrics fm(font);
  QStringList lines;
  qsizetype start = 0;
  while (start < text.size()) {
    const QString rest = text.mid(start);
    if (lines.size() == max_lines - 1 || fm.horizontalAdvance(rest) <= width) {
      lines << fm.elidedText(rest.trimmed(), Qt::ElideRight, width);
      break;
    }
    QTextLayout layout(rest, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(width);
    qsizetype length = std::max(line.textLength(), 1);
    layout.endLayout();
    if (length < rest.size() && !rest.at(length).isSpace()) {
      const qsizetype blank =
          std::max(rest.lastIndexOf(u' ', length - 1), rest.lastIndexOf(QChar(0x3000), length - 1));
      if (blank > length / 3) length = blank + 1;
    }
    // A single word wider than the field is not broken by the layout: cut it with "…".
    lines << fm.elidedText(rest.left(length).trimmed(), Qt::ElideRight, width);
    start += length;
  }
  return lines;
}

}  // namespace

QImage SplashWindow::DrawPicture(qreal ratio) {
  QImage image(static_cast<int>(std::ceil(kWidth * ratio)),
               static_cast<int>(std::ceil(kHeight * ratio)), QImage::Format_ARGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);

  const QPainterPath page = PageOutline();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromRgb(kPaper));
  p.drawPath(page);
  // The header band, inside the page's rounded top.
  p.setClipPath(page);
  p.fillRect(QRect(0, 0, kWidth, kHeaderBottom), QColor::fromRgb(kInk));
  // A rule under the header and one along the foot, in the rim colour.
  p.fillRect(QRect(8, kHeaderBottom + 2, 156, 1), QColor::fromRgb(kRim));
  p.setClipping(false);
  // The folded corner.
  QPolygon fold({QPoint(170, 172), QPoint(141, 201), QPoint(141, 172)});
  p.setBrush(QColor::fromRgb(kShade));
  p.setPen(QPen(QColor::fromRgb(kRim), 1));
  p.drawPolygon(fold);
  // The page's edge.
  p.setBrush(Qt::NoBrush);
  p.drawPath(page);

  // The tiles: shaded squares in ink outlines, which the progress fills.
  p.setPen(QPen(QColor::fromRgb(kInk), 1));
  p.setBrush(QColor::fromRgb(kShade));
  for (const QPoint& c : kTiles) {
    p.drawRect(QRect(c.x() - kTileHalf, c.y() - kTileHalf, 2 * kTileHalf, 2 * kTileHalf));
  }
  p.setPen(Qt::NoPen);
  // The colours the progress reads back from the picture (outside the page's outline).
  p.fillRect(QRect(128, 0, 1, 1), QColor::fromRgb(kInk));
  p.fillRect(QRect(128, 1, 1, 1), QColor::fromRgb(kGlow));
  p.end();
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
      version_(Q(app_version)) {
  setAttribute(Qt::WA_TranslucentBackground);
  setFixedSize(kWidth, kHeight);
  setWindowTitle(Q(std::u16string(core::kProgramName) + u" " + app_version));
  QRegion shape;
  for (const QRect& run : OutlineRuns(DrawPicture()))
    shape += run;
  setMask(shape);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect s = screen->availableGeometry();
    move(s.x() + (s.width() - kWidth) / 2, s.y() + (s.height() - kHeight) / 2);
  }
  Render(devicePixelRatioF());
}

void SplashWindow::Render(qreal ratio) {
  picture_ = DrawPicture(ratio);
  const int sample_x = static_cast<int>(128 * ratio);
  draw_colour_ = picture_.pixel(sample_x, 0);
  fill_colour_ = picture_.pixel(sample_x, static_cast<int>(std::ceil(ratio)));
  for (const QPoint& seed : coloured_)
    Fill(seed);
}

std::vector<SplashWindow::TextBlock> SplashWindow::TextBlocks() const {
  std::vector<TextBlock> blocks;
  auto add = [&](const QRect& field, const QFont& font, QRgb colour, Qt::Alignment align,
                 const QString& text, int max_lines) {
    if (text.isEmpty()) return;
    const int pitch = std::min(QFontMetrics(font).height(), field.height() / max_lines);
    blocks.push_back({field, font, QColor::fromRgb(colour), align,
                      FitLines(text, font, field.width(), max_lines), pitch});
  };
  const QFont header = PixelFont(12, true);
  add(kHeaderField, header, kPaper, Qt::AlignLeft, Q(core::kProgramName), 1);
  add(kHeaderField.adjusted(QFontMetrics(header).horizontalAdvance(Q(core::kProgramName)) + 8, 0, 0,
                            0),
      PixelFont(12, false), kPaper, Qt::AlignRight, version_, 1);
  // The glossary's name on the first line, its edition on up to two more below the tiles.
  const qsizetype cut = title_.indexOf('\n');
  const QString name = cut < 0 ? title_ : title_.left(cut);
  const QString edition = cut < 0 ? QString() : title_.mid(cut + 1).simplified();
  QFont title_font = PixelFont(13, true);
  if (QFontMetrics(title_font).horizontalAdvance(name) > kTitleField.width()) {
    title_font.setPixelSize(11);
  }
  add(kTitleField, title_font, kInk, Qt::AlignHCenter, name, 1);
  add(kEditionField, PixelFont(11, false), kInk, Qt::AlignHCenter, edition, 2);
  add(kPercentField, PixelFont(22, true), kInk, Qt::AlignLeft, percent_, 1);
  if (index_shown_) {
    add(kIndexField, PixelFont(11, false), kInk, Qt::AlignLeft, QStringLiteral("index作成中..."),
        2);
  }
  return blocks;
}

void SplashWindow::paintEvent(QPaintEvent*) {
  if (!qFuzzyCompare(picture_.devicePixelRatio(), devicePixelRatioF())) {
    Render(devicePixelRatioF());  // moved to a screen of another scale
  }
  QPainter p(this);
  p.drawImage(0, 0, picture_);
  for (const TextBlock& b : TextBlocks()) {
    p.setFont(b.font);
    p.setPen(b.colour);
    const int top = b.field.top() + (b.field.height() - b.pitch * b.lines.size()) / 2;
    for (qsizetype i = 0; i < b.lines.size(); ++i) {
      const QRect line(b.field.left(), top + static_cast<int>(i) * b.pitch, b.field.width(),
                       b.pitch);
      p.drawText(line, b.align | Qt::AlignVCenter | Qt::TextDontClip, b.lines[i]);
    }
  }
}

void SplashWindow::showEvent(QShowEvent* event) {
  ever_shown_ = true;
  QWidget::showEvent(event);
}

void SplashWindow::ShowPercent(int, const std::u16string& text) {
  percent_ = Q(text);
  update();
}

void SplashWindow::ColourArea(int x, int y) {
  if (!QRect(0, 0, kWidth, kHeight).contains(x, y)) return;
  coloured_.push_back({x, y});
  Fill(coloured_.back());
  update();
}

void SplashWindow::Fill(const QPoint& seed) {
  // Fills from the point up to the drawing colour, like a bordered flood fill.
  const qreal ratio = picture_.devicePixelRatio();
  const QPoint start(static_cast<int>(seed.x() * ratio), static_cast<int>(seed.y() * ratio));
  std::vector<QPoint> stack{start};
  while (!stack.empty()) {
    const QPoint pt = stack.back();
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
}

void SplashWindow::SetGlossaryTitle(const std::u16string& title) {
  title_ = Shown(title, 1024);
  update();
}

void SplashWindow::ShowIndexLabel(bool shown) {
  index_shown_ = shown;
  update();
}

void SplashWindow::Yield() {
  QCoreApplication::processEvents();
}

}  // namespace quodlet::qt
