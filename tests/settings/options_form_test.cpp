// The options dialog's working copy: what it reads, the order and rules by which "OK" stores it,
// and what may be typed into its boxes.
#include "settings/options_form.h"

#include "support/test_support.h"

#include <climits>
#include <gtest/gtest.h>

namespace quodlet::settings {
namespace {

using testing::TempDir;
using testing::U;

// Working folder passed to the defaults and to StoreOptionsForm. Relative folder entries such as
// ".\\" are resolved against it, which is why the page test expects "/work/dir/".
constexpr char16_t kCwd[] = u"/work/dir";

// Settings and RunState in one object, so the same s can be passed as both of the first two
// arguments of SetDefaultSettings and StoreOptionsForm.
struct SettingsFile : Settings, RunState {};

// Built-in defaults resolved against kCwd. Each test or case calls this for its own copy, so
// changes made in one never reach another.
SettingsFile Defaults() {
  SettingsFile s;
  SetDefaultSettings(s, s, kCwd);
  return s;
}

// Each pair is what was typed and what the box keeps. Letters and full-width digits are dropped,
// leaving "". "1e3" loses the e and becomes "13". "-5" loses its sign. Any value over a thousand
// is cut to "1000": "1500", "99999" and also "1000.5". A point is kept when the value stays within
// the cap, as "12.5" shows.
TEST(OptionsForm, HistorySizeBoxKeepsDigitsAndStopsAtAThousand) {
  const std::pair<const char*, const char*> cases[] = {
      {"abc", ""},        {"", ""},         {"99999", "1000"}, {"1e3", "13"},
      {"1500", "1000"},   {"1000", "1000"}, {"999", "999"},    {"12.5", "12.5"},
      {"1000.5", "1000"}, {"-5", "5"},      {"２０", ""},
  };
  for (const auto& [typed, shown] : cases)
    EXPECT_EQ(FilterHistorySizeText(U(typed)), U(shown)) << typed;
}

// Halves round to even: "10.5" gives 10, "11.5" gives 12 and ".5" gives 0. A leading blank and a
// minus sign are accepted. Letters after the digits are ignored. A number too large for int
// becomes INT_MAX. Text with no digit at all, even a lone ".", gives no value.
TEST(OptionsForm, NumberInABoxIsRoundedAndNothingWithoutDigits) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"12", 12},
      {" 7", 7},
      {"10.5", 10},
      {"11.5", 12},
      {".5", 0},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {".", std::nullopt},
      {"-3", -3},
      {"99999999999999999999", INT_MAX},
      {"12abc", 12},
  };
  for (const auto& [text, number] : cases)
    EXPECT_EQ(NumberInBox(U(text)), number) << text;
}

// All four tick combinations. Grep is stored exactly as ticked. GrepMini is stored true only when
// both boxes are ticked, so a ticked mini box under an unticked grep box is stored false.
TEST(OptionsForm, GrepMiniIsStoredOnlyWithGrep) {
  struct Case {
    bool grep, mini_ticked, stored;
  };
  const Case cases[] = {
      {false, false, false}, {false, true, false}, {true, false, false}, {true, true, true}};
  for (const Case& c : cases) {
    SettingsFile s = Defaults();
    OptionsForm f = ReadOptionsForm(s);
    f.grep = c.grep;
    f.grep_mini = c.mini_ticked;
    StoreOptionsForm(f, s, s, kCwd);
    EXPECT_EQ(s.Active().Grep, c.grep);
    EXPECT_EQ(s.Active().GrepMini, c.stored) << c.grep << c.mini_ticked;
  }
}

// The values changed before reading are not the defaults: paper code 12, clip indent 2 and plugin
// open mode 2. The check therefore shows that reading and storing map each field back onto itself
// rather than onto a default.
TEST(OptionsForm, UnchangedFormStoresTheSameSettings) {
  SettingsFile s = Defaults();
  s.Active().PrtSize = 12;
  s.Active().Clip.Indent = 2;
  s.PluginOpen = 2;
  const SettingsFile before = s;
  // Storing a form read from s and left unchanged must report none of the three changes a caller
  // reacts to.
  const OptionsStored stored = StoreOptionsForm(ReadOptionsForm(s), s, s, kCwd);
  EXPECT_FALSE(stored.display_flags_changed);
  EXPECT_FALSE(stored.history_resized);
  EXPECT_FALSE(stored.boot_mode_changed);
  EXPECT_EQ(s.Active(), before.Active());
  EXPECT_EQ(s.Fonts, before.Fonts);
  EXPECT_EQ(s.LexaFolders, before.LexaFolders);
  EXPECT_EQ(s.PluginFolderRaw, before.PluginFolderRaw);
  // PluginOpen lives outside the parts compared above, so it is checked on its own.
  EXPECT_EQ(s.PluginOpen, 2);
}

// One or more fields on each page of the dialog are changed. Each is then looked up where Settings
// keeps it: the active section, the shared fields, or the font table.
TEST(OptionsForm, EachPageIsStoredWhereTheSettingsKeepIt) {
  SettingsFile s = Defaults();
  OptionsForm f = ReadOptionsForm(s);
  f.boot_mode = core::BootMode::kVxi;
  f.insert_cr = true;
  f.douon = true;
  // List position 3 is stored as paper code 11, as the PrtSize check below shows.
  f.paper_index = 3;
  f.match_type = core::MatchType::kExact;
  f.sort_history = true;
  // Folder entries are stored twice. LexaFolderRaw keeps them as typed. LexaFolders holds them
  // joined to kCwd, with slashes and a trailing slash.
  f.lexa_folders = {u".\\", u"..\\other\\"};
  f.plugin_folders = {u"/opt/plug"};
  f.url_open = 1;
  f.url_viewer = u"/usr/bin/browser";
  f.min_tray = true;
  // The form's font slots follow the dialog's list, not FontId. Slot 9 is stored as FontId::Prt
  // and slot 7 as FontId::Url.
  f.fonts[9] = {u"Noto Serif", 12, true, false};  // 印刷文字
  f.fonts[7] = {u"Mono", 10, false, true};        // URL/プラグインウインドウ
  f.clip.Tname = false;
  f.clip.Ref = u"| ";
  const OptionsStored stored = StoreOptionsForm(f, s, s, kCwd);
  EXPECT_TRUE(stored.display_flags_changed);
  EXPECT_TRUE(stored.boot_mode_changed);
  EXPECT_EQ(s.BootMode, core::BootMode::kVxi);
  EXPECT_TRUE(s.Active().InsertCR);
  EXPECT_TRUE(s.Active().Douon);
  EXPECT_EQ(s.Active().PrtSize, 11);
  EXPECT_EQ(s.Active().IttiZenKo, core::MatchType::kExact);
  EXPECT_TRUE(s.Active().SortHistory);
  EXPECT_EQ(s.LexaFolderRaw, (std::vector<std::u16string>{u".\\", u"..\\other\\"}));
  EXPECT_EQ(s.LexaFolders, (std::vector<std::u16string>{u"/work/dir/", u"/work/dir/../other/"}));
  EXPECT_EQ(s.PluginFolders, (std::vector<std::u16string>{u"/opt/plug/"}));
  EXPECT_EQ(s.UrlOpen, 1);
  EXPECT_EQ(s.UrlViewer, u"/usr/bin/browser");
  EXPECT_TRUE(s.MinTray);
  EXPECT_EQ(s.Font(FontId::Prt), (core::FontSetting{u"Noto Serif", 12, true, false}));
  EXPECT_EQ(s.Font(FontId::Url), (core::FontSetting{u"Mono", 10, false, true}));
  EXPECT_FALSE(s.Active().Clip.Tname);
  EXPECT_EQ(s.Active().Clip.Ref, u"| ");
}

// The sizes 21 and 22 are markers. They show that f.fonts follows the order of kFontTargets, with
// slot 6 reading FontId::Kanren and slot 7 reading FontId::Url.
TEST(OptionsForm, FontTargetsFollowTheDialogsOrder) {
  SettingsFile s = Defaults();
  s.Font(FontId::Kanren).Size = 21;
  s.Font(FontId::Url).Size = 22;
  const OptionsForm f = ReadOptionsForm(s);
  EXPECT_EQ(kFontTargets[6].caption, U("関連語ウインドウ"));
  EXPECT_EQ(f.fonts[6].Size, 21);
  EXPECT_EQ(f.fonts[7].Size, 22);
  EXPECT_EQ(f.fonts[3], s.Font(FontId::DispYomi));
}

// The history box is text that StoreOptionsForm parses. The list is only ever cut, never filled. A
// size of 20 keeps all five entries yet still reports a resize, because the number changed. An
// empty box keeps the size of 10 and reports nothing.
TEST(OptionsForm, HistorySizeCutsTheListOnlyWhenItChanges) {
  struct Case {
    const char* box;
    int num;
    size_t entries;
    bool resized;
  };
  const Case cases[] = {
      {"10", 10, 5, false},  // the size it had
      {"3", 3, 3, true},     // the three most recent stay
      {"20", 20, 5, true},   // room for more; nothing added
      {"", 10, 5, false},    // an empty box leaves the size alone
      {"0", 0, 0, true},
  };
  for (const Case& c : cases) {
    SettingsFile s = Defaults();
    // Five entries, fewer than the default size of 10, with "・a" first. The check below shows the
    // first entries are the ones kept.
    s.DispHistory = {u"・a", u"・b", u"・c", u"・d", u"・e"};
    OptionsForm f = ReadOptionsForm(s);
    f.history_size = U(c.box);
    const OptionsStored stored = StoreOptionsForm(f, s, s, kCwd);
    EXPECT_EQ(s.Active().DispHistoryNum, c.num) << c.box;
    ASSERT_EQ(s.DispHistory.size(), c.entries) << c.box;
    // Skipped for the 0 case, whose list is empty.
    if (c.entries > 0) {
      EXPECT_EQ(s.DispHistory[0], u"・a");
    }
    EXPECT_EQ(stored.history_resized, c.resized) << c.box;
  }
}

// Codes 8 to 13 map to positions 0 to 5. Any other code, such as 7, 14 or 0, falls back to
// position 1, the same as code 9.
TEST(OptionsForm, PaperSizeCodesAndListPositions) {
  const std::pair<int, int> cases[] = {{8, 0}, {9, 1}, {13, 5}, {7, 1}, {14, 1}, {0, 1}};
  for (const auto& [code, index] : cases)
    EXPECT_EQ(PaperIndexOf(code), index) << code;
  SettingsFile s = Defaults();
  s.Active().PrtSize = 0;  // read from a file that held nonsense: A4, and A4 is stored
  // Reading the form turns the bad code into position 1, and storing turns position 1 back into
  // code 9. The nonsense is therefore replaced by the first store.
  StoreOptionsForm(ReadOptionsForm(s), s, s, kCwd);
  EXPECT_EQ(s.Active().PrtSize, 9);
}

// A line break typed into a value would end its line in quodlet.ini and start another key.
TEST(OptionsForm, LineBreaksNeverReachTheFile) {
  // Each text field gets a value that would add a real key if its line break survived. The
  // formatted file is then searched for a newline followed by each such key.
  SettingsFile s = Defaults();
  OptionsForm f = ReadOptionsForm(s);
  f.url_viewer = u"viewer\r\nNoOverWriteINI = 1";
  f.plugin_viewer = u"a\nBootMode = 2";
  f.clip.Ref = u">\r\nKenMode = 3";
  f.lexa_folders.push_back(u"x\nMinTray = 1");
  f.fonts[0].Name = u"Font\nUrlOpen = 1";
  StoreOptionsForm(f, s, s, kCwd);
  const std::string file = FormatSettingsFile(s, s, u"1.00", nullptr);
  for (const char* injected :
       {"\nNoOverWriteINI", "\nBootMode = 2", "\nKenMode = 3", "\nMinTray = 1", "\nUrlOpen = 1"}) {
    EXPECT_EQ(file.find(injected), std::string::npos) << injected;
  }
  // The break characters are removed, not replaced, so the two halves join into one value.
  EXPECT_EQ(s.UrlViewer, u"viewerNoOverWriteINI = 1");
}

// Each entry is resolved against cwd, with either separator, and given one verdict: empty or
// blank, line break, missing path, a path that is a file, or kOk.
TEST(OptionsForm, FolderEntriesMustNameAFolder) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "dic");
  dir.WriteBytes("a.txt", "x");
  // dir.folder() ends in a separator. Dropping it gives a cwd written the way kCwd is.
  const std::u16string cwd = dir.folder().substr(0, dir.folder().size() - 1);
  const std::pair<std::u16string, FolderEntryCheck> cases[] = {
      {u".\\dic\\", FolderEntryCheck::kOk},
      {u"./dic", FolderEntryCheck::kOk},
      {dir.folder() + u"dic", FolderEntryCheck::kOk},
      {u".\\", FolderEntryCheck::kOk},
      {u".\\nothing\\", FolderEntryCheck::kNotFound},
      {u"nothing", FolderEntryCheck::kNotFound},
      {u".\\a.txt", FolderEntryCheck::kNotAFolder},
      {u".\\dic\nBootMode = 2", FolderEntryCheck::kLineBreak},
      {u"", FolderEntryCheck::kEmpty},
      {u"   ", FolderEntryCheck::kEmpty},
  };
  for (const auto& [text, check] : cases)
    EXPECT_EQ(CheckFolderEntry(text, cwd), check) << testing::U8(text);
}

// Only the section in use and the shared settings are reset, here boot mode, fonts and folders.
// The section keeps its name and its place in SectionIndex. The other sections keep their values,
// as do NoOverWriteINI, DispHistory and KenMode.
TEST(OptionsForm, ResetAllKeepsTheRunsStateAndTheActiveSection) {
  SettingsFile s = Defaults();
  // Adds a second section beside the default one. SectionIndex = 1 below makes it the one in use.
  s.Sections.resize(2);
  s.Sections[1].Name = u"work";
  s.Sections[1].Grep = true;
  s.Sections[1].DispHistoryNum = 3;
  s.SectionIndex = 1;
  s.Sections[0].Douon = true;
  s.BootMode = core::BootMode::kVxi;
  s.Font(FontId::MaiA).Size = 30;
  s.LexaFolderRaw = {u"/elsewhere/"};
  s.NoOverWriteINI = 2;
  s.DispHistory = {u"・kept"};
  s.KenMode = core::SearchMode::kColumn;
  ResetSettingsToDefaults(s, kCwd);
  EXPECT_EQ(s.SectionIndex, 1);
  EXPECT_EQ(s.Active().Name, u"work");
  EXPECT_FALSE(s.Active().Grep);
  EXPECT_EQ(s.Active().DispHistoryNum, 10);
  EXPECT_TRUE(s.Sections[0].Douon);  // not the section in use: left alone
  EXPECT_EQ(s.BootMode, core::BootMode::kIndex);
  EXPECT_EQ(s.Font(FontId::MaiA).Size, 9);
  EXPECT_EQ(s.LexaFolderRaw, (std::vector<std::u16string>{u".\\"}));
  EXPECT_EQ(s.NoOverWriteINI, 2);
  EXPECT_EQ(s.DispHistory, (std::vector<std::u16string>{u"・kept"}));
  EXPECT_EQ(s.KenMode, core::SearchMode::kColumn);
}

}  // namespace
}  // namespace quodlet::settings
