// The quick palette: the search options of the active settings section within reach while
// typing searches. It edits the settings in memory; a change takes effect with the next search
// and refreshes the main window's menu marks, which show the same settings. The palette in turn
// follows every refresh of the menus.
#pragma once

#include "core/search_mode.h"
#include "ui/application.h"
#include "ui/keys.h"
#include "ui/main_window.h"
#include "ui/window_system.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quodlet::ui {

// The modes the palette lists, in its order: "標準" comes first and is mode 9.
inline constexpr std::array<core::SearchMode, 9> kPaletteModes = {
    core::SearchMode::kStandard,        core::SearchMode::kDirectory,
    core::SearchMode::kHeadword,        core::SearchMode::kBodyOnly,
    core::SearchMode::kWordInformation, core::SearchMode::kRelatedLinks,
    core::SearchMode::kColumn,          core::SearchMode::kUrl,
    core::SearchMode::kFullText};

struct PaletteState {
  // The mode list's selection; nothing leaves the shown one as it is (a mode the list lacks).
  std::optional<int> mode_item;
  core::MatchType match_type = core::MatchType::kAnywhere;
  bool grep = false;
  // The second box's own tick: while the first box is clear it is kept (greyed), so ticking
  // the first again turns the simplified expressions back on.
  bool grep_mini = false;
  bool grep_mini_enabled = false;
  bool keep_history = false;
  bool operator==(const PaletteState&) const = default;
};

class QuickPaletteView {
 public:
  virtual ~QuickPaletteView() = default;
  virtual void SetModeNames(const std::vector<std::u16string>& names) = 0;
  virtual void ShowState(const PaletteState& state) = 0;
};

class QuickPalette : public MenuStateListener {
 public:
  QuickPalette(Application& app, QuickPaletteView& view, WindowSystem& windows, MainWindow& main);

  // Once, when the window has been created: the mode names and the place from w_Jquick.
  void Load();
  // Every control set from the settings; the settings are not changed by it.
  void Refresh();
  void Activated() { Refresh(); }
  void MenuStateChanged() override { Refresh(); }

  // The user's changes.
  void ChooseMode(int item);
  void ChooseMatchType(int index);
  void SetGrep(bool ticked);
  void SetGrepMini(bool ticked);
  void SetKeepHistory(bool ticked);
  bool HandleKey(const KeyPress& key);
  void Closed();

  const PaletteState& state() const { return state_; }

 private:
  Application& app_;
  QuickPaletteView& view_;
  WindowSystem& windows_;
  MainWindow& main_;
  PaletteState state_;
  bool refreshing_ = false;  // the palette sets its own controls: changes are not the user's
};

}  // namespace quodlet::ui
