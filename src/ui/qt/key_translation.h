/*
 * Converts a Qt key event into the logic's KeyPress: three modifier flags and a key code in the
 * desktop's virtual-key numbering. Letters and digits take the code of their uppercase ASCII
 * character, F1 to F24 count up from kF1's code, a fixed set of named keys map one to one, and
 * every other key becomes kNone.
 */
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
  // Example: Qt::Key_C gives 'A' + 2, the code of 'C'; the case of the letter is carried only by
  // the shift flag.
  if (key >= Qt::Key_A && key <= Qt::Key_Z)
    k.key = static_cast<ui::Key>('A' + (key - Qt::Key_A));
  else if (key >= Qt::Key_0 && key <= Qt::Key_9)
    k.key = static_cast<ui::Key>('0' + (key - Qt::Key_0));
  else if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
    k.key = static_cast<ui::Key>(ui::CodeOf(ui::Key::kF1) + (key - Qt::Key_F1));
  else {
    switch (key) {
      case Qt::Key_Backspace:
        k.key = ui::Key::kBackspace;
        break;
      case Qt::Key_Tab:
      // Shift+Tab arrives as Key_Backtab; it becomes Tab, with the shift flag set above still
      // telling the two apart.
      case Qt::Key_Backtab:
        k.key = ui::Key::kTab;
        break;
      case Qt::Key_Return:
      // The main Return key and the keypad's Enter give the same key.
      case Qt::Key_Enter:
        k.key = ui::Key::kEnter;
        break;
      case Qt::Key_Shift:
        k.key = ui::Key::kShift;
        break;
      case Qt::Key_Control:
        k.key = ui::Key::kControl;
        break;
      case Qt::Key_Alt:
        k.key = ui::Key::kAlt;
        break;
      case Qt::Key_Pause:
        k.key = ui::Key::kPause;
        break;
      case Qt::Key_CapsLock:
        k.key = ui::Key::kCapsLock;
        break;
      case Qt::Key_Escape:
        k.key = ui::Key::kEscape;
        break;
      case Qt::Key_Space:
        k.key = ui::Key::kSpace;
        break;
      case Qt::Key_PageUp:
        k.key = ui::Key::kPageUp;
        break;
      case Qt::Key_PageDown:
        k.key = ui::Key::kPageDown;
        break;
      case Qt::Key_End:
        k.key = ui::Key::kEnd;
        break;
      case Qt::Key_Home:
        k.key = ui::Key::kHome;
        break;
      case Qt::Key_Left:
        k.key = ui::Key::kLeft;
        break;
      case Qt::Key_Up:
        k.key = ui::Key::kUp;
        break;
      case Qt::Key_Right:
        k.key = ui::Key::kRight;
        break;
      case Qt::Key_Down:
        k.key = ui::Key::kDown;
        break;
      case Qt::Key_Insert:
        k.key = ui::Key::kInsert;
        break;
      case Qt::Key_Delete:
        k.key = ui::Key::kDelete;
        break;
      case Qt::Key_Help:
        k.key = ui::Key::kHelp;
        break;
      case Qt::Key_NumLock:
        k.key = ui::Key::kNumLock;
        break;
      default:
        k.key = ui::Key::kNone;
        break;
    }
  }
  return k;
}

}  // namespace quodlet::qt
