// The settings file quodlet.ini: global keys, named sections of per-section keys (one active),
// the display history and the help-text excerpt list. Every key is one row of the key table
// (settings_keys.h), which drives the built-in defaults, reading and writing; the defaults are
// fed through the same line reader as the file, so both follow one set of rules.
//
// What the file holds is kept in two parts: the configuration (Settings), which the options
// dialog edits, and the state a run changes as it goes (RunState: the search mode, the
// windows' places and shown flags, the display history), which is written back with it.
#pragma once

#include "core/boot_mode.h"
#include "core/command_line.h"
#include "core/helpers.h"
#include "core/search_mode.h"
#include "settings/placement.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quodlet::settings {

// The clipboard layout options. Gname and Plug are never stored in the file.
struct ClipOptions {
  bool Gname = false;
  bool Fname = false;
  bool Dicver = false;
  bool Tname = false;
  bool Tsub = false;
  bool Timi = false;
  bool Column = false;
  bool Yourei = false;
  bool Url = false;
  bool Plug = false;
  bool Ruigi = false;
  bool Taigi = false;
  bool GenBun = false;
  std::u16string Ref;
  int Indent = 0;  // 0 none, 1 eight blanks, 2 a tab
  bool operator==(const ClipOptions&) const = default;
};

struct SectionSettings {
  std::u16string Name;
  bool ViewColumn = false;
  bool ViewYourei = false;
  bool SortKanren = false;
  bool SortHistory = false;
  bool Grep = false;
  bool GrepMini = false;
  bool BlankAll = false;
  bool NameEng = false;
  bool Douon = false;
  core::MatchType IttiZenKo = core::MatchType::kAnywhere;
  int PrtSize = 0;
  bool DispHistoryGet = false;
  int DispHistoryNum = 0;
  bool ConnectCR = false;
  bool InsertCR = false;
  ClipOptions Clip;
  bool operator==(const SectionSettings&) const = default;
};

// One help-text excerpt: where it starts and ends in which text file.
struct ManualEntry {
  std::u16string RawValue;  // written back unchanged
  std::u16string Title;
  std::u16string FileName;  // empty: the glossary's main manual file
  int State = 0;
  int StartLine = 0;
  std::u16string StartMarker;
  int StartRule = 0;
  int Skip = 0;
  int EndRule = 0;
  std::u16string EndMarker;
  bool operator==(const ManualEntry&) const = default;
};

struct HelpUrl {
  std::u16string Title;
  std::u16string Url;
  bool operator==(const HelpUrl&) const = default;
};

enum class WindowId { Mai, Url, Disp, Kanren, History, Jdata, Jinfo, Jquick };
inline constexpr int kWindowCount = 8;
enum class FontId { MaiA, MaiB, Url, DispA, DispYomi, DispB, DispC, Kanren, History, Prt };
inline constexpr int kFontCount = 10;

// The key of each window and font, in the order the file lists them.
std::u16string_view WindowKey(WindowId id);
std::u16string_view FontKey(FontId id);

struct Settings {
  // Dictionary and plug-in folders: as written in the file, and resolved for use.
  std::vector<std::u16string> LexaFolderRaw;
  std::vector<std::u16string> LexaFolders;
  std::vector<std::u16string> PluginFolderRaw;
  std::vector<std::u16string> PluginFolders;
  std::u16string VxiFolder;
  core::BootMode BootMode = core::BootMode::kIndex;
  bool MinTray = false;
  int PluginOpen = 0;
  std::u16string PluginViewer;
  int UrlOpen = 0;
  std::u16string UrlViewer;
  std::array<HelpUrl, 11> HelpUrls;  // slot 10 is read but never written
  std::array<FontSetting, kFontCount> Fonts;
  std::vector<ManualEntry> ManualEntries;
  std::vector<SectionSettings> Sections = std::vector<SectionSettings>(1);
  int SectionIndex = 0;
  int NoOverWriteINI = 0;

  SectionSettings& Active() { return Sections[SectionIndex]; }
  const SectionSettings& Active() const { return Sections[SectionIndex]; }
  FontSetting& Font(FontId id) { return Fonts[static_cast<int>(id)]; }
  const FontSetting& Font(FontId id) const { return Fonts[static_cast<int>(id)]; }
};

// What a run changes as it goes, written back with the settings.
struct RunState {
  core::SearchMode KenMode = core::SearchMode::kStandard;
  std::array<WindowPlacement, kWindowCount> Windows;
  // Which placements a settings line gave, as opposed to the built-in defaults (the first start
  // lays the windows out itself).
  std::array<bool, kWindowCount> WindowsSaved{};
  // Entry keys, most recent first.
  std::vector<std::u16string> DispHistory;

  WindowPlacement& Window(WindowId id) { return Windows[static_cast<int>(id)]; }
  const WindowPlacement& Window(WindowId id) const { return Windows[static_cast<int>(id)]; }
};

// Appends "\" or "/" when missing; ".\x" and "./x" become the working folder followed by "x";
// "..\x" gets the working folder put in front. Resolved values use "/" throughout.
std::u16string ResolveFolderPath(std::u16string_view text, std::u16string_view working_folder);

// Reads lines of the file (or of the built-in defaults) into the settings and the run state.
class SettingsReader {
 public:
  SettingsReader(Settings& settings, RunState& run, std::u16string_view working_folder)
      : settings_(settings), run_(run), working_folder_(working_folder) {}

  // Interprets one line: a section line, a setting, or a comment.
  void ApplyLine(std::u16string_view line);
  // A line of the file as its bytes.
  void ApplyFileLine(std::string_view raw);
  // From now on the first line of each repeatable key (folders, history, help links) replaces
  // the list instead of extending it, as the file's own lines replace the defaults.
  void StartReplacingLists();
  void StopReplacingLists();
  // The section that per-section lines apply to.
  void SetCurrentSection(int index) { current_section_ = index; }

 private:
  friend struct KeyActions;
  void ApplySection(std::u16string name);
  Settings& settings_;
  RunState& run_;
  std::u16string working_folder_;
  int current_section_ = 0;
  bool replace_lexa_folders_ = false;
  bool replace_plugin_folders_ = false;
  bool replace_history_ = false;
  bool replace_help_urls_ = false;
};

// Every setting back to its built-in default; [default] becomes current and active.
void SetDefaultSettings(Settings& s, RunState& run, std::u16string_view working_folder);
void SetDefaultFonts(Settings& s);

// Defaults, then the file when it exists, then `extra_lines` (as if they followed the file,
// per-section keys going to the section the command line chooses), then the command-line
// overrides.
void LoadSettingsFrom(Settings& s, RunState& run, std::u16string_view path,
                      const core::CommandLine& options, std::u16string_view working_folder,
                      const std::vector<std::u16string>& extra_lines = {});

// The live geometry of the program's windows, read when the file is written.
class LiveWindows {
 public:
  virtual ~LiveWindows() = default;
  virtual std::optional<core::TwipsRect> Geometry(WindowId id) = 0;
};

enum class SaveResult { Written, Skipped, Failed };
// Writes the whole file through a temporary file renamed over the old one. Skipped when
// NoOverWriteINI is 1 or the file is read-only. The records of open windows take their live
// geometry first.
SaveResult SaveSettingsTo(const Settings& s, RunState& run, std::u16string_view path,
                          std::u16string_view app_version, LiveWindows* live);
// The file's text as SaveSettingsTo writes it (Shift-JIS, CR LF).
std::string FormatSettingsFile(const Settings& s, RunState& run, std::u16string_view app_version,
                               LiveWindows* live);

}  // namespace quodlet::settings
