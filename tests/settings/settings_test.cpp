/*
 * Tests for reading and writing quodlet.ini. Text is loaded through LoadSettingsFrom, or single
 * lines through SettingsReader::ApplyLine, and the resulting Settings and RunState fields are
 * checked. Loading begins from the built-in defaults and applies key lines in file order, with
 * section headers choosing the slot that later keys fill; command-line switches are applied last.
 * Writing through FormatSettingsFile and SaveSettingsTo is checked by a reload round trip and
 * against stored text files. Saves that are skipped or fail must leave the existing file's bytes
 * as they were.
 */
#include "settings/settings.h"

#include "core/sjis.h"
#include "support/test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

namespace quodlet::settings {
namespace {

using testing::TempDir;
using testing::U;

// Working folder for every load. Relative folder entries resolve against it.
constexpr char16_t kCwd[] = u"/work/dir";

// The file's two parts in one object, so that a test reads them alike.
struct SettingsFile : Settings, RunState {};

// Built-in defaults with folder entries resolved against kCwd. The result is a fresh value for
// each test or case.
SettingsFile Defaults() {
  SettingsFile s;
  SetDefaultSettings(s, s, kCwd);
  return s;
}

// Writes the text to quodlet.ini as Shift JIS and loads it into a blank object, so any key missing
// from the text keeps the loader's own default. options carries switches such as /section or /vxi.
SettingsFile LoadText(const TempDir& dir, std::string_view utf8, core::CommandLine options = {}) {
  dir.WriteSjis("quodlet.ini", utf8);
  SettingsFile s;
  LoadSettingsFrom(s, s, dir.file("quodlet.ini"), options, kCwd);
  return s;
}

// Applies one line to s through a reader that resolves paths against kCwd, so a test sees what
// that line alone changes.
void ApplySettingLine(SettingsFile& s, std::u16string_view line) {
  SettingsReader(s, s, kCwd).ApplyLine(line);
}

// Spot checks of the built-in defaults: folder entries both as typed and as resolved, a history of
// one empty entry, the 27 manual entries, window and font placements, and the default section's
// flags.
TEST(Settings, BuiltInDefaults) {
  SettingsFile s = Defaults();
  EXPECT_EQ(s.LexaFolders, (std::vector<std::u16string>{u"/work/dir/"}));
  EXPECT_EQ(s.LexaFolderRaw, (std::vector<std::u16string>{u".\\"}));
  EXPECT_EQ(s.PluginFolders, (std::vector<std::u16string>{u"/work/dir/", u"/work/dir/plugin/"}));
  EXPECT_EQ(s.DispHistory, (std::vector<std::u16string>{u""}));
  EXPECT_EQ(s.KenMode, core::SearchMode::kStandard);
  EXPECT_EQ(s.BootMode, core::BootMode::kIndex);
  EXPECT_EQ(s.ManualEntries.size(), 27u);
  EXPECT_EQ(s.ManualEntries[3].Title, U("クオドレ / クリップマネージャ"));
  EXPECT_EQ(s.ManualEntries[3].EndRule, 2);
  EXPECT_EQ(s.ManualEntries[8].EndMarker, u"-");
  EXPECT_EQ(s.ManualEntries[10].StartMarker, U("   ■品詞一覧表"));  // leading blanks kept
  EXPECT_EQ(s.HelpUrls[0].Title, U("クオドレサポートページ"));
  EXPECT_EQ(s.HelpUrls[2].Title, u"");
  EXPECT_EQ(s.Window(WindowId::Mai), (WindowPlacement{0, 30, 3360, 3405, true}));
  EXPECT_EQ(s.Font(FontId::DispYomi), (FontSetting{U("ＭＳ Ｐゴシック"), 9, false, true}));
  const SectionSettings& d = s.Active();
  EXPECT_EQ(d.Name, u"default");
  EXPECT_TRUE(d.ViewColumn);
  EXPECT_EQ(d.PrtSize, 9);
  EXPECT_EQ(d.DispHistoryNum, 10);
  EXPECT_TRUE(d.DispHistoryGet);
  EXPECT_TRUE(d.Clip.Dicver && d.Clip.Tname && d.Clip.Tsub && d.Clip.Timi);
  EXPECT_FALSE(d.Clip.Fname || d.Clip.Gname || d.Clip.Plug);
  EXPECT_EQ(d.Clip.Ref, u"> ");  // the trailing blank belongs to the value
}

// Every case starts from the defaults, where BootMode is 0 and KenMode is 9, so a line that is
// ignored leaves 0 and 9. A key line must start at column 0, match the key's case and contain "=".
// KenMode 7 and 11 are taken as given, while both 1 and 2 are read as 0.
TEST(Settings, LineEdgeCases) {
  struct Case {
    const char* line;
    int boot_mode, ken_mode;
  };
  const Case cases[] = {
      {"BootMode =2", 0, 9},  // the value starts one character after "=": empty, so 0
      {"BootMode = 2", 2, 9}, {"BootMode = 5", 0, 9},   // not a boot mode: ignored
      {"KenMode = 2", 0, 0},                            // a stored 2 is read as 0
      {"KenMode = 1", 0, 0},  {"KenMode = 300", 0, 9},  // not a byte: ignored
      {"KenMode = 7", 0, 7},  {" KenMode = 7", 0, 9},   // indented lines are comments
      {"KenMode = 12", 0, 9}, {"KenMode = 11", 0, 11},  // no mode 12: the default stays
      {"KenMode 7", 0, 9},                              // no "="
      {"kenmode = 7", 0, 9},                            // keys are case-sensitive
  };
  for (const Case& c : cases) {
    SettingsFile s = Defaults();
    ApplySettingLine(s, U(c.line));
    // NumberOf gives each enum's stored number, so the cases can be written as plain ints.
    EXPECT_EQ(core::NumberOf(s.BootMode), c.boot_mode) << c.line;
    EXPECT_EQ(core::NumberOf(s.KenMode), c.ken_mode) << c.line;
  }
}

// A match type outside 0 to 3 would make every search find nothing; it is ignored.
TEST(Settings, MatchTypeOutsideItsRangeKeepsTheDefault) {
  // The default is kAnywhere. A value of 2 or 3 replaces it, while -1 and 4 leave it in place.
  const std::pair<const char*, core::MatchType> cases[] = {
      {"IttiZenKo = 3", core::MatchType::kExact},
      {"IttiZenKo = 4", core::MatchType::kAnywhere},
      {"IttiZenKo = -1", core::MatchType::kAnywhere},
      {"IttiZenKo = 2", core::MatchType::kSuffix},
  };
  for (const auto& [line, type] : cases) {
    SettingsFile s = Defaults();
    ApplySettingLine(s, U(line));
    EXPECT_EQ(s.Active().IttiZenKo, type) << line;
  }
}

// Slot 0 is [default] and keeps the built-in values. Each named section starts from an empty
// SectionSettings. The second [default] cuts the list back to slot 0, and [again] then reuses slot
// 1, which still holds [work]'s Grep and ClipRef. [other]'s Douon went with slot 2.
TEST(Settings, NamedSectionsStartEmptyAndARepeatedDefaultCutsTheList) {
  TempDir dir;
  SettingsFile s = LoadText(dir,
                            "[work]\r\nGrep = 1\r\nClipRef = # \r\n[other]\r\nDouon = 1\r\n"
                            "[default]\r\nGrep = 1\r\n[again]\r\nBlankAll = 1\r\n");
  ASSERT_EQ(s.Sections.size(), 2u);  // [other] was dropped by the second [default]
  EXPECT_TRUE(s.Sections[0].Grep);
  EXPECT_TRUE(s.Sections[0].ViewColumn);  // defaults stay in [default]
  const SectionSettings& again = s.Sections[1];
  EXPECT_EQ(again.Name, u"again");
  EXPECT_TRUE(again.Grep);  // kept from [work], read into the same slot before
  EXPECT_TRUE(again.BlankAll);
  EXPECT_FALSE(again.ViewColumn);  // not inherited from [default]
  EXPECT_EQ(again.DispHistoryNum, 0);
  EXPECT_EQ(again.Clip.Ref, u"# ");
}

// The switch value "Work" is lowered to "work" before matching, and the match itself is
// case-sensitive. In the first file no header equals "work", so slot 0 stays active. In the
// second, [work] is slot 2.
TEST(Settings, SectionChosenByCommandLineIsCaseSensitiveAfterLowerCasing) {
  TempDir dir;
  core::CommandLine options = core::ParseCommandLine(u"/section=Work");
  SettingsFile upper = LoadText(dir, "[Work]\r\nGrep = 1\r\n", options);
  EXPECT_EQ(upper.SectionIndex, 0);
  SettingsFile lower = LoadText(dir, "[Work]\r\n[work]\r\nGrep = 1\r\n", options);
  EXPECT_EQ(lower.SectionIndex, 2);
  EXPECT_TRUE(lower.Active().Grep);
}

// An empty header still makes a section, but without a /section switch the default slot stays
// active.
TEST(Settings, NamelessSectionIsNotActiveWithoutSectionOption) {
  TempDir dir;
  SettingsFile s = LoadText(dir, "[]\r\nGrep = 1\r\n");
  EXPECT_EQ(s.SectionIndex, 0);
}

// The first LexaFolder line clears the built-in list, and each later line appends in file order.
// "D:\\dic\\" resolves to "D:/dic/", and "..\\more" is joined to kCwd.
TEST(Settings, RepeatableKeysReplaceTheDefaultsAndKeepTheirOrder) {
  TempDir dir;
  SettingsFile s = LoadText(dir, "LexaFolder = D:\\dic\\\r\nLexaFolder = ..\\more\r\n");
  EXPECT_EQ(s.LexaFolderRaw, (std::vector<std::u16string>{u"D:\\dic\\", u"..\\more"}));
  EXPECT_EQ(s.LexaFolders, (std::vector<std::u16string>{u"D:/dic/", u"/work/dir/../more/"}));
  EXPECT_EQ(s.PluginFolderRaw.size(), 2u);  // untouched keys keep their defaults
  EXPECT_EQ(s.DispHistory, (std::vector<std::u16string>{u""}));
  // The entries are written back as typed and in order. A DispHistory list holding only an empty
  // entry gets no line at all.
  std::string text = FormatSettingsFile(s, s, u"1.00", nullptr);
  std::u16string decoded = core::SjisDecode(text);
  EXPECT_NE(decoded.find(u"LexaFolder = D:\\dic\\\r\nLexaFolder = ..\\more\r\n"),
            std::u16string::npos);
  EXPECT_EQ(decoded.find(u"DispHistory = "),
            std::u16string::npos);  // the empty entry is not written
}

// Keys with "Log" in place of "History" fill the same fields, but the writer emits only the new
// names.
TEST(Settings, OldKeyNamesAreReadButNotWritten) {
  TempDir dir;
  SettingsFile s = LoadText(dir,
                            "DispLog = ＃a :b\r\nw_Log = 1,2,3,4,T\r\nf_Log = X,11,B\r\n"
                            "SortLog = 1\r\nDispLogGet = 0\r\nDispLogNum = 5\r\n");
  EXPECT_EQ(s.DispHistory, (std::vector<std::u16string>{U("＃a :b")}));
  EXPECT_EQ(s.Window(WindowId::History), (WindowPlacement{1, 2, 3, 4, true}));
  EXPECT_EQ(s.Font(FontId::History), (FontSetting{u"X", 11, true, false}));
  EXPECT_TRUE(s.Active().SortHistory);
  EXPECT_FALSE(s.Active().DispHistoryGet);
  EXPECT_EQ(s.Active().DispHistoryNum, 5);
  std::u16string text = core::SjisDecode(FormatSettingsFile(s, s, u"1.00", nullptr));
  // "DispLog " carries its blank so that this search does not also match DispLogGet and
  // DispLogNum, which are searched for on their own.
  for (const char16_t* old :
       {u"DispLog ", u"w_Log", u"f_Log", u"SortLog", u"DispLogGet", u"DispLogNum"}) {
    EXPECT_EQ(text.find(old), std::u16string::npos) << testing::U8(old);
  }
}

// Jdata and Jquick are read with Shown cleared even when the file says T. Url keeps the T it was
// given.
TEST(Settings, ToolWindowsNeverOpenAtStart) {
  TempDir dir;
  SettingsFile s =
      LoadText(dir, "w_Jdata = 1,1,1,1,T\r\nw_Jquick = 1,1,1,1,T\r\nw_Url = 1,1,1,1,T\r\n");
  EXPECT_FALSE(s.Window(WindowId::Jdata).Shown);
  EXPECT_FALSE(s.Window(WindowId::Jquick).Shown);
  EXPECT_TRUE(s.Window(WindowId::Url).Shown);
}

// WindowsSaved marks each placement that came from a file line, under its old or new key. Mai kept
// its default and stays false.
TEST(Settings, PlacementsTellWhetherTheFileGaveThem) {
  TempDir dir;
  SettingsFile s = LoadText(dir, "KenMode = 0\r\nw_Log = 1,2,3,4,T\r\nw_Disp = 1,2,3,4,T\r\n");
  EXPECT_TRUE(s.WindowsSaved[static_cast<int>(WindowId::Disp)]);
  EXPECT_TRUE(s.WindowsSaved[static_cast<int>(WindowId::History)]);
  EXPECT_FALSE(s.WindowsSaved[static_cast<int>(WindowId::Mai)]);
  // Reading again starts from the defaults, which are not saved placements.
  SettingsFile again = s;
  SetDefaultSettings(again, again, kCwd);
  EXPECT_EQ(again.WindowsSaved, (std::array<bool, kWindowCount>{}));
}

// A HelpURL line names its slot, and the first such line clears every default slot. ManualDat
// lines are checked against the 27 defaults. Entry 10 is replaced in place, with the numbers " 1,
// 2, 3" read despite their blanks. "New" is appended with its seventh field as the end marker.
// "Bad", with a letter where a number belongs, is dropped, leaving 28 entries.
TEST(Settings, HelpUrlsAndManualEntries) {
  TempDir dir;
  SettingsFile s = LoadText(dir,
                            "HelpURL = 3,Three,http://three/\r\nHelpURL = 10,Ten,http://ten/\r\n"
                            "HelpURL = 11,Eleven,http://x/\r\n"
                            "ManualDat = \"品詞 / 一覧\",\"x.txt\",\"■\", 1, 2, 3\r\n"
                            "ManualDat = \"New\",\"\",\"start\",0,0,0,\"end\"\r\n"
                            "ManualDat = \"Bad\",\"\",\"start\",a,0,0\r\n");
  EXPECT_EQ(s.HelpUrls[0].Title, u"");  // the file's first HelpURL line replaces the defaults
  EXPECT_EQ(s.HelpUrls[3], (HelpUrl{u"Three", u"http://three/"}));
  EXPECT_EQ(s.HelpUrls[10], (HelpUrl{u"Ten", u"http://ten/"}));
  ASSERT_EQ(s.ManualEntries.size(), 28u);
  EXPECT_EQ(s.ManualEntries[10].FileName, u"x.txt");  // replaced in place
  EXPECT_EQ(s.ManualEntries[10].Skip, 2);
  EXPECT_EQ(s.ManualEntries[27].EndMarker, u"end");
  std::u16string text = core::SjisDecode(FormatSettingsFile(s, s, u"1.00", nullptr));
  // Empty slots are still written, with an empty title and address, as slot 5 shows.
  EXPECT_NE(text.find(u"HelpURL = 5,,\r\n"), std::u16string::npos);
  EXPECT_EQ(text.find(u"HelpURL = 10"), std::u16string::npos);
}

// Switches are applied after the file. /vxi overrides "BootMode = 1", and /clearhistory leaves no
// entries at all rather than one empty entry.
TEST(Settings, CommandLineOverrides) {
  TempDir dir;
  core::CommandLine options = core::ParseCommandLine(u"/vxi /clearhistory");
  SettingsFile s = LoadText(dir, "BootMode = 1\r\nDispHistory = ・a :b\r\n", options);
  EXPECT_EQ(s.BootMode, core::BootMode::kVxi);
  EXPECT_TRUE(s.DispHistory.empty());
}

// Backslashes become slashes and a trailing slash is added. A leading "." or ".." is joined to cwd
// without collapsing "..". A bare name, an absolute path and a drive path are not joined.
TEST(ResolveFolderPath, Cases) {
  struct Case {
    const char16_t* text;
    const char16_t* resolved;
  };
  const Case cases[] = {
      {u".\\", u"/work/dir/"},
      {u".\\dic", u"/work/dir/dic/"},
      {u"./dic/", u"/work/dir/dic/"},
      {u"..\\up\\", u"/work/dir/../up/"},
      {u"dic", u"dic/"},  // stays relative
      {u"/abs/path", u"/abs/path/"},
      {u"C:\\x\\", u"C:/x/"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ResolveFolderPath(c.text, kCwd), c.resolved);
}

// Every key the file knows, in a section layout that is not the writer's own.
constexpr char kFullFile[] =
    "1.00  - クオドレ -\r\n● 設定\r\n"
    "LexaFolder = .\\dic\\\r\nLexaFolder = /srv/verno/\r\nPluginFolder = .\\pl\\\r\n"
    "VXIFolder = .\\vxi\\\r\nDispHistory = ＃ATM :通信\r\nDispHistory = ●TCP :net\r\n"
    "BootMode = 2\r\nKenMode = 5\r\nMinTray = 1\r\nPluginOpen = 2\r\nPluginViewer = viewer\r\n"
    "UrlOpen = 1\r\nUrlViewer = browser %s\r\n"
    "HelpURL = 0,Support,http://s/\r\nHelpURL = 1,-,\r\nHelpURL = 4,\"a,b\",http://ab/\r\n"
    "w_Mai = 1,2,3,4,T\r\nw_Url = 5,6,7,8,F\r\nw_Disp = 9,10,11,12,T\r\n"
    "w_Kanren = 13,14,15,16,F\r\nw_History = 17,18,19,20,T\r\nw_Jdata = 1,1,1,1,F\r\n"
    "w_Jinfo = 2,2,2,2,F\r\nw_Jquick = 3,3,3,3,F\r\n"
    "f_MaiA = A,10,B\r\nf_MaiB = B,11,I\r\nf_Url = C,12,BI\r\nf_DispA = D,13,\r\n"
    "f_DispYomi = E,14,I\r\nf_DispB = F,15,\r\nf_DispC = G,16,\r\nf_Kanren = H,17,\r\n"
    "f_History = I,18,\r\nf_Prt = J,19,\r\n"
    "ManualDat = \"T1\",\"\",\"m1\",0,1,2\r\n"
    "[default]\r\nViewColumn = 0\r\nViewYourei = 0\r\nSortKanren = 1\r\nSortHistory = 1\r\n"
    "Grep = 1\r\nGrepMini = 1\r\nConnectCR = 1\r\nInsertCR = 1\r\nBlankAll = 1\r\n"
    "NameEng = 1\r\nDouon = 1\r\nIttiZenKo = 3\r\nPrtSize = 12\r\nDispHistoryGet = 0\r\n"
    "DispHistoryNum = 20\r\nClipIndent = 2\r\nClipDicver = 0\r\nClipFname = 1\r\n"
    "ClipTname = 0\r\nClipTsub = 0\r\nClipTimi = 0\r\nClipColumn = 1\r\nClipYourei = 1\r\n"
    "ClipUrl = 1\r\nClipRuigi = 1\r\nClipTaigi = 1\r\nClipGenBun = 1\r\nClipRef = | \r\n"
    "[second]\r\nIttiZenKo = 1\r\nClipRef = \r\n";

// The full text is loaded, saved and loaded again, and every part of the second load must equal
// the first. The literal checks guard against a value both loads read the same wrong way: "KenMode
// = 5" must read as kFullText, and ClipRef must keep its trailing blank.
TEST(Settings, RoundTripThroughTheFileKeepsEverything) {
  TempDir dir;
  SettingsFile first = LoadText(dir, kFullFile);
  ASSERT_EQ(first.Sections.size(), 2u);
  ASSERT_EQ(SaveSettingsTo(first, first, dir.file("quodlet.ini"), u"1.00", nullptr),
            SaveResult::Written);
  SettingsFile second;
  LoadSettingsFrom(second, second, dir.file("quodlet.ini"), {}, kCwd);
  EXPECT_EQ(second.LexaFolderRaw, first.LexaFolderRaw);
  EXPECT_EQ(second.LexaFolders, first.LexaFolders);
  EXPECT_EQ(second.PluginFolderRaw, first.PluginFolderRaw);
  EXPECT_EQ(second.VxiFolder, first.VxiFolder);
  EXPECT_EQ(second.DispHistory, first.DispHistory);
  EXPECT_EQ(second.BootMode, core::BootMode::kVxi);
  EXPECT_EQ(second.KenMode, core::SearchMode::kFullText);
  EXPECT_EQ(second.MinTray, first.MinTray);
  EXPECT_EQ(second.PluginOpen, 2);
  EXPECT_EQ(second.PluginViewer, first.PluginViewer);
  EXPECT_EQ(second.UrlOpen, first.UrlOpen);
  EXPECT_EQ(second.UrlViewer, u"browser %s");
  EXPECT_EQ(second.HelpUrls, first.HelpUrls);
  EXPECT_EQ(second.HelpUrls[4].Title, u"a,b");
  EXPECT_EQ(second.Windows, first.Windows);
  EXPECT_EQ(second.Fonts, first.Fonts);
  EXPECT_EQ(second.ManualEntries, first.ManualEntries);
  EXPECT_EQ(second.Sections, first.Sections);
  EXPECT_EQ(second.Sections[0].Clip.Ref, u"| ");
  // A third generation is byte-for-byte the second.
  EXPECT_EQ(FormatSettingsFile(second, second, u"1.00", nullptr), dir.ReadBytes("quodlet.ini"));
}

// The file written for the same values stays what it has always been, byte for byte: the
// defaults, and every key changed from its default in two sections.
TEST(Settings, WrittenFileIsTheKnownText) {
  struct Case {
    const char* golden;
    std::string_view input;
  };
  // Each case pairs a stored text file with its input. An empty input means plain defaults, with
  // no file read.
  const Case cases[] = {{"written_defaults.ini", ""}, {"written_full.ini", kFullFile}};
  for (const Case& c : cases) {
    TempDir dir;
    SettingsFile s = c.input.empty() ? Defaults() : LoadText(dir, c.input);
    const std::string written = FormatSettingsFile(s, s, u"1.00", nullptr);
    const std::filesystem::path golden = testing::TestDataDir() / "settings" / c.golden;
    // With QUODLET_WRITE_GOLDEN set, the current output overwrites the stored file before the
    // comparison, so the comparison passes and the new file can be inspected.
    if (std::getenv("QUODLET_WRITE_GOLDEN")) {
      std::filesystem::create_directories(golden.parent_path());
      std::ofstream(golden, std::ios::binary) << written;
    }
    std::ifstream in(golden, std::ios::binary);
    // A missing stored file reads as empty, so the comparison fails.
    const std::string expected((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(written, expected) << c.golden;
  }
}

TEST(Settings, SavedFileIsShiftJisWithCrLf) {
  TempDir dir;
  SettingsFile s = Defaults();
  ASSERT_EQ(SaveSettingsTo(s, s, dir.file("quodlet.ini"), u"1.00", nullptr), SaveResult::Written);
  std::string bytes = dir.ReadBytes("quodlet.ini");
  // The file opens with a CRLF.
  EXPECT_EQ(bytes.substr(0, 2), "\r\n");
  EXPECT_NE(bytes.find(core::SjisEncode(U("● 個別の設定\r\n"))), std::string::npos);
  EXPECT_EQ(bytes.find("\n\n"), std::string::npos);  // no bare LF anywhere
}

// A save is Skipped in two cases: when NoOverWriteINI is 1, and when the file has no write
// permission. In both, the old bytes stay.
TEST(Settings, NoOverwriteAndReadOnlyFilesAreLeftAlone) {
  TempDir dir;
  dir.WriteBytes("quodlet.ini", "old");
  SettingsFile s = Defaults();
  s.NoOverWriteINI = 1;
  EXPECT_EQ(SaveSettingsTo(s, s, dir.file("quodlet.ini"), u"1.00", nullptr), SaveResult::Skipped);
  s.NoOverWriteINI = 0;
  std::filesystem::permissions(dir.path() / "quodlet.ini", std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::group_read);
  EXPECT_EQ(SaveSettingsTo(s, s, dir.file("quodlet.ini"), u"1.00", nullptr), SaveResult::Skipped);
  EXPECT_EQ(dir.ReadBytes("quodlet.ini"), "old");
}

TEST(Settings, WriteThatRunsOutOfSpaceKeepsTheOldFile) {
  TempDir dir;
  dir.WriteBytes("quodlet.ini", "old contents");
  SettingsFile s = Defaults();
  // Limit the size of any file this process writes, as a full disk would.
  struct rlimit old_limit;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  struct rlimit small = old_limit;
  // A 100-byte cap is smaller than the text written for the defaults, so the write cannot finish.
  small.rlim_cur = 100;
  // Exceeding RLIMIT_FSIZE raises SIGXFSZ, which would end the test process. While the signal is
  // ignored, the write call returns an error instead.
  sighandler_t old_handler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  SaveResult result = SaveSettingsTo(s, s, dir.file("quodlet.ini"), u"1.00", nullptr);
  // The limit and the handler are restored before any EXPECT, so later checks and tests run
  // without the cap.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  signal(SIGXFSZ, old_handler);
  // Failed, not Skipped: the file was writable, and the write itself broke off.
  EXPECT_EQ(result, SaveResult::Failed);
  EXPECT_EQ(dir.ReadBytes("quodlet.ini"), "old contents");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);  // no temporary file left behind
}

}  // namespace
}  // namespace quodlet::settings
