/*
 * Keeps the palette's controls and the active settings section in step. Refresh copies the
 * settings and the current search mode into state_ and pushes them to the view, with refreshing_
 * set so that any change it causes is dropped. Each user change writes the settings or the run
 * state and then calls RefreshMenus on the main window.
 */
#include "ui/quick_palette.h"

#include "search/search.h"
#include "ui/shared_keys.h"
#include "ui/tool_window.h"

namespace quodlet::ui {

QuickPalette::QuickPalette(Application& app, QuickPaletteView& view, WindowSystem& windows,
                           MainWindow& main)
    : app_(app), view_(view), windows_(windows), main_(main) {
  // The simplified expressions count only with the regular ones, so the second box starts as
  // the settings have it.
  state_.grep_mini = app_.settings.Active().GrepMini;
}

void QuickPalette::Load() {
  std::vector<std::u16string> names;
  for (core::SearchMode mode : kPaletteModes)
    names.emplace_back(search::ModeName(mode));
  view_.SetModeNames(names);
  PlaceFromRecord(app_, windows_, WindowId::Jquick, PlacedBy::kPosition);
}

void QuickPalette::Refresh() {
  refreshing_ = true;
  const settings::SectionSettings& sec = app_.settings.Active();
  // A mode the palette does not list leaves mode_item empty, and ShowState then keeps whatever the
  // combo box shows.
  for (size_t i = 0; i < kPaletteModes.size(); ++i) {
    if (kPaletteModes[i] == app_.run.KenMode) state_.mode_item = static_cast<int>(i);
  }
  if (std::find(kPaletteModes.begin(), kPaletteModes.end(), app_.run.KenMode) ==
      kPaletteModes.end()) {
    state_.mode_item.reset();
  }
  state_.match_type = sec.IttiZenKo;
  state_.grep = sec.Grep;
  state_.grep_mini_enabled = sec.Grep;
  // With Grep off the stored GrepMini is false, so state_.grep_mini is left alone and keeps the
  // box's own tick for when Grep comes back.
  if (sec.Grep) state_.grep_mini = sec.GrepMini;
  state_.keep_history = sec.DispHistoryGet;
  view_.ShowState(state_);
  refreshing_ = false;
}

void QuickPalette::ChooseMode(int item) {
  // Items outside the list, such as -1 from an emptied combo box, are dropped.
  if (refreshing_ || item < 0 || item >= static_cast<int>(kPaletteModes.size())) return;
  // By its name, as the menu's mode items are: "標準" is mode 9, not mode 0.
  const std::optional<core::SearchMode> mode =
      search::ModeByName(search::ModeName(kPaletteModes[item]));
  if (!mode) return;
  app_.run.KenMode = *mode;
  main_.RefreshMenus();
}

void QuickPalette::ChooseMatchType(int index) {
  if (refreshing_) return;
  const std::optional<core::MatchType> type = core::MatchTypeFromNumber(index);
  if (!type) return;
  app_.settings.Active().IttiZenKo = *type;
  main_.RefreshMenus();
}

void QuickPalette::SetGrep(bool ticked) {
  if (refreshing_) return;
  state_.grep = ticked;
  state_.grep_mini_enabled = ticked;
  settings::SectionSettings& sec = app_.settings.Active();
  sec.Grep = ticked;
  // Off with the regular expressions go the simplified ones; back on, the second box's tick
  // counts again.
  sec.GrepMini = ticked && state_.grep_mini;
  main_.RefreshMenus();
}

void QuickPalette::SetGrepMini(bool ticked) {
  if (refreshing_) return;
  state_.grep_mini = ticked;
  settings::SectionSettings& sec = app_.settings.Active();
  // Stored only while Grep is on; otherwise the tick lives in state_ alone.
  sec.GrepMini = sec.Grep && ticked;
  main_.RefreshMenus();
}

void QuickPalette::SetKeepHistory(bool ticked) {
  if (refreshing_) return;
  app_.settings.Active().DispHistoryGet = ticked;
  main_.RefreshMenus();
}

bool QuickPalette::HandleKey(const KeyPress& key) {
  // Keys that SharedKeys does not handle return false and go on to the focused control.
  return SharedKeys(app_, main_, windows_).Handle(WindowId::Jquick, key);
}

void QuickPalette::Closed() {
  CloseToolWindow(app_, windows_, main_, WindowId::Jquick, PlacedBy::kPosition);
}

}  // namespace quodlet::ui
