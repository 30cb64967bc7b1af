// Conversions at the widget boundary: UTF-16 texts, twips and fonts.
#pragma once

#include "core/font_setting.h"
#include "core/helpers.h"

#include <QFont>
#include <QRect>
#include <QString>

#include <string>

namespace quodlet::qt {

// Bytes of a file that were no character are shown as the replacement character.
inline QString Q(std::u16string_view text) {
  QString s = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
  for (QChar& c : s) {
    if (c.unicode() >= 0xF740 && c.unicode() <= 0xF7FF) c = QChar(0xFFFD);
  }
  return s;
}
// How much of one text the widgets are given. A glossary may hold a line of any length, and
// laying out megabytes freezes a window; the command-line tool keeps the whole text.
inline constexpr qsizetype kShownLineLimit = 64 * 1024;
inline constexpr qsizetype kShownBodyLimit = 256 * 1024;
// The text for a widget: CR LF as line breaks, cut at `limit` characters with an ellipsis.
QString Shown(std::u16string_view text, qsizetype limit = kShownLineLimit);
// A tooltip that shows its text as it is: tooltips would otherwise lay out anything that looks
// like markup.
QString PlainToolTip(const QString& text);

inline std::u16string U16(const QString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                        static_cast<size_t>(text.size()));
}

// 1440 twips to the inch, at the screen's logical resolution.
double LogicalDpi();
int PixelsFromTwips(int twips);
int TwipsFromPixels(int pixels);
QRect PixelRect(const core::TwipsRect& r);
core::TwipsRect TwipsRectOf(const QRect& r);

// The settings keep the face names their files were written with ("ＭＳ Ｐゴシック"); they are
// mapped to the installed Japanese fonts once at start-up.
void InstallFontSubstitutions();
QFont ToQFont(const core::FontSetting& font);

}  // namespace quodlet::qt
