// The main window's menus as data: captions, check marks and enabled states, recomputed from
// the shared state whenever something changes them.
#pragma once

#include "core/search_mode.h"

#include <array>
#include <optional>
#include <string>

namespace quodlet::ui {

// The mode items in menu order and the mode each stands for; item 3 (reading) and item 10 (no
// mode) are hidden.
inline constexpr std::array<std::optional<core::SearchMode>, 11> kModeMenuModes = {
    core::SearchMode::kStandard,
    core::SearchMode::kDirectory,
    core::SearchMode::kHeadword,
    core::SearchMode::kReading,
    core::SearchMode::kBodyOnly,
    core::SearchMode::kWordInformation,
    core::SearchMode::kRelatedLinks,
    core::SearchMode::kColumn,
    core::SearchMode::kUrl,
    core::SearchMode::kFullText,
    std::nullopt};

struct MenuState {
  std::array<std::u16string, 11> mode_captions;
  std::array<bool, 11> mode_visible{};
  std::array<bool, 11> mode_checked{};
  std::array<bool, 4> match_checked{};
  bool grep_checked = false;
  bool grep_mini_checked = false;
  bool grep_mini_enabled = false;
  bool keep_history_checked = false;
  bool display_checked = false;
  bool related_checked = false;
  bool url_checked = false;
  bool history_checked = false;
  bool dictionary_data_checked = false;
  bool dictionary_info_checked = false;
  bool quick_palette_checked = false;
  bool clip_manager_enabled = false;
  bool print_enabled = false;
  bool settings_enabled = false;
  bool tray_enabled = false;  // only where the desktop has a notification area
  std::u16string settings_tooltip;  // why "設定(&R)" is disabled
  bool search_pane_visible = true;
  // Help links: an empty caption hides the item, "-" makes it a separator.
  std::array<std::u16string, 10> web_captions;
};

}  // namespace quodlet::ui
