#pragma once

#include <string>

namespace quodlet::core {

// A font as the settings store it: face name, size in points, bold and italic.
struct FontSetting {
  std::u16string Name;
  int Size = 0;
  bool Bold = false;
  bool Italic = false;
  bool operator==(const FontSetting&) const = default;
};

// The base user-interface font that every window starts from.
inline FontSetting BaseUiFont() {
  return FontSetting{u"MS UI Gothic", 9, false, false};
}

}  // namespace quodlet::core
