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
