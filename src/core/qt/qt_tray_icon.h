// The program's icon in the desktop's notification area, through QSystemTrayIcon.
#pragma once

#include "core/tray_icon.h"

#include <QIcon>
#include <QSystemTrayIcon>

#include <functional>

namespace quodlet::qt {

// The program's icon, drawn here so that it needs no image plug-in: a lens of tiles over a
// handle, as the installed quodlet.svg shows it.
QIcon ProgramIcon();

class QtTrayIcon : public core::TrayIcon {
 public:
  QtTrayIcon();
  bool Available() override;
  void Show(const std::u16string& tooltip) override;
  void Remove() override;

  // Called for each click on the icon.
  std::function<void(core::TrayClick)> on_click;

 private:
  void Clicked(QSystemTrayIcon::ActivationReason reason);
  QSystemTrayIcon icon_;
};

}  // namespace quodlet::qt
