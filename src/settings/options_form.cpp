/*
 * Moves option values between the live settings and the dialog's OptionsForm. ReadOptionsForm
 * copies the active section and the global values into the form, and StoreOptionsForm writes them
 * back, reporting in OptionsStored what others must follow. On the way back, line breaks are
 * stripped, numbers are clamped and folders are resolved against the working folder. The remaining
 * helpers filter and parse the history size box, check a typed folder entry, and put the
 * configuration back to its defaults.
 */
#include "settings/options_form.h"

#include "core/file_system.h"

#include <algorithm>
#include <climits>

namespace quodlet::settings {

// Codes map to list positions from kFirstPaperCode: code 8 gives 0 (A3) and code 13 gives 5 (B5).
// Code 14 or code 7 falls outside the list and gives 1.
int PaperIndexOf(int paper_code) {
  const int index = paper_code - kFirstPaperCode;
  if (index < 0 || index >= static_cast<int>(kPaperSizeNames.size())) return 1;
  return index;
}

OptionsForm ReadOptionsForm(const Settings& s) {
  const SectionSettings& sec = s.Active();
  OptionsForm f;
  f.boot_mode = s.BootMode;
  f.view_column = sec.ViewColumn;
  f.view_yourei = sec.ViewYourei;
  f.connect_cr = sec.ConnectCR;
  f.insert_cr = sec.InsertCR;
  f.douon = sec.Douon;
  f.name_eng = sec.NameEng;
  f.blank_all = sec.BlankAll;
  f.paper_index = PaperIndexOf(sec.PrtSize);
  f.grep = sec.Grep;
  f.grep_mini = sec.GrepMini;
  f.match_type = sec.IttiZenKo;
  f.sort_kanren = sec.SortKanren;
  f.sort_history = sec.SortHistory;
  f.keep_history = sec.DispHistoryGet;
  f.history_size = core::ToText(sec.DispHistoryNum);
  f.clip = sec.Clip;
  f.lexa_folders = s.LexaFolderRaw;
  f.plugin_folders = s.PluginFolderRaw;
  f.plugin_open = s.PluginOpen;
  f.plugin_viewer = s.PluginViewer;
  f.url_open = s.UrlOpen;
  f.url_viewer = s.UrlViewer;
  f.min_tray = s.MinTray;
  for (size_t i = 0; i < kFontTargets.size(); ++i)
    f.fonts[i] = s.Font(kFontTargets[i].id);
  return f;
}

OptionsStored StoreOptionsForm(const OptionsForm& f, Settings& s, RunState& run,
                               std::u16string_view working_folder) {
  OptionsStored out;
  SectionSettings& sec = s.Active();
  // This has to be worked out before the four assignments below, which make the old and new values
  // equal.
  out.display_flags_changed = sec.ViewColumn != f.view_column || sec.ViewYourei != f.view_yourei ||
                              sec.ConnectCR != f.connect_cr || sec.InsertCR != f.insert_cr;
  sec.ViewColumn = f.view_column;
  sec.ViewYourei = f.view_yourei;
  sec.ConnectCR = f.connect_cr;
  sec.InsertCR = f.insert_cr;
  sec.BlankAll = f.blank_all;
  sec.NameEng = f.name_eng;
  sec.Douon = f.douon;
  sec.SortKanren = f.sort_kanren;
  sec.SortHistory = f.sort_history;
  sec.Grep = f.grep;
  sec.GrepMini = StoredGrepMini(f.grep, f.grep_mini);
  sec.IttiZenKo = f.match_type;
  // Passing the index through PaperIndexOf stores only codes from the list. A form index of 7
  // becomes code 15, which is off the list, so it maps to index 1 and is stored as code 9.
  sec.PrtSize = kFirstPaperCode + PaperIndexOf(kFirstPaperCode + f.paper_index);

  // Each list is rebuilt from scratch, so raw and resolved stay the same length with matching
  // positions. The resolved path comes from the raw value after its line breaks are stripped.
  auto store_folders = [&](const std::vector<std::u16string>& list,
                           std::vector<std::u16string>& raw,
                           std::vector<std::u16string>& resolved) {
    raw.clear();
    resolved.clear();
    for (const std::u16string& value : list) {
      raw.push_back(WithoutLineBreaks(value));
      resolved.push_back(ResolveFolderPath(raw.back(), working_folder));
    }
  };
  store_folders(f.lexa_folders, s.LexaFolderRaw, s.LexaFolders);
  store_folders(f.plugin_folders, s.PluginFolderRaw, s.PluginFolders);

  sec.DispHistoryGet = f.keep_history;
  // An empty box leaves the size as it was rather than throwing the whole history away.
  if (std::optional<int> n = NumberInBox(f.history_size)) {
    // The size is kept within 0 to 1000, so a typed 1500 is stored as 1000. The history list is
    // only ever cut, never grown. history_resized is reported whenever the size changes, even if
    // no entry was dropped.
    const int size = std::clamp(*n, 0, kMaxHistorySize);
    if (size != sec.DispHistoryNum) {
      sec.DispHistoryNum = size;
      if (run.DispHistory.size() > static_cast<size_t>(size)) run.DispHistory.resize(size);
      out.history_resized = true;
    }
  }

  s.PluginOpen = f.plugin_open;
  s.PluginViewer = WithoutLineBreaks(f.plugin_viewer);
  s.UrlOpen = f.url_open;
  s.UrlViewer = WithoutLineBreaks(f.url_viewer);
  sec.Clip = f.clip;
  // The clip options are copied whole first, then Ref is replaced by its stripped text.
  sec.Clip.Ref = WithoutLineBreaks(f.clip.Ref);
  for (size_t i = 0; i < kFontTargets.size(); ++i) {
    core::FontSetting font = f.fonts[i];
    font.Name = WithoutLineBreaks(font.Name);
    font.Size = ClampFontSize(font.Size);
    s.Font(kFontTargets[i].id) = font;
  }
  s.MinTray = f.min_tray;
  // Compared before assigning, as with the display flags.
  out.boot_mode_changed = s.BootMode != f.boot_mode;
  s.BootMode = f.boot_mode;
  return out;
}

bool StoredGrepMini(bool grep, bool grep_mini_ticked) {
  return grep && grep_mini_ticked;
}

std::u16string FilterHistorySizeText(std::u16string_view typed) {
  std::u16string text;
  for (char16_t c : typed) {
    if ((c >= u'0' && c <= u'9') || c == u'.') text.push_back(c);
  }
  // Non-digits are dropped before the check, so "12a34" becomes "1234", which exceeds the limit
  // and comes back as "1000".
  if (core::NumericPrefix(text) > kMaxHistorySize) return core::ToText(kMaxHistorySize);
  return text;
}

std::optional<int> NumberInBox(std::u16string_view text) {
  std::u16string_view t = core::TrimBlanks(text);
  size_t i = 0;
  if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) ++i;
  while (i < t.size() && t[i] >= u'0' && t[i] <= u'9')
    ++i;
  // A number needs a digit right before position i, or a "." followed by a digit. So ".5" and
  // "+.5" count, but "-", "." or "+." alone give nothing. "2.5" rounds to 2 and "3.5" to 4.
  bool digits = i > 0 && t[i - 1] >= u'0' && t[i - 1] <= u'9';
  if (i < t.size() && t[i] == u'.' && i + 1 < t.size() && t[i + 1] >= u'0' && t[i + 1] <= u'9') {
    digits = true;
  }
  if (!digits) return std::nullopt;
  const double v = core::NumericPrefix(t);
  // Beyond the range of a size, the nearest end of that range.
  if (v >= INT_MAX) return INT_MAX;
  if (v <= INT_MIN) return INT_MIN;
  return static_cast<int>(core::RoundHalfEven(v));
}

int ClampFontSize(int size) {
  return std::clamp(size, kMinFontSize, kMaxFontSize);
}

std::u16string WithoutLineBreaks(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    if (c != u'\r' && c != u'\n') out.push_back(c);
  }
  return out;
}

FolderEntryCheck CheckFolderEntry(std::u16string_view text, std::u16string_view working_folder) {
  // Line breaks are checked before trimming, so a value holding CR or LF is never resolved or
  // looked up.
  if (text.find_first_of(u"\r\n") != std::u16string_view::npos) return FolderEntryCheck::kLineBreak;
  if (core::TrimBlanks(text).empty()) return FolderEntryCheck::kEmpty;
  const std::u16string resolved = ResolveFolderPath(text, working_folder);
  if (core::FolderExists(resolved)) return FolderEntryCheck::kOk;
  // Trailing separators are removed so that a path naming a file, typed with a separator at its
  // end, is still found as a file and reported as not a folder.
  std::u16string as_file = resolved;
  while (!as_file.empty() && as_file.back() == core::kPathSeparator)
    as_file.pop_back();
  return core::FileExists(as_file) ? FolderEntryCheck::kNotAFolder : FolderEntryCheck::kNotFound;
}

void ResetSettingsToDefaults(Settings& s, std::u16string_view working_folder) {
  // Working on a copy of s keeps everything SetDefaultSettings does not overwrite. Its RunState
  // defaults go into a throwaway object, so the run's history is untouched.
  Settings fresh = s;
  RunState unused;
  SetDefaultSettings(fresh, unused, working_folder);
  // The defaults were written into [default]; they go to the section in use instead.
  SectionSettings defaults = fresh.Sections[0];
  defaults.Name = s.Active().Name;
  defaults.Clip.Gname = false;
  defaults.Clip.Plug = false;
  fresh.Sections = s.Sections;
  fresh.SectionIndex = s.SectionIndex;
  fresh.Active() = defaults;
  fresh.NoOverWriteINI = s.NoOverWriteINI;
  s = std::move(fresh);
}

}  // namespace quodlet::settings
