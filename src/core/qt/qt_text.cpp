/*
 * Converts between the logic's UTF-16 texts, twips rectangles and font settings and Qt's strings,
 * pixel rectangles and fonts. Every twips conversion goes through LogicalDpi, so results follow
 * the primary screen's logical resolution. If there is no screen, or it reports zero, 96 is used
 * instead.
 */
#include "core/qt/qt_text.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QTextDocument>

#include <cmath>

namespace quodlet::qt {

// The limit counts characters before CR LF pairs become single breaks: with limit 3, "abcdef"
// gives "abc…".
QString Shown(std::u16string_view text, qsizetype limit) {
  const bool cut = static_cast<qsizetype>(text.size()) > limit;
  QString s = Q(cut ? text.substr(0, static_cast<size_t>(limit)) : text);
  s.replace("\r\n", "\n");
  if (cut) s += QChar(0x2026);
  return s;
}

QString PlainToolTip(const QString& text) {
  // An empty text stays empty instead of being converted.
  return text.isEmpty() ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

double LogicalDpi() {
  QScreen* screen = QGuiApplication::primaryScreen();
  double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
  return dpi > 0 ? dpi : 96.0;
}

// Rounds to the nearest pixel: at 96 dpi, 1440 twips give 96 pixels and 15 twips give 1.
int PixelsFromTwips(int twips) {
  return static_cast<int>(std::lround(twips * LogicalDpi() / 1440.0));
}
int TwipsFromPixels(int pixels) {
  return static_cast<int>(std::lround(pixels * 1440.0 / LogicalDpi()));
}

QRect PixelRect(const core::TwipsRect& r) {
  return QRect(PixelsFromTwips(r.Left), PixelsFromTwips(r.Top), PixelsFromTwips(r.Width),
               PixelsFromTwips(r.Height));
}

core::TwipsRect TwipsRectOf(const QRect& r) {
  return {TwipsFromPixels(r.x()), TwipsFromPixels(r.y()), TwipsFromPixels(r.width()),
          TwipsFromPixels(r.height())};
}

void InstallFontSubstitutions() {
  const QStringList proportional = {"Noto Sans CJK JP", "Noto Sans JP", "IPAPGothic", "VL PGothic"};
  const QStringList fixed = {"Noto Sans Mono CJK JP", "IPAGothic", "VL Gothic", "Monospace"};
  // Full-width and ASCII spellings of a face map to the same list, whose fonts are tried in order.
  for (const char16_t* name :
       {u"ＭＳ Ｐゴシック", u"MS PGothic", u"MS UI Gothic", u"ＭＳ Ｐ明朝"}) {
    QFont::insertSubstitutions(Q(name), proportional);
  }
  for (const char16_t* name : {u"ＭＳ ゴシック", u"MS Gothic", u"ＭＳ 明朝"}) {
    QFont::insertSubstitutions(Q(name), fixed);
  }
}

QFont ToQFont(const core::FontSetting& font) {
  QFont f(Q(font.Name));
  // A size of zero or below keeps the font's default point size.
  if (font.Size > 0) f.setPointSize(font.Size);
  f.setBold(font.Bold);
  f.setItalic(font.Italic);
  return f;
}

}  // namespace quodlet::qt
