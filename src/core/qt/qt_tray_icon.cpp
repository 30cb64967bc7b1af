/*
 * Draws the program's icon in code at several sizes and shows it in the notification area. The
 * icon's activated signal reaches Clicked through a queued connection. Clicked turns Qt's
 * activation reasons into core::TrayClick values for on_click.
 */
#include "core/qt/qt_tray_icon.h"

#include "core/qt/qt_text.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace quodlet::qt {
namespace {

// Drawn in a 64-unit square that is scaled to `size`, so at 16 pixels each unit is a quarter
// pixel. The transparent fill leaves only the shapes visible.
QPixmap DrawIcon(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 64.0, size / 64.0);
  const QColor ink(0x1f, 0x2a, 0x44);
  const QColor orange(0xe0, 0x89, 0x3a);
  p.setPen(QPen(ink, 1.5));
  p.setBrush(QColor(0x5b, 0x6e, 0x8c));
  p.drawRoundedRect(QRectF(27, 36, 10, 22), 2, 2);
  p.setBrush(orange);
  p.drawRoundedRect(QRectF(20, 54, 24, 8), 2, 2);
  p.setPen(QPen(ink, 2.5));
  p.setBrush(QColor(0xf4, 0xf0, 0xe6));
  // The lens comes after the handle and base, so its ellipse covers the top of the handle.
  p.drawEllipse(QPointF(32, 22), 28, 19);
  p.setPen(Qt::NoPen);
  p.setBrush(orange);
  // The two tiles sit inside the lens, and the grid drawn next lies over them.
  p.drawRect(QRectF(33, 17, 10, 11));
  p.setBrush(QColor(0xc9, 0xd6, 0xe3));
  p.drawRect(QRectF(21, 17, 10, 11));
  p.setPen(QPen(ink, 1.2));
  p.setBrush(Qt::NoBrush);
  QPainterPath grid;
  for (double y : {16.0, 29.0}) {
    grid.moveTo(6, y);
    grid.lineTo(58, y);
  }
  for (double x : {22.0, 42.0}) {
    grid.moveTo(x, 10);
    grid.lineTo(x, 16);
  }
  for (double x : {20.0, 32.0, 44.0}) {
    grid.moveTo(x, 16);
    grid.lineTo(x, 29);
  }
  p.drawPath(grid);
  return pixmap;
}

}  // namespace

QIcon ProgramIcon() {
  QIcon icon;
  // Adds one pixmap per size, so QIcon can use a drawn size close to the one asked for.
  for (int size : {16, 22, 24, 32, 48, 64})
    icon.addPixmap(DrawIcon(size));
  return icon;
}

QtTrayIcon::QtTrayIcon() {
  icon_.setIcon(ProgramIcon());
  // Queued: a click removes the icon, which must not happen while the icon is still handling
  // the mouse event that reported it.
  QObject::connect(
      &icon_, &QSystemTrayIcon::activated, &icon_, [this](auto reason) { Clicked(reason); },
      Qt::QueuedConnection);
}

void QtTrayIcon::Clicked(QSystemTrayIcon::ActivationReason reason) {
  // Without a handler, clicks are dropped.
  if (!on_click) return;
  switch (reason) {
    case QSystemTrayIcon::Trigger:
      on_click(core::TrayClick::kLeft);
      break;
    case QSystemTrayIcon::Context:
      on_click(core::TrayClick::kRight);
      break;
    case QSystemTrayIcon::MiddleClick:
      on_click(core::TrayClick::kMiddle);
      break;
    case QSystemTrayIcon::DoubleClick:
      on_click(core::TrayClick::kDouble);
      break;
    // An unknown reason reports no click.
    case QSystemTrayIcon::Unknown:
      break;
  }
}

bool QtTrayIcon::Available() {
  return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTrayIcon::Show(const std::u16string& tooltip) {
  icon_.setToolTip(Q(tooltip));
  icon_.show();
}

// Only hides the icon, so a later Show brings it back with its connection intact.
void QtTrayIcon::Remove() {
  icon_.hide();
}

}  // namespace quodlet::qt
