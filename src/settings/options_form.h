// What the options dialog edits: a working copy of the settings it shows, read from the live
// settings when the dialog opens and stored back in a fixed order by "OK", and the rules for
// what may be typed into its boxes.
#pragma once

#include "settings/settings.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quodlet::settings {

// The fonts in the order the dialog lists them, with the names it lists them by.
struct FontTarget {
  FontId id;
  std::u16string_view caption;
};
inline constexpr std::array<FontTarget, kFontCount> kFontTargets = {{
    {FontId::MaiA, u"メインウインドウ 入力部"},
    {FontId::MaiB, u"メインウインドウ 検索結果部"},
    {FontId::DispA, u"表示ウインドウ タイトル"},
    {FontId::DispYomi, u"表示ウインドウ 読み"},
    {FontId::DispB, u"表示ウインドウ 単語情報"},
    {FontId::DispC, u"表示ウインドウ 本文"},
    {FontId::Kanren, u"関連語ウインドウ"},
    {FontId::Url, u"URL/プラグインウインドウ"},
    {FontId::History, u"ヒストリウインドウ"},
    {FontId::Prt, u"印刷文字"},
}};

// The paper sizes the printer is set to, listed in the order of their codes from 8 (PrtSize).
inline constexpr std::array<std::u16string_view, 6> kPaperSizeNames = {
    u"A3  297 x 420 mm", u"A4  210 x 297 mm", u"A4small",
    u"A5  148 x 210 mm", u"B4  250 x 354 mm", u"B5  182 x 257 mm"};
inline constexpr int kFirstPaperCode = 8;
// The list position of a paper size code; a code outside the list shows as A4, the size the
// printer falls back to.
int PaperIndexOf(int paper_code);

inline constexpr int kMinFontSize = 8;
inline constexpr int kMaxFontSize = 99;
inline constexpr int kMaxHistorySize = 1000;

struct OptionsForm {
  core::BootMode boot_mode = core::BootMode::kIndex;
  // 表示
  bool view_column = false;
  bool view_yourei = false;
  bool connect_cr = false;
  bool insert_cr = false;
  bool douon = false;
  bool name_eng = false;
  bool blank_all = false;
  int paper_index = 1;
  // 補助
  bool grep = false;
  bool grep_mini = false;  // the box; stored only together with grep
  core::MatchType match_type = core::MatchType::kAnywhere;
  bool sort_kanren = false;
  bool sort_history = false;
  bool keep_history = false;
  std::u16string history_size;  // as typed
  ClipOptions clip;
  // フォルダ: raw values, as the file holds them, and the text boxes beside the lists.
  std::vector<std::u16string> lexa_folders;
  std::u16string lexa_folder_text;
  std::vector<std::u16string> plugin_folders;
  std::u16string plugin_folder_text;
  // ビューワ
  int plugin_open = 0;
  std::u16string plugin_viewer;
  int url_open = 0;
  std::u16string url_viewer;
  // フォント他
  bool min_tray = false;
  std::array<core::FontSetting, kFontCount> fonts;  // in kFontTargets order
  int font_target = 0;

  // The simplified expressions go with regular expressions only.
  bool grep_mini_enabled() const { return grep; }
  // A viewer box matters only when its viewer is chosen; otherwise it looks inactive.
  bool plugin_viewer_used() const { return plugin_open != 0; }
  bool url_viewer_used() const { return url_open != 0; }
  const core::FontSetting& font() const { return fonts[static_cast<size_t>(font_target)]; }
  core::FontSetting& font() { return fonts[static_cast<size_t>(font_target)]; }
  bool operator==(const OptionsForm&) const = default;
};

// Every control's value from the live settings of the active section.
OptionsForm ReadOptionsForm(const Settings& s);

// What "OK" changed that other parts of the program have to follow.
struct OptionsStored {
  bool display_flags_changed = false;  // ViewColumn, ViewYourei, ConnectCR or InsertCR
  bool history_resized = false;
  bool boot_mode_changed = false;
};

// Stores the form into the live settings: the active section's flags and numbers, the folder
// lists (resolved against `working_folder`), the history keeping and size (the history list is
// cut to the new size), the viewers, the clip options, the fonts, MinTray and the boot mode.
OptionsStored StoreOptionsForm(const OptionsForm& form, Settings& s, RunState& run,
                               std::u16string_view working_folder);

// GrepMini is stored set only together with Grep, whatever its box shows.
bool StoredGrepMini(bool grep, bool grep_mini_ticked);

// The history size box keeps digits and "." only, and a number above 1000 becomes "1000".
std::u16string FilterHistorySizeText(std::u16string_view typed);
// The number a box holds, rounded (halves to even); nothing when it holds no digit.
std::optional<int> NumberInBox(std::u16string_view text);
int ClampFontSize(int size);

// The text without CR and LF: a line break in a value would end its line in quodlet.ini and
// start another key there.
std::u16string WithoutLineBreaks(std::u16string_view text);

enum class FolderEntryCheck { kOk, kEmpty, kLineBreak, kNotFound, kNotAFolder };
// Whether a folder typed into the dialog can go into a folder list: it has to name an
// existing folder (relative values are resolved as the file's values are).
FolderEntryCheck CheckFolderEntry(std::u16string_view text, std::u16string_view working_folder);

// "全ての設定を初期値に戻す": the configuration back to the built-in defaults, the active section
// (which stays active) included. What a run has gathered (the history, the search mode and the
// windows' places) and the sections not active are kept.
void ResetSettingsToDefaults(Settings& s, std::u16string_view working_folder);

}  // namespace quodlet::settings
