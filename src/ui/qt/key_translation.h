#pragma once

#include "ui/keys.h"

#include <QKeyEvent>

namespace quodlet::qt {

// A Qt key event as the window logic takes keys: the desktop's virtual-key code and modifiers.
inline ui::KeyPress ToKeyPress(const QKeyEvent& e) {
  ui::KeyPress k;
  k.ctrl = e.modifiers() & Qt::ControlModifier;
  k.alt = e.modifiers() & Qt::AltModifier;
  k.shift = e.modifiers() & Qt::ShiftModifier;
  const int key = e.key();
  if (key >= Qt::Key_A && key <= Qt::Key_Z)
    k.code = 'A' + (key - Qt::Key_A);
  else if (key >= Qt::Key_0 && key <= Qt::Key_9)
    k.code = '0' + (key - Qt::Key_0);
  else if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
    k.code = ui::vk::kF1 + (key - Qt::Key_F1);
  else {
    switch (key) {
      case Qt::Key_Backspace:
        k.code = ui::vk::kBackspace;
        break;
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
        k.code = ui::vk::kTab;
        break;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        k.code = ui::vk::kEnter;
        break;
      case Qt::Key_Shift:
        k.code = ui::vk::kShift;
        break;
      case Qt::Key_Control:
        k.code = ui::vk::kControl;
        break;
      case Qt::Key_Alt:
        k.code = ui::vk::kAlt;
        break;
      case Qt::Key_Pause:
        k.code = 19;
        break;
      case Qt::Key_CapsLock:
        k.code = 20;
        break;
      case Qt::Key_Escape:
        k.code = ui::vk::kEscape;
        break;
      case Qt::Key_Space:
        k.code = ui::vk::kSpace;
        break;
      case Qt::Key_PageUp:
        k.code = ui::vk::kPageUp;
        break;
      case Qt::Key_PageDown:
        k.code = ui::vk::kPageDown;
        break;
      case Qt::Key_End:
        k.code = ui::vk::kEnd;
        break;
      case Qt::Key_Home:
        k.code = ui::vk::kHome;
        break;
      case Qt::Key_Left:
        k.code = ui::vk::kLeft;
        break;
      case Qt::Key_Up:
        k.code = ui::vk::kUp;
        break;
      case Qt::Key_Right:
        k.code = ui::vk::kRight;
        break;
      case Qt::Key_Down:
        k.code = ui::vk::kDown;
        break;
      case Qt::Key_Insert:
        k.code = ui::vk::kInsert;
        break;
      case Qt::Key_Delete:
        k.code = ui::vk::kDelete;
        break;
      case Qt::Key_Help:
        k.code = ui::vk::kHelp;
        break;
      case Qt::Key_NumLock:
        k.code = ui::vk::kNumLock;
        break;
      default:
        k.code = 0;
        break;
    }
  }
  return k;
}

}  // namespace quodlet::qt
