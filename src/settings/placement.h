// Window placement and font values as the settings file writes them:
// "0,30,3360,3405,T" (left, top, width, height in twips, shown) and "ＭＳ Ｐゴシック,9,BI".
#pragma once

#include "core/font_setting.h"
#include "core/helpers.h"

#include <optional>
#include <string>
#include <string_view>

namespace quodlet::settings {

using core::FontSetting;

struct WindowPlacement {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool Shown = false;
  bool operator==(const WindowPlacement&) const = default;

  core::TwipsRect Rect() const { return {Left, Top, Width, Height}; }
  void SetRect(const core::TwipsRect& r) {
    Left = r.Left;
    Top = r.Top;
    Width = r.Width;
    Height = r.Height;
  }
};

// Numbers are rounded halves-to-even; Shown only for a fifth field of exactly "T".
WindowPlacement ParseWindowPlacement(std::u16string_view text);
// When the record is shown and the window's live geometry is given, the record takes it first,
// so an open window is written where it is now and a closed one where it was closed.
std::u16string FormatWindowPlacement(WindowPlacement& record,
                                     const std::optional<core::TwipsRect>& live);

// Bold when the third field contains "B", italic when it contains "I".
FontSetting ParseFontSetting(std::u16string_view text);
std::u16string FormatFontSetting(const FontSetting& font);

// A 32-bit integer from a settings number (numeric prefix, halves to even); nothing when it
// does not fit.
std::optional<int> ParseInt32(std::u16string_view text);

}  // namespace quodlet::settings
