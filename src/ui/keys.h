// Keys as the window logic sees them: the desktop's virtual-key codes with their modifiers.
// The widgets translate their key events into these and ask the logic what to do.
#pragma once

namespace quodlet::ui {

enum class Key : int {
  kNone = 0,
  kBackspace = 8,
  kTab = 9,
  kEnter = 13,
  kShift = 16,
  kControl = 17,
  kAlt = 18,
  kPause = 19,
  kCapsLock = 20,
  kEscape = 27,
  kSpace = 32,
  kPageUp = 33,
  kPageDown = 34,
  kEnd = 35,
  kHome = 36,
  kLeft = 37,
  kUp = 38,
  kRight = 39,
  kDown = 40,
  kInsert = 45,
  kDelete = 46,
  kHelp = 47,
  kF1 = 112,
  kNumLock = 144,
  // Letters are their capital ASCII codes ('A' = 65), digits their ASCII codes: LetterKey.
};

inline constexpr Key LetterKey(char c) {
  return static_cast<Key>(c);
}
inline constexpr int CodeOf(Key k) {
  return static_cast<int>(k);
}

struct KeyPress {
  Key key = Key::kNone;
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
  bool Is(Key k, bool with_ctrl = false, bool with_alt = false) const {
    return key == k && ctrl == with_ctrl && alt == with_alt;
  }
  bool Is(char letter, bool with_ctrl = false, bool with_alt = false) const {
    return Is(LetterKey(letter), with_ctrl, with_alt);
  }
};

}  // namespace quodlet::ui
