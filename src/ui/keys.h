// Keys as the window logic sees them: the desktop's virtual-key codes with their modifiers.
// The widgets translate their key events into these and ask the logic what to do.
#pragma once

namespace quodlet::ui {

namespace vk {
inline constexpr int kBackspace = 8, kTab = 9, kEnter = 13, kShift = 16, kControl = 17, kAlt = 18,
                     kEscape = 27, kSpace = 32, kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36,
                     kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kInsert = 45, kDelete = 46,
                     kHelp = 47, kF1 = 112, kNumLock = 144;
// Letters are their capital ASCII codes ('A' = 65), digits their ASCII codes.
}  // namespace vk

struct KeyPress {
  int code = 0;
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
  bool Is(int c, bool with_ctrl = false, bool with_alt = false) const {
    return code == c && ctrl == with_ctrl && alt == with_alt;
  }
};

}  // namespace quodlet::ui
