#include "settings/settings.h"

#include "core/file_system.h"
#include "core/sjis.h"
#include "core/text_reader.h"

#include <cmath>

namespace quodlet::settings {
namespace {

using core::NumericPrefix;
using core::RoundHalfEven;
using core::ToText;

constexpr std::array<std::u16string_view, kWindowCount> kWindowKeys = {
    u"w_Mai", u"w_Url", u"w_Disp", u"w_Kanren", u"w_History", u"w_Jdata", u"w_Jinfo", u"w_Jquick"};
constexpr std::array<std::u16string_view, kWindowCount> kWindowDefaults = {
    u"0,30,3360,3405,T",      u"3300,5595,6660,1590,F", u"3315,30,6660,5565,T",
    u"0,3435,3330,2160,T",    u"0,5595,3315,1620,F",    u"1560,695,6390,7200,F",
    u"1305,1530,7725,5160,F", u"2175,705,2640,2745,F"};
constexpr std::array<std::u16string_view, kFontCount> kFontKeys = {
    u"f_MaiA",  u"f_MaiB",  u"f_Url",    u"f_DispA",   u"f_DispYomi",
    u"f_DispB", u"f_DispC", u"f_Kanren", u"f_History", u"f_Prt"};
constexpr std::array<std::u16string_view, kFontCount> kFontDefaults = {
    u"ＭＳ Ｐゴシック,9,",  u"ＭＳ Ｐゴシック,9,", u"ＭＳ Ｐゴシック,9,", u"ＭＳ Ｐゴシック,16,",
    u"ＭＳ Ｐゴシック,9,I", u"ＭＳ Ｐゴシック,9,", u"ＭＳ ゴシック,9,",   u"ＭＳ Ｐゴシック,9,",
    u"ＭＳ Ｐゴシック,9,",  u"ＭＳ ゴシック,9,"};

constexpr std::u16string_view kManualDefaults[] = {
    u"\"クオドレ / 基本の使い方\",\"quodlet.txt\",\"● 基本の使い方\",0,0,2",
    u"\"クオドレ / 検索モードについて\",\"quodlet.txt\",\"● 検索モード\",0,0,2",
    u"\"クオドレ / 設定\",\"quodlet.txt\",\"● 設定\",0,0,2",
    u"\"クオドレ / クリップマネージャ\",\"quodlet.txt\",\"● クリップマネージャ\", 0, 0, 2",
    u"\"クオドレ / 起動時オプション\",\"quodlet.txt\",\"● 起動時オプション\",0,0,2",
    u"\"クオドレ / キーボード操作\",\"quodlet.txt\",\"● キーボード操作について\",0,0,2",
    u"\"クオドレ / バージョンアップ履歴\",\"quodlet.his\",\"● バージョンアップ履歴\",0,0,1",
    u"\"ヴェルノ / 各辞書の特色\",\"\",\"----------------------------- ■ 各辞書\",0,3,3",
    u"\"ヴェルノ / 今回の特徴\",\"\",\"-------------------------- ■ "
    u"今回（今版）の特徴\",0,1,0,\"-\"",
    u"\"ヴェルノ / 改竄履歴\",\"\",\"------------------------------- ■ 改竄履歴\",0,1,1",
    u"\"品詞 / 一覧\",\"\",\"   ■品詞一覧表\",0,1,2",
    u"\"品詞 / 付属語\",\"\",\"   ■付属語品詞\",0,3,2",
    u"\"品詞 / 意味品詞\",\"\",\"   ■意味品詞\",1,1,1",
    u"\"品詞 / 拡張品詞\",\"\",\"   ■拡張品詞\",2,1,1",
    u"\"読み / 数字\",\"\",\"   数字は次のように読むと定義します.\",0,1,1",
    u"\"読み / ラテン文字\",\"\",\"   ・ラテン文字\",0,1,1",
    u"\"読み / ギリシア文字\",\"\",\"   ・ギリシア文字\",0,1,1",
    u"\"読み / キリール文字\",\"\",\"   ・キリール文字\",0,1,1",
    u"\"読み / 記号\",\"\",\"   ・記号\",0,1,1",
    u"\"特殊文字 / １\",\"\",\"   ・特殊な文字の代用表現１\",0,1,0,\"・\"",
    u"\"特殊文字 / ２\",\"\",\"   ・特殊な文字の代用表現２\",0,1,2",
    u"\"その他 / 星座\",\"\",\"    ・星座\",0,1,1",
    u"\"その他 / 月\",\"\",\"    ・月\",0,1,1",
    u"\"その他 / 数学・算術記号\",\"\",\"    ・数学・算術記号\",0,1,1",
    u"\"その他 / 発音記号表\",\"\",\"    ・発音記号表\",0,1,1",
    u"\"その他 / 数量の単位\",\"\",\"    ・数量の単位\",0,1,2",
    u"\"その他 / 国名や地域名、言語名の略記\",\"\",\"    ・国名や地域名、言語名の略記\",0,1,2",
};

constexpr std::u16string_view kDefaultHelpUrls[] = {
    u"0,クオドレサポートページ,https://quodlet.example.org/support/",
    u"1,ヴェルノホームページ,https://verno.example.org/",
};

// Per-section defaults of [default], in the order the file lists the keys.
constexpr std::u16string_view kSectionDefaults[] = {
    u"ViewColumn = 1", u"ViewYourei = 1",     u"SortKanren = 0",      u"SortHistory = 0",
    u"Grep = 0",       u"GrepMini = 0",       u"ConnectCR = 0",       u"InsertCR = 0",
    u"BlankAll = 0",   u"NameEng = 0",        u"Douon = 0",           u"IttiZenKo = 0",
    u"PrtSize = 9",    u"DispHistoryGet = 1", u"DispHistoryNum = 10", u"ClipIndent = 0",
    u"ClipDicver = 1", u"ClipFname = 0",      u"ClipTname = 1",       u"ClipTsub = 1",
    u"ClipTimi = 1",   u"ClipColumn = 0",     u"ClipYourei = 0",      u"ClipUrl = 0",
    u"ClipRuigi = 0",  u"ClipTaigi = 0",      u"ClipGenBun = 0",      u"ClipRef = > ",
};

bool IsAsciiLetter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool ParseFlag(std::u16string_view value) {
  return NumericPrefix(value) == 1.0;
}

std::optional<int> ParseByte(std::u16string_view value) {
  double v = NumericPrefix(value);
  if (v < -0.5 || v >= 255.5) return std::nullopt;
  long long r = RoundHalfEven(v);
  if (r < 0 || r > 255) return std::nullopt;
  return static_cast<int>(r);
}

std::optional<int> ParseInt16(std::u16string_view value) {
  std::optional<int> v = ParseInt32(value);
  if (!v || *v < -32768 || *v > 32767) return std::nullopt;
  return v;
}

// True for a text that reads as a whole number (blanks around it allowed).
bool IsWholeNumber(std::u16string_view text) {
  std::u16string_view t = core::TrimBlanks(text);
  if (!t.empty() && (t[0] == u'-' || t[0] == u'+')) t.remove_prefix(1);
  if (t.empty()) return false;
  for (char16_t c : t) {
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}

void ApplyManualDat(Settings& s, std::u16string_view value) {
  std::array<std::u16string, 8> f;
  core::SplitCommaQuoted(value, f);
  if (!IsWholeNumber(f[3]) || !IsWholeNumber(f[4]) || !IsWholeNumber(f[5])) return;
  ManualEntry e;
  e.RawValue = std::u16string(value);
  e.Title = f[0];
  e.FileName = f[1];
  e.StartMarker = f[2];
  e.StartRule = ParseInt32(f[3]).value_or(0);
  e.Skip = ParseInt32(f[4]).value_or(0);
  e.EndRule = ParseInt32(f[5]).value_or(0);
  e.EndMarker = f[6];
  for (ManualEntry& existing : s.ManualEntries) {
    if (existing.Title == e.Title) {
      existing = e;
      return;
    }
  }
  s.ManualEntries.push_back(e);
}

void ApplyHelpUrl(Settings& s, std::u16string_view value) {
  if (s.HelpUrlFirst) {
    for (int i = 0; i <= 9; ++i)
      s.HelpUrls[i] = {};
    s.HelpUrlFirst = false;
  }
  std::array<std::u16string, 4> f;
  core::SplitCommaQuoted(value, f);
  std::optional<int> slot = ParseInt32(f[0]);
  if (!slot || *slot < 0 || *slot > 10) return;
  s.HelpUrls[*slot] = {f[1], f[2]};
}

void AppendFolder(std::vector<std::u16string>& raw, std::vector<std::u16string>& resolved,
                  bool& first, std::u16string_view value, std::u16string_view working_folder) {
  if (first) {
    raw.clear();
    resolved.clear();
    first = false;
  }
  raw.emplace_back(value);
  resolved.push_back(ResolveFolderPath(value, working_folder));
}

// Per-section keys; false when the key is not one of them.
bool ApplySectionKey(SectionSettings& sec, std::u16string_view key, std::u16string_view value) {
  struct FlagKey {
    std::u16string_view key;
    bool SectionSettings::*flag;
  };
  static const FlagKey kFlags[] = {
      {u"ViewColumn", &SectionSettings::ViewColumn},
      {u"ViewYourei", &SectionSettings::ViewYourei},
      {u"SortKanren", &SectionSettings::SortKanren},
      {u"SortHistory", &SectionSettings::SortHistory},
      {u"SortLog", &SectionSettings::SortHistory},
      {u"Grep", &SectionSettings::Grep},
      {u"GrepMini", &SectionSettings::GrepMini},
      {u"BlankAll", &SectionSettings::BlankAll},
      {u"NameEng", &SectionSettings::NameEng},
      {u"Douon", &SectionSettings::Douon},
      {u"DispHistoryGet", &SectionSettings::DispHistoryGet},
      {u"DispLogGet", &SectionSettings::DispHistoryGet},
      {u"ConnectCR", &SectionSettings::ConnectCR},
      {u"InsertCR", &SectionSettings::InsertCR},
  };
  struct ClipFlagKey {
    std::u16string_view key;
    bool ClipOptions::*flag;
  };
  static const ClipFlagKey kClipFlags[] = {
      {u"ClipFname", &ClipOptions::Fname},   {u"ClipDicver", &ClipOptions::Dicver},
      {u"ClipTname", &ClipOptions::Tname},   {u"ClipTsub", &ClipOptions::Tsub},
      {u"ClipTimi", &ClipOptions::Timi},     {u"ClipColumn", &ClipOptions::Column},
      {u"ClipYourei", &ClipOptions::Yourei}, {u"ClipUrl", &ClipOptions::Url},
      {u"ClipRuigi", &ClipOptions::Ruigi},   {u"ClipTaigi", &ClipOptions::Taigi},
      {u"ClipGenBun", &ClipOptions::GenBun},
  };
  for (const FlagKey& k : kFlags) {
    if (key == k.key) {
      sec.*k.flag = ParseFlag(value);
      return true;
    }
  }
  for (const ClipFlagKey& k : kClipFlags) {
    if (key == k.key) {
      sec.Clip.*k.flag = ParseFlag(value);
      return true;
    }
  }
  int* number = nullptr;
  if (key == u"IttiZenKo")
    number = &sec.IttiZenKo;
  else if (key == u"PrtSize")
    number = &sec.PrtSize;
  else if (key == u"DispHistoryNum" || key == u"DispLogNum")
    number = &sec.DispHistoryNum;
  else if (key == u"ClipIndent")
    number = &sec.Clip.Indent;
  if (number) {
    if (std::optional<int> v = ParseInt32(value)) *number = *v;
    return true;
  }
  if (key == u"ClipRef") {
    sec.Clip.Ref = std::u16string(value);
    return true;
  }
  return false;
}

// A field that the reader would otherwise split or unquote goes in quotes.
std::u16string QuoteIfNeeded(const std::u16string& field) {
  if (field.find(u',') == std::u16string::npos && (field.empty() || field[0] != u'"')) return field;
  return u"\"" + field + u"\"";
}

}  // namespace

std::u16string_view WindowKey(WindowId id) {
  return kWindowKeys[static_cast<int>(id)];
}
std::u16string_view FontKey(FontId id) {
  return kFontKeys[static_cast<int>(id)];
}

std::u16string ResolveFolderPath(std::u16string_view text, std::u16string_view working_folder) {
  std::u16string path(text);
  for (char16_t& c : path) {
    if (c == u'\\') c = core::kPathSeparator;
  }
  if (path.empty() || path.back() != core::kPathSeparator) path.push_back(core::kPathSeparator);
  std::u16string cwd(working_folder);
  if (!cwd.empty() && cwd.back() == core::kPathSeparator) cwd.pop_back();
  if (core::StartsWith(path, u"../")) return cwd + u"/" + path;
  if (core::StartsWith(path, u"./")) return cwd + u"/" + path.substr(2);
  return path;
}

void ApplySettingLine(Settings& s, std::u16string_view line, std::u16string_view working_folder) {
  if (line.empty()) return;
  if (line[0] == u'[') {
    if (line == u"[default]") {
      s.CurrentSection = 0;
    } else {
      // A named section takes the slot after the current one; later slots are dropped.
      s.CurrentSection += 1;
      s.Sections.resize(static_cast<size_t>(s.CurrentSection) + 1);
    }
    s.Sections[s.CurrentSection].Name =
        line.size() >= 2 ? std::u16string(line.substr(1, line.size() - 2)) : std::u16string();
    return;
  }
  if (!IsAsciiLetter(line[0])) return;
  size_t eq = line.find(u'=');
  if (eq == std::u16string_view::npos) return;
  std::u16string_view key = core::TrimBlanks(line.substr(0, eq));
  // The writer puts exactly one blank after "=", so the value starts one character later.
  std::u16string_view value = eq + 2 <= line.size() ? line.substr(eq + 2) : std::u16string_view();

  if (key == u"LexaFolder") {
    AppendFolder(s.LexaFolderRaw, s.LexaFolders, s.LexaFolderFirst, value, working_folder);
  } else if (key == u"PluginFolder") {
    AppendFolder(s.PluginFolderRaw, s.PluginFolders, s.PluginFolderFirst, value, working_folder);
  } else if (key == u"DispHistory" || key == u"DispLog") {
    if (s.DispHistoryFirst) {
      s.DispHistory.clear();
      s.DispHistoryFirst = false;
    }
    s.DispHistory.emplace_back(value);
  } else if (key == u"HelpURL") {
    ApplyHelpUrl(s, value);
  } else if (key == u"BootMode") {
    if (std::optional<int> v = ParseByte(value); v && *v <= 2) s.BootMode = *v;
  } else if (key == u"KenMode") {
    if (std::optional<int> v = ParseByte(value)) s.KenMode = (*v == 1 || *v == 2) ? 0 : *v;
  } else if (key == u"PluginOpen") {
    if (std::optional<int> v = ParseByte(value)) s.PluginOpen = *v;
  } else if (key == u"UrlOpen") {
    if (std::optional<int> v = ParseByte(value)) s.UrlOpen = *v;
  } else if (key == u"MinTray") {
    s.MinTray = ParseFlag(value);
  } else if (key == u"PluginViewer") {
    s.PluginViewer = std::u16string(value);
  } else if (key == u"UrlViewer") {
    s.UrlViewer = std::u16string(value);
  } else if (key.starts_with(u"w_")) {
    std::u16string_view name = key == u"w_Log" ? u"w_History" : key;
    for (int i = 0; i < kWindowCount; ++i) {
      if (kWindowKeys[i] == name) {
        s.Windows[i] = ParseWindowPlacement(value);
        WindowId id = static_cast<WindowId>(i);
        // These three tool windows open only when asked for in the same run.
        if (id == WindowId::Jdata || id == WindowId::Jinfo || id == WindowId::Jquick) {
          s.Windows[i].Shown = false;
        }
      }
    }
  } else if (key.starts_with(u"f_")) {
    std::u16string_view name = key == u"f_Log" ? u"f_History" : key;
    for (int i = 0; i < kFontCount; ++i) {
      if (kFontKeys[i] == name) s.Fonts[i] = ParseFontSetting(value);
    }
  } else if (key == u"ManualDat") {
    ApplyManualDat(s, value);
  } else if (key == u"VXIFolder") {
    // An empty value switches the separate index folder off rather than naming the root.
    s.VxiFolder = value.empty() ? std::u16string() : ResolveFolderPath(value, working_folder);
  } else if (key == u"NoOverWriteINI") {
    if (std::optional<int> v = ParseInt16(value)) s.NoOverWriteINI = *v;
  } else {
    ApplySectionKey(s.Sections[s.CurrentSection], key, value);
  }
}

void SetDefaultFonts(Settings& s) {
  for (int i = 0; i < kFontCount; ++i)
    s.Fonts[i] = ParseFontSetting(kFontDefaults[i]);
}

void SetDefaultSettings(Settings& s, std::u16string_view working_folder) {
  s.LexaFolderRaw.clear();
  s.LexaFolders.clear();
  s.PluginFolderRaw.clear();
  s.PluginFolders.clear();
  s.DispHistory.clear();
  s.ManualEntries.clear();
  s.LexaFolderFirst = s.PluginFolderFirst = s.DispHistoryFirst = s.HelpUrlFirst = false;

  auto apply = [&](std::u16string_view line) { ApplySettingLine(s, line, working_folder); };
  apply(u"LexaFolder = .\\");
  apply(u"PluginFolder = .\\");
  apply(u"PluginFolder = .\\plugin\\");
  apply(u"DispHistory = ");
  apply(u"BootMode = 0");
  apply(u"KenMode = 9");
  apply(u"MinTray = 0");
  apply(u"PluginOpen = 0");
  apply(u"PluginViewer = ");
  apply(u"UrlOpen = 0");
  apply(u"UrlViewer = ");
  for (std::u16string_view v : kDefaultHelpUrls)
    apply(u"HelpURL = " + std::u16string(v));
  for (int i = 0; i < kWindowCount; ++i) {
    apply(std::u16string(kWindowKeys[i]) + u" = " + std::u16string(kWindowDefaults[i]));
  }
  for (int i = 0; i < kFontCount; ++i) {
    apply(std::u16string(kFontKeys[i]) + u" = " + std::u16string(kFontDefaults[i]));
  }
  for (std::u16string_view v : kManualDefaults)
    apply(u"ManualDat = " + std::u16string(v));
  apply(u"[default]");
  for (std::u16string_view line : kSectionDefaults)
    apply(line);
  s.SectionIndex = 0;
}

void LoadSettingsFrom(Settings& s, std::u16string_view path, const core::CommandLine& options,
                      std::u16string_view working_folder,
                      const std::vector<std::u16string>& extra_lines) {
  s.Sections.assign(1, SectionSettings{});
  s.CurrentSection = 0;
  SetDefaultSettings(s, working_folder);
  if (core::FileExists(path)) {
    s.LexaFolderFirst = s.PluginFolderFirst = s.DispHistoryFirst = s.HelpUrlFirst = true;
    core::TextReader reader = core::TextReader::OpenFile(core::ToNativePath(path));
    std::u16string line;
    while (reader.ok() && reader.ReadTextLine(line)) {
      if (!line.empty()) ApplySettingLine(s, line, working_folder);
    }
    s.LexaFolderFirst = s.PluginFolderFirst = s.DispHistoryFirst = s.HelpUrlFirst = false;
  }
  s.SectionIndex = 0;
  // Without /section the [default] block is active, even if the file has a nameless section.
  if (!options.StartSection.empty()) {
    for (size_t i = 0; i < s.Sections.size(); ++i) {
      if (s.Sections[i].Name == options.StartSection) {
        s.SectionIndex = static_cast<int>(i);
        break;
      }
    }
  }
  if (!extra_lines.empty()) {
    s.LexaFolderFirst = s.PluginFolderFirst = s.DispHistoryFirst = s.HelpUrlFirst = true;
    s.CurrentSection = s.SectionIndex;
    for (const std::u16string& line : extra_lines)
      ApplySettingLine(s, line, working_folder);
    s.LexaFolderFirst = s.PluginFolderFirst = s.DispHistoryFirst = s.HelpUrlFirst = false;
  }
  if (options.BootModeOverride != core::kNoBootModeOverride) s.BootMode = options.BootModeOverride;
  if (options.ClearHistoryOption) s.DispHistory.clear();
}

std::string FormatSettingsFile(Settings& s, std::u16string_view app_version, LiveWindows* live) {
  std::u16string out;
  auto line = [&](std::u16string_view text) {
    out += text;
    out += u"\r\n";
  };
  auto setting = [&](std::u16string_view key, std::u16string_view value) {
    line(std::u16string(key) + u" = " + std::u16string(value));
  };
  auto flag = [&](std::u16string_view key, bool value) { setting(key, value ? u"1" : u"0"); };
  auto number = [&](std::u16string_view key, long long value) { setting(key, ToText(value)); };

  line(u"");
  line(std::u16string(app_version) + u"  - クオドレ -     ");
  line(u"");
  line(std::u16string(71, u' ') + u"クオドレ開発室");
  line(std::u16string(66, u' ') + u"quodlet@example.org");
  line(u"");
  line(std::u16string(60, u' ') + u"https://quodlet.example.org/");
  line(u"");
  line(u"");
  line(u"● 設定");
  line(u"");
  for (const std::u16string& raw : s.LexaFolderRaw)
    setting(u"LexaFolder", raw);
  line(u"");
  for (const std::u16string& raw : s.PluginFolderRaw)
    setting(u"PluginFolder", raw);
  line(u"");
  if (!s.VxiFolder.empty()) {
    setting(u"VXIFolder", s.VxiFolder);
    line(u"");
  }
  for (const std::u16string& key : s.DispHistory) {
    if (!key.empty()) setting(u"DispHistory", key);
  }
  line(u"");
  number(u"BootMode", s.BootMode);
  number(u"KenMode", s.KenMode);
  flag(u"MinTray", s.MinTray);
  line(u"");
  number(u"PluginOpen", s.PluginOpen);
  setting(u"PluginViewer", s.PluginViewer);
  line(u"");
  number(u"UrlOpen", s.UrlOpen);
  setting(u"UrlViewer", s.UrlViewer);
  line(u"");
  for (int i = 0; i <= 9; ++i) {
    setting(u"HelpURL", ToText(i) + u"," + QuoteIfNeeded(s.HelpUrls[i].Title) + u"," +
                            QuoteIfNeeded(s.HelpUrls[i].Url));
  }
  line(u"");
  for (int i = 0; i < kWindowCount; ++i) {
    std::optional<core::TwipsRect> geometry;
    if (live) geometry = live->Geometry(static_cast<WindowId>(i));
    setting(kWindowKeys[i], FormatWindowPlacement(s.Windows[i], geometry));
  }
  line(u"");
  for (int i = 0; i < kFontCount; ++i)
    setting(kFontKeys[i], FormatFontSetting(s.Fonts[i]));
  line(u"");
  for (const ManualEntry& e : s.ManualEntries)
    setting(u"ManualDat", e.RawValue);
  line(u"");
  line(u"● 個別の設定");
  for (const SectionSettings& sec : s.Sections) {
    line(u"");
    line(u"[" + sec.Name + u"]");
    flag(u"ViewColumn", sec.ViewColumn);
    flag(u"ViewYourei", sec.ViewYourei);
    flag(u"SortKanren", sec.SortKanren);
    flag(u"SortHistory", sec.SortHistory);
    flag(u"Grep", sec.Grep);
    flag(u"GrepMini", sec.GrepMini);
    flag(u"ConnectCR", sec.ConnectCR);
    flag(u"InsertCR", sec.InsertCR);
    flag(u"BlankAll", sec.BlankAll);
    flag(u"NameEng", sec.NameEng);
    flag(u"Douon", sec.Douon);
    line(u"");
    number(u"IttiZenKo", sec.IttiZenKo);
    number(u"PrtSize", sec.PrtSize);
    line(u"");
    flag(u"DispHistoryGet", sec.DispHistoryGet);
    number(u"DispHistoryNum", sec.DispHistoryNum);
    line(u"");
    number(u"ClipIndent", sec.Clip.Indent);
    flag(u"ClipDicver", sec.Clip.Dicver);
    flag(u"ClipFname", sec.Clip.Fname);
    flag(u"ClipTname", sec.Clip.Tname);
    flag(u"ClipTsub", sec.Clip.Tsub);
    flag(u"ClipTimi", sec.Clip.Timi);
    flag(u"ClipColumn", sec.Clip.Column);
    flag(u"ClipYourei", sec.Clip.Yourei);
    flag(u"ClipUrl", sec.Clip.Url);
    flag(u"ClipRuigi", sec.Clip.Ruigi);
    flag(u"ClipTaigi", sec.Clip.Taigi);
    flag(u"ClipGenBun", sec.Clip.GenBun);
    setting(u"ClipRef", sec.Clip.Ref);
  }
  return core::SjisEncode(out);
}

SaveResult SaveSettingsTo(Settings& s, std::u16string_view path, std::u16string_view app_version,
                          LiveWindows* live) {
  if (s.NoOverWriteINI == 1) return SaveResult::Skipped;
  if (core::FileExists(path) && core::FileIsReadOnly(path)) return SaveResult::Skipped;
  std::string bytes = FormatSettingsFile(s, app_version, live);
  return core::WriteFileAtomically(path, bytes) ? SaveResult::Written : SaveResult::Failed;
}

}  // namespace quodlet::settings
