/*
 * Reads and writes the settings file by walking the key tables in settings_keys. Each line is
 * split into a key and a value and handed, through std::visit on the key's field kind, to a
 * KeyActions handler that updates Settings or RunState. Writing walks the same tables in the same
 * order and emits lines in the "key = value" form the reader accepts. Built-in defaults go through
 * the same SettingsReader as "name = value" lines, so LoadSettingsFrom applies the defaults, then
 * the file, then extra lines, then command-line overrides, each stage overwriting the one before.
 * The reader's replace flags let a stage's first list line discard the lists built so far.
 */
#include "settings/settings.h"

#include "core/file_system.h"
#include "core/sjis.h"
#include "core/text_reader.h"
#include "settings/settings_keys.h"

#include <type_traits>

namespace quodlet::settings {

namespace {

using core::NumericPrefix;
using core::RoundHalfEven;
using core::ToText;

// Merges lambdas into one visitor, so std::visit calls the lambda whose parameter matches the
// alternative the variant holds; each handler set below must cover every alternative of its
// variant, or the code does not compile.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// Deduction guide that lets Overloaded{lambda, ...} take its base types from the lambdas.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// ApplyLine uses this to tell setting lines from comment text such as the written header, whose
// lines start with blanks or non-ASCII marks.
bool IsAsciiLetter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// True only when the numeric prefix is exactly 1, so "1" reads as on and "0", "2" or an unreadable
// value read as off; the writer emits only "1" or "0".
bool ParseFlag(std::u16string_view value) {
  return NumericPrefix(value) == 1.0;
}

// For example "254.5" rounds to 254 and "255.4" to 255, while "255.5" and "-0.6" give nothing, so
// the caller keeps its current value.
std::optional<int> ParseByte(std::u16string_view value) {
  double v = NumericPrefix(value);
  // Out-of-range values are rejected before they reach RoundHalfEven.
  if (v < -0.5 || v >= 255.5) return std::nullopt;
  long long r = RoundHalfEven(v);
  if (r < 0 || r > 255) return std::nullopt;
  return static_cast<int>(r);
}

// Used only for NoOverWriteINI; a value outside the 16-bit range leaves that field unchanged.
std::optional<int> ParseInt16(std::u16string_view value) {
  std::optional<int> v = ParseInt32(value);
  if (!v || *v < -32768 || *v > 32767) return std::nullopt;
  return v;
}

// True for a text that reads as a whole number (blanks around it allowed).
bool IsWholeNumber(std::u16string_view text) {
  // "+12" and " -3 " pass, while "-", "1.5" and an empty text fail.
  std::u16string_view t = core::TrimBlanks(text);
  // A sign alone leaves t empty, and the check below then fails it.
  if (!t.empty() && (t[0] == u'-' || t[0] == u'+')) t.remove_prefix(1);
  if (t.empty()) return false;
  for (char16_t c : t) {
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}

// A field that the reader would otherwise split or unquote goes in quotes.
std::u16string QuoteIfNeeded(const std::u16string& field) {
  // For example a title "a,b" is written as "\"a,b\"", so SplitCommaQuoted reads it back as one
  // field; an empty field stays unquoted.
  if (field.find(u',') == std::u16string::npos && (field.empty() || field[0] != u'"')) return field;
  return u"\"" + field + u"\"";
}

// An empty alias never matches; otherwise a line with an empty key, such as "= x", would hit the
// first row that has no alias.
bool NameMatches(std::u16string_view key, std::u16string_view name, std::u16string_view alias) {
  return key == name || (!alias.empty() && key == alias);
}

}  // namespace

// What each kind of key does with a value read from the file.
struct KeyActions {
  // The reader whose private state the handlers change (settings, run state, working folder,
  // current section, replace flags); KeyActions is its friend.
  SettingsReader& r;

  // Keeps raw (written back as read) and resolved (used at run time) the same length, one entry
  // per line. While replace is set, the key's first line empties both lists and clears the flag,
  // so the rest of the stage appends.
  void AppendFolder(std::vector<std::u16string>& raw, std::vector<std::u16string>& resolved,
                    bool& replace, std::u16string_view value) {
    if (replace) {
      raw.clear();
      resolved.clear();
      replace = false;
    }
    raw.emplace_back(value);
    resolved.push_back(ResolveFolderPath(value, r.working_folder_));
  }

  void ApplyManualDat(std::u16string_view value) {
    std::array<std::u16string, 8> f;
    core::SplitCommaQuoted(value, f);
    // A line whose three numeric fields are not whole numbers is dropped, and an existing entry
    // with the same title stays as it was.
    if (!IsWholeNumber(f[3]) || !IsWholeNumber(f[4]) || !IsWholeNumber(f[5])) return;
    ManualEntry e;
    // The writer emits RawValue, so the line goes back out exactly as read; State and StartLine
    // keep their defaults.
    e.RawValue = std::u16string(value);
    e.Title = f[0];
    e.FileName = f[1];
    e.StartMarker = f[2];
    e.StartRule = ParseInt32(f[3]).value_or(0);
    e.Skip = ParseInt32(f[4]).value_or(0);
    e.EndRule = ParseInt32(f[5]).value_or(0);
    e.EndMarker = f[6];
    // A later line with the same title replaces the earlier entry in place and keeps its position,
    // so the file's entries override same-titled defaults while new titles are appended.
    for (ManualEntry& existing : r.settings_.ManualEntries) {
      if (existing.Title == e.Title) {
        existing = e;
        return;
      }
    }
    r.settings_.ManualEntries.push_back(e);
  }

  void ApplyHelpUrl(std::u16string_view value) {
    // Slots 0 to 9 are cleared once per stage, on the stage's first HelpURL line.
    if (r.replace_help_urls_) {
      for (int i = 0; i <= 9; ++i)
        r.settings_.HelpUrls[i] = {};
      r.replace_help_urls_ = false;
    }
    std::array<std::u16string, 4> f;
    core::SplitCommaQuoted(value, f);
    std::optional<int> slot = ParseInt32(f[0]);
    // Slots 0 to 10 are accepted, and any other or unreadable slot number drops the line; for
    // example "3,Title,url" sets slot 3.
    if (!slot || *slot < 0 || *slot > 10) return;
    r.settings_.HelpUrls[*slot] = {f[1], f[2]};
  }

  // Number handlers (byte, boot mode, search mode, 16-bit) leave the setting as it was when the
  // value is unreadable or out of range. Flag, text, window and font handlers always overwrite.
  void Global(const GlobalField& field, std::u16string_view value) {
    Settings& s = r.settings_;
    RunState& run = r.run_;
    std::visit(
        Overloaded{
            [&](const FlagField& f) { s.*f.member = ParseFlag(value); },
            [&](const ByteField& f) {
              if (std::optional<int> v = ParseByte(value)) s.*f.member = *v;
            },
            [&](const TextField& f) { s.*f.member = std::u16string(value); },
            [&](const BootModeField&) {
              if (std::optional<int> v = ParseByte(value)) {
                // A byte that names no boot mode is ignored.
                if (auto mode = core::BootModeFromNumber(*v)) s.BootMode = *mode;
              }
            },
            [&](const SearchModeField&) {
              std::optional<int> v = ParseByte(value);
              if (!v) return;
              if (auto mode = core::SearchModeFromNumber(*v)) {
                // A stored kPrefixExact or kInformation comes back as kHeadword, and a number that
                // is no mode leaves KenMode unchanged.
                const bool idle = *mode == core::SearchMode::kPrefixExact ||
                                  *mode == core::SearchMode::kInformation;
                run.KenMode = idle ? core::SearchMode::kHeadword : *mode;
              }
            },
            [&](const ReadOnlyInt16Field&) {
              if (std::optional<int> v = ParseInt16(value)) s.NoOverWriteINI = *v;
            },
            [&](const LexaFoldersField&) {
              AppendFolder(s.LexaFolderRaw, s.LexaFolders, r.replace_lexa_folders_, value);
            },
            [&](const PluginFoldersField&) {
              AppendFolder(s.PluginFolderRaw, s.PluginFolders, r.replace_plugin_folders_, value);
            },
            [&](const VxiFolderField&) {
              // An empty value switches the separate index folder off rather than naming the
              // root.
              s.VxiFolder =
                  value.empty() ? std::u16string() : ResolveFolderPath(value, r.working_folder_);
            },
            [&](const HistoryField&) {
              // The stage's first history line drops the old list; the lines are kept in file
              // order, and the writer repeats that order.
              if (r.replace_history_) {
                run.DispHistory.clear();
                r.replace_history_ = false;
              }
              run.DispHistory.emplace_back(value);
            },
            [&](const HelpUrlField&) { ApplyHelpUrl(value); },
            [&](const ManualField&) { ApplyManualDat(value); },
            [&](const WindowField& f) {
              // A reference into run.Windows, so parsing replaces the whole record, Shown
              // included.
              WindowPlacement& w = run.Window(f.id);
              w = ParseWindowPlacement(value);
              // This is set for default lines too; SetDefaultSettings clears the flags afterwards,
              // so only file and extra lines leave them true.
              run.WindowsSaved[static_cast<int>(f.id)] = true;
              // These three tool windows open only when asked for in the same run.
              if (f.id == WindowId::Jdata || f.id == WindowId::Jinfo || f.id == WindowId::Jquick) {
                // Only Shown is forced off; the geometry read stays.
                w.Shown = false;
              }
            },
            [&](const FontField& f) { s.Font(f.id) = ParseFontSetting(value); },
        },
        field);
  }

  void Section(const SectionField& field, std::u16string_view value) {
    // Section keys go to the reader's current section, which ApplySection or SetCurrentSection
    // picks, and Sections must already hold that slot.
    SectionSettings& sec = r.settings_.Sections[r.current_section_];
    std::visit(Overloaded{
                   [&](bool SectionSettings::*m) { sec.*m = ParseFlag(value); },
                   [&](int SectionSettings::*m) {
                     if (std::optional<int> v = ParseInt32(value)) sec.*m = *v;
                   },
                   [&](core::MatchType SectionSettings::*m) {
                     // A number that is no match type would make every search find nothing.
                     if (std::optional<int> v = ParseInt32(value)) {
                       if (auto type = core::MatchTypeFromNumber(*v)) sec.*m = *type;
                     }
                   },
                   [&](bool ClipOptions::*m) { sec.Clip.*m = ParseFlag(value); },
                   [&](int ClipOptions::*m) {
                     if (std::optional<int> v = ParseInt32(value)) sec.Clip.*m = *v;
                   },
                   [&](std::u16string ClipOptions::*m) { sec.Clip.*m = std::u16string(value); },
               },
               field);
  }
};

// A linear search of the global key table; an id without a row gives an empty view.
std::u16string_view WindowKey(WindowId id) {
  for (const GlobalKey& k : GlobalKeys()) {
    if (auto* w = std::get_if<WindowField>(&k.field); w && w->id == id) return k.name;
  }
  return {};
}

std::u16string_view FontKey(FontId id) {
  for (const GlobalKey& k : GlobalKeys()) {
    if (auto* f = std::get_if<FontField>(&k.field); f && f->id == id) return k.name;
  }
  return {};
}

// Example, with '/' as the separator and working folder "/app/": ".\\plugin\\" becomes "./plugin/"
// and then "/app/plugin/"; "..\\x" becomes "/app/../x/"; "data" becomes "data/". An empty text
// becomes a lone separator.
std::u16string ResolveFolderPath(std::u16string_view text, std::u16string_view working_folder) {
  std::u16string path(text);
  for (char16_t& c : path) {
    if (c == u'\\') c = core::kPathSeparator;
  }
  if (path.empty() || path.back() != core::kPathSeparator) path.push_back(core::kPathSeparator);
  std::u16string cwd(working_folder);
  // Dropping the working folder's trailing separator keeps the join below from doubling it.
  if (!cwd.empty() && cwd.back() == core::kPathSeparator) cwd.pop_back();
  if (core::StartsWith(path, u"../")) return cwd + u"/" + path;
  if (core::StartsWith(path, u"./")) return cwd + u"/" + path.substr(2);
  return path;
}

// Called at the start of each stage (file, extra lines); the flags then clear one by one as each
// list's first line arrives.
void SettingsReader::StartReplacingLists() {
  replace_lexa_folders_ = replace_plugin_folders_ = replace_history_ = replace_help_urls_ = true;
}

// Clears any flag the stage never used, so lines applied after the stage append instead of
// replacing.
void SettingsReader::StopReplacingLists() {
  replace_lexa_folders_ = replace_plugin_folders_ = replace_history_ = replace_help_urls_ = false;
}

// Example: "[default]", "[a]", "[b]" give slots 0, 1 and 2. A second "[default]" after them goes
// back to 0, and the next named section takes slot 1 and drops "b".
void SettingsReader::ApplySection(std::u16string name) {
  // A damaged line that reads as the default section's name is that section: written back as
  // "[default]", it could be read as nothing else.
  if (name == u"default") {
    current_section_ = 0;
  } else {
    // A named section takes the slot after the current one; later slots are dropped.
    current_section_ += 1;
    // A new slot starts from SectionSettings' member initializers, not from the table's defaults,
    // so any key a named section does not list keeps those values.
    settings_.Sections.resize(static_cast<size_t>(current_section_) + 1);
  }
  settings_.Sections[current_section_].Name = std::move(name);
}

void SettingsReader::ApplyFileLine(std::string_view raw) {
  // The closing bracket is taken off as a byte: a lone lead byte before it, which would take
  // it as its second byte, stays in the name and is written back before the bracket as it was.
  if (raw.size() >= 2 && raw.front() == '[' && raw.back() == ']') {
    ApplySection(core::SjisDecode(raw.substr(1, raw.size() - 2)));
    return;
  }
  // Any other line is decoded whole and goes through ApplyLine.
  ApplyLine(core::SjisDecode(raw));
}

void SettingsReader::ApplyLine(std::u16string_view line) {
  if (line.empty()) return;
  if (line[0] == u'[') {
    // "[name]": the name is what lies between the brackets; a line without the closing bracket
    // loses its last character as the bracket's place.
    ApplySection(line.size() >= 2 ? std::u16string(line.substr(1, line.size() - 2))
                                  : std::u16string());
    return;
  }
  // Lines that start with anything but an ASCII letter are comments, including the written header
  // and the "●" headings.
  if (!IsAsciiLetter(line[0])) return;
  size_t eq = line.find(u'=');
  if (eq == std::u16string_view::npos) return;
  // Only the key is trimmed, so blanks after the writer's single blank stay in the value; "MinTray
  // = 1" gives key "MinTray" and value "1".
  std::u16string_view key = core::TrimBlanks(line.substr(0, eq));
  // The writer puts exactly one blank after "=", so the value starts one character later.
  std::u16string_view value = eq + 2 <= line.size() ? line.substr(eq + 2) : std::u16string_view();

  KeyActions actions{*this};
  // Global keys are tried before section keys, the first matching row wins, and unknown keys are
  // ignored.
  for (const GlobalKey& k : GlobalKeys()) {
    if (NameMatches(key, k.name, k.alias)) {
      actions.Global(k.field, value);
      return;
    }
  }
  for (const SectionKey& k : SectionKeys()) {
    if (NameMatches(key, k.name, k.alias)) {
      actions.Section(k.field, value);
      return;
    }
  }
}

// Only the font rows' defaults are applied; the font handler touches nothing but s.Font, so the
// throwaway RunState and the empty working folder go unused.
void SetDefaultFonts(Settings& s) {
  RunState unused;
  SettingsReader reader(s, unused, u"");
  for (const GlobalKey& k : GlobalKeys()) {
    if (!std::holds_alternative<FontField>(k.field)) continue;
    for (std::u16string_view v : k.defaults)
      reader.ApplyLine(std::u16string(k.name) + u" = " + std::u16string(v));
  }
}

// The lists are cleared first because the replace flags are off here, so default lines append to
// them.
void SetDefaultSettings(Settings& s, RunState& run, std::u16string_view working_folder) {
  s.LexaFolderRaw.clear();
  s.LexaFolders.clear();
  s.PluginFolderRaw.clear();
  s.PluginFolders.clear();
  run.DispHistory.clear();
  s.ManualEntries.clear();
  SettingsReader reader(s, run, working_folder);
  auto apply = [&](std::u16string_view name, std::u16string_view value) {
    reader.ApplyLine(std::u16string(name) + u" = " + std::u16string(value));
  };
  for (const GlobalKey& k : GlobalKeys()) {
    for (std::u16string_view v : k.defaults)
      apply(k.name, v);
  }
  // Default window lines set these flags; clearing them here leaves them true only for placements
  // the file or extra lines give.
  run.WindowsSaved.fill(false);
  // Makes slot 0 current and names it "default" before the section defaults are applied, so named
  // sections from the file don't receive them.
  reader.ApplyLine(u"[default]");
  for (const SectionKey& k : SectionKeys())
    apply(k.name, k.default_value);
  s.SectionIndex = 0;
}

void LoadSettingsFrom(Settings& s, RunState& run, std::u16string_view path,
                      const core::CommandLine& options, std::u16string_view working_folder,
                      const std::vector<std::u16string>& extra_lines) {
  // Drops every section of an earlier load, so the file's named sections take slots from 1 again.
  s.Sections.assign(1, SectionSettings{});
  SetDefaultSettings(s, run, working_folder);
  // A new reader starts at section 0, so section keys before any section line go to [default].
  SettingsReader reader(s, run, working_folder);
  if (core::FileExists(path)) {
    // The file's first line of each list key replaces the defaults; for example, one LexaFolder
    // line leaves exactly one folder.
    reader.StartReplacingLists();
    core::TextReader file = core::TextReader::OpenFile(core::ToNativePath(path));
    std::string_view raw;
    // Stops when the reader is no longer ok or no line is left; lines read before that stay
    // applied.
    while (file.ok() && file.ReadRawLine(raw)) {
      if (!raw.empty()) reader.ApplyFileLine(raw);
    }
    reader.StopReplacingLists();
  }
  s.SectionIndex = 0;
  // Without /section the [default] block is active, even if the file has a nameless section.
  if (!options.StartSection.empty()) {
    // The first section with that name wins; when none matches, [default] stays active.
    for (size_t i = 0; i < s.Sections.size(); ++i) {
      if (s.Sections[i].Name == options.StartSection) {
        s.SectionIndex = static_cast<int>(i);
        break;
      }
    }
  }
  if (!extra_lines.empty()) {
    reader.StartReplacingLists();
    // Extra per-section lines go to the chosen section, not to the file's last one; an extra
    // "[name]" line still moves on to the next slot.
    reader.SetCurrentSection(s.SectionIndex);
    for (const std::u16string& line : extra_lines)
      reader.ApplyLine(line);
    reader.StopReplacingLists();
  }
  // Command-line overrides come last, so they beat both the file and the extra lines.
  if (options.BootModeOverride) s.BootMode = *options.BootModeOverride;
  if (options.ClearHistoryOption) run.DispHistory.clear();
}

namespace {

// Writes the file's lines, CR LF each.
class FileWriter {
 public:
  // Every line ends in CR LF, the last one included.
  void Line(std::u16string_view text) {
    out_ += text;
    out_ += u"\r\n";
  }
  // Writes "key = value", the form ApplyLine expects, with one blank after '='.
  void Setting(std::u16string_view key, std::u16string_view value) {
    out_ += key;
    out_ += u" = ";
    Line(value);
  }
  const std::u16string& text() const { return out_; }

 private:
  std::u16string out_;
};

// Writes one global key's lines; false when it writes nothing (so no empty line follows).
bool WriteGlobal(FileWriter& w, const GlobalKey& k, const Settings& s, RunState& run,
                 LiveWindows* live) {
  auto flag = [](bool v) { return v ? u"1" : u"0"; };
  return std::visit(Overloaded{
                        [&](const FlagField& f) {
                          w.Setting(k.name, flag(s.*f.member));
                          return true;
                        },
                        [&](const ByteField& f) {
                          w.Setting(k.name, ToText(s.*f.member));
                          return true;
                        },
                        [&](const TextField& f) {
                          w.Setting(k.name, s.*f.member);
                          return true;
                        },
                        [&](const BootModeField&) {
                          w.Setting(k.name, ToText(core::NumberOf(s.BootMode)));
                          return true;
                        },
                        [&](const SearchModeField&) {
                          w.Setting(k.name, ToText(core::NumberOf(run.KenMode)));
                          return true;
                        },
                        [&](const ReadOnlyInt16Field&) { return false; },
                        [&](const LexaFoldersField&) {
                          for (const std::u16string& raw : s.LexaFolderRaw)
                            w.Setting(k.name, raw);
                          return true;
                        },
                        [&](const PluginFoldersField&) {
                          for (const std::u16string& raw : s.PluginFolderRaw)
                            w.Setting(k.name, raw);
                          return true;
                        },
                        [&](const VxiFolderField&) {
                          if (s.VxiFolder.empty()) return false;
                          w.Setting(k.name, s.VxiFolder);
                          return true;
                        },
                        [&](const HistoryField&) {
                          // Empty keys, such as the default history's single empty entry, are not
                          // written.
                          for (const std::u16string& key : run.DispHistory) {
                            if (!key.empty()) w.Setting(k.name, key);
                          }
                          return true;
                        },
                        [&](const HelpUrlField&) {
                          // Slots 0 to 9 are each written even when empty, as "3,,"; slot 10 never
                          // is.
                          for (int i = 0; i <= 9; ++i) {
                            w.Setting(k.name, ToText(i) + u"," +
                                                  QuoteIfNeeded(s.HelpUrls[i].Title) + u"," +
                                                  QuoteIfNeeded(s.HelpUrls[i].Url));
                          }
                          return true;
                        },
                        [&](const ManualField&) {
                          // Written verbatim from RawValue, spacing included.
                          for (const ManualEntry& e : s.ManualEntries)
                            w.Setting(k.name, e.RawValue);
                          return true;
                        },
                        [&](const WindowField& f) {
                          std::optional<core::TwipsRect> geometry;
                          // Without a LiveWindows, every record is written as it stands.
                          if (live) geometry = live->Geometry(f.id);
                          w.Setting(k.name, FormatWindowPlacement(run.Window(f.id), geometry));
                          return true;
                        },
                        [&](const FontField& f) {
                          w.Setting(k.name, FormatFontSetting(s.Font(f.id)));
                          return true;
                        },
                    },
                    k.field);
}

// Every key is written for every section, so each section block lists all the keys.
void WriteSection(FileWriter& w, const SectionKey& k, const SectionSettings& sec) {
  auto flag = [](bool v) { return v ? u"1" : u"0"; };
  std::visit(Overloaded{
                 [&](bool SectionSettings::*m) { w.Setting(k.name, flag(sec.*m)); },
                 [&](int SectionSettings::*m) { w.Setting(k.name, ToText(sec.*m)); },
                 [&](core::MatchType SectionSettings::*m) {
                   w.Setting(k.name, ToText(core::NumberOf(sec.*m)));
                 },
                 [&](bool ClipOptions::*m) { w.Setting(k.name, flag(sec.Clip.*m)); },
                 [&](int ClipOptions::*m) { w.Setting(k.name, ToText(sec.Clip.*m)); },
                 [&](std::u16string ClipOptions::*m) { w.Setting(k.name, sec.Clip.*m); },
             },
             k.field);
}

}  // namespace

std::string FormatSettingsFile(const Settings& s, RunState& run, std::u16string_view app_version,
                               LiveWindows* live) {
  FileWriter w;
  // These header lines are empty or start with blanks or a "●" mark, so ApplyLine skips them; the
  // version line is skipped too, since it has no '=' unless app_version holds one.
  w.Line(u"");
  w.Line(std::u16string(app_version) + u"  - クオドレ -     ");
  w.Line(u"");
  w.Line(std::u16string(71, u' ') + u"クオドレ開発室");
  w.Line(std::u16string(66, u' ') + u"quodlet@example.org");
  w.Line(u"");
  w.Line(std::u16string(60, u' ') + u"https://quodlet.example.org/");
  w.Line(u"");
  w.Line(u"");
  w.Line(u"● 設定");
  w.Line(u"");
  for (const GlobalKey& k : GlobalKeys()) {
    // A blank line follows a key's lines only when the row asks for one and something was written.
    if (WriteGlobal(w, k, s, run, live) && k.blank_after) w.Line(u"");
  }
  w.Line(u"● 個別の設定");
  // Sections go out in slot order, so reading the file back gives the same slots when slot 0 is
  // named "default" and no other slot is.
  for (const SectionSettings& sec : s.Sections) {
    w.Line(u"");
    w.Line(u"[" + sec.Name + u"]");
    for (const SectionKey& k : SectionKeys()) {
      WriteSection(w, k, sec);
      if (k.blank_after) w.Line(u"");
    }
  }
  // The whole text is encoded to Shift-JIS once, at the end.
  return core::SjisEncode(w.text());
}

SaveResult SaveSettingsTo(const Settings& s, RunState& run, std::u16string_view path,
                          std::u16string_view app_version, LiveWindows* live) {
  // Only the value 1 blocks saving; any other value lets the file be written.
  if (s.NoOverWriteINI == 1) return SaveResult::Skipped;
  // A missing file is written, while an existing read-only file is left alone.
  if (core::FileExists(path) && core::FileIsReadOnly(path)) return SaveResult::Skipped;
  std::string bytes = FormatSettingsFile(s, run, app_version, live);
  return core::WriteFileAtomically(path, bytes) ? SaveResult::Written : SaveResult::Failed;
}

}  // namespace quodlet::settings
