// The program's icon in the desktop's notification area. The Qt layer implements it; tests
// use a fake. Where the desktop has no notification area the icon is not available, and the
// program never hides itself there.
#pragma once

#include <string>

namespace quodlet::core {

// How the user clicked the icon.
enum class TrayClick { kLeft, kRight, kMiddle, kDouble };

class TrayIcon {
 public:
  virtual ~TrayIcon() = default;
  virtual bool Available() = 0;
  virtual void Show(const std::u16string& tooltip) = 0;
  virtual void Remove() = 0;
};

}  // namespace quodlet::core
