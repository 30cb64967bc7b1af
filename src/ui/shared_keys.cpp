/*
 * Maps a key pressed in one program window to the actions every window shares: bringing up or
 * toggling windows by letter, stepping through shown entries, focusing the main window and
 * cancelling a search. The letter table fixes both the Alt/Ctrl letters and the Ctrl+Tab cycle
 * order. Handle tries the fixed keys first and the letters only when none matched, then refreshes
 * the menus.
 */
#include "ui/shared_keys.h"

namespace quodlet::ui {
namespace {

struct WindowLetter {
  char letter;
  WindowId id;
};
constexpr WindowLetter kLetters[] = {{'M', WindowId::Mai},
                                     {'D', WindowId::Disp},
                                     {'K', WindowId::Kanren},
                                     {'U', WindowId::Url},
                                     {'H', WindowId::History}};

}  // namespace

WindowId SharedKeys::NextInCycle(WindowId self) {
  for (size_t i = 0; i < std::size(kLetters); ++i) {
    // The modulo wraps the last window, History, back round to Mai.
    if (kLetters[i].id == self) return kLetters[(i + 1) % std::size(kLetters)].id;
  }
  // An id missing from the table starts the cycle at the main window.
  return WindowId::Mai;
}

bool SharedKeys::Handle(WindowId self, const KeyPress& key) {
  bool used = true;
  if (key.Is(Key::kTab, true) && !key.shift) {
    main_.BringUpWindow(NextInCycle(self));
  } else if (key.Is(Key::kLeft, false, true)) {
    app_.presenter.LogStep(-1);
  } else if (key.Is(Key::kRight, false, true)) {
    app_.presenter.LogStep(+1);
  } else if (key.Is(Key::kTab) && !key.shift) {  // Tab alone: Shift+Tab moves back in the window
    windows_.FocusWindow(WindowId::Mai);
  } else if (key.Is(Key::kEscape)) {
    main_.CancelSearch();
  } else {
    used = false;
    // The loop skips the window's own letter, so a key can never toggle or bring up the window it
    // was pressed in.
    for (const WindowLetter& w : kLetters) {
      if (w.id == self) continue;
      if (key.Is(w.letter, false, true)) {
        main_.BringUpWindow(w.id);
        used = true;
      } else if (key.Is(w.letter, true) && w.id != WindowId::Mai && self != WindowId::Mai) {
        main_.ToggleWindow(w.id);
        used = true;
      }
    }
  }
  main_.RefreshMenus();
  return used;
}

}  // namespace quodlet::ui
