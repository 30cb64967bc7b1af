// The related-words, history and URL/plug-in windows' logic with fake widgets, on the sample
// glossary: what they list, what choosing a line opens, the sort pop-ups, the URL tree with its
// pop-up, copying and opening, their keys and closing.
#include "core/file_system.h"
#include "core/sjis.h"
#include "present/entry_presenter.h"
#include "support/glossary_fixture.h"
#include "ui/display_window.h"
#include "ui/fake_windows.h"
#include "ui/history_window.h"
#include "ui/related_window.h"
#include "ui/url_window.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>

namespace quodlet::ui {
namespace {

using testing::TempDir;
using testing::U;
using testing::Us;

using Rect = std::array<int, 4>;
Rect Fields(const core::TwipsRect& r) {
  return {r.Left, r.Top, r.Width, r.Height};
}

// The sample glossary with every window's logic on fakes, refreshed as the program refreshes
// them after each opening.
class CompanionTest : public ::testing::Test, public present::DisplayObserver {
 protected:
  void SetUp() override {
    std::filesystem::copy(testing::SampleDir(), dir_.path(),
                          std::filesystem::copy_options::recursive);
    cwd_ = std::make_unique<testing::ScopedWorkingDir>(dir_.path());
    app_ = std::make_unique<Application>(platform_);
    core::CommandLine options;
    options.BootModeOverride = core::BootMode::kSearch;
    core::NullProgress progress;
    StartAndLoad(*app_, options, progress);
    main_ = std::make_unique<MainWindow>(*app_, fake_, fake_);
    display_ = std::make_unique<DisplayWindow>(*app_, display_view_, fake_, *main_);
    related_ = std::make_unique<RelatedWindow>(*app_, related_view_, fake_, *main_);
    history_ = std::make_unique<HistoryWindow>(*app_, history_view_, fake_, *main_);
    url_ = std::make_unique<UrlWindow>(*app_, tree_view_, fake_, *main_);
    app_->presenter.set_observer(this);
    main_->Startup();
    related_->Load();
    url_->Load();
    history_->Load();
  }
  void ShowDisplayWindow() override { fake_.ShowWindow(WindowId::Disp); }
  void RefreshWindows() override {
    display_->ShowDisplayState();
    related_->Refresh();
    history_->Refresh();
    url_->Refresh();
  }
  void ReportProblem(const core::Problem& problem) override { problems_.push_back(problem); }
  dict::EntryNo Show(const char* item) {
    return app_->presenter.ShowEntry(u"・" + U(item), present::EntryKind::kResult);
  }
  const std::u16string& CurrentKey() const {
    const present::ViewLog& log = app_->presenter.view_log();
    return log.keys[log.pos];
  }
  int RowOf(const std::vector<std::u16string>& rows, const char* text) {
    auto it = std::find(rows.begin(), rows.end(), U(text));
    return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
  }
  std::u16string Folder(const char* sub) const { return core::CurrentDirectory() + u"/" + U(sub); }

  TempDir dir_;
  std::unique_ptr<testing::ScopedWorkingDir> cwd_;
  testing::FakePlatform platform_;
  std::unique_ptr<Application> app_;
  FakeMain fake_;
  FakeDisplay display_view_;
  FakeList related_view_, history_view_;
  FakeTree tree_view_;
  std::unique_ptr<MainWindow> main_;
  std::unique_ptr<DisplayWindow> display_;
  std::unique_ptr<RelatedWindow> related_;
  std::unique_ptr<HistoryWindow> history_;
  std::unique_ptr<UrlWindow> url_;
  core::Problems problems_;
};

// ---- Related words ----

TEST_F(CompanionTest, RelatedLinesOfSampleEntries) {
  struct Case {
    const char* item;
    bool douon;
    std::vector<std::u16string> unsorted, sorted;
  };
  const Case cases[] = {
      // Directory, synonym, antonym.
      {"TCP (protocol) :net", true, Us({"←プロトコル /通信/プロトコル", "★TCP/IP", "◆UDP"}),
       Us({" ←プロトコル /通信/プロトコル", "TCP/IP", "UDP"})},
      // A homonym in another group.
      {"ポート (通信) :net", true, Us({"←プロトコル /通信/プロトコル", "＃ポート (接続口) :hard"}),
       Us({" ←プロトコル /通信/プロトコル", "ポート (接続口) :hard"})},
      // A homonym in the same group; the sorted list puts directories first.
      {"フレーム (ウェブ) :net", true,
       Us({"←インターネット /通信/インターネット", "＃フレーム (データリンク) :net", "★ウェブ"}),
       Us({" ←インターネット /通信/インターネット", "ウェブ", "フレーム (データリンク) :net"})},
      {"フレーム (ウェブ) :net", false, Us({"←インターネット /通信/インターネット", "★ウェブ"}),
       Us({" ←インターネット /通信/インターネット", "ウェブ"})},
      // Related words that name another group; an entry in two directories.
      {"ネットワークカード", true,
       Us({"←ネットワーク機器 /ハードウェア/ネットワーク機器", "★イーサネット :net"}),
       Us({" ←ネットワーク機器 /ハードウェア/ネットワーク機器", "イーサネット :net"})},
      {"Web　ブラウザ", true,
       Us({"←インターネット /通信/インターネット", "←通信ソフト /ソフトウェア/通信ソフト",
           "★ウェブ", "◆Web サーバ"}),
       Us({" ←インターネット /通信/インターネット", " ←通信ソフト /ソフトウェア/通信ソフト",
           "Web サーバ", "ウェブ"})},
      // A redirect: the target is not its own homonym.
      {"ポート番号", true, Us({"←プロトコル /通信/プロトコル", "＃ポート (接続口) :hard"}),
       Us({" ←プロトコル /通信/プロトコル", "ポート (接続口) :hard"})},
      // No directory, no homonym, no paragraph: two empty lists.
      {"ping", true, {}, {}},
  };
  for (const Case& c : cases) {
    app_->settings.Active().Douon = c.douon;
    ASSERT_NE(Show(c.item), 0u) << c.item;
    EXPECT_EQ(ShownTexts(related_->lines(false), false), c.unsorted) << c.item;
    EXPECT_EQ(ShownTexts(related_->lines(true), true), c.sorted) << c.item;
    EXPECT_EQ(related_view_.rows, c.unsorted) << c.item;  // SortKanren is off
  }
}

// Two entries of one key in one group list each other, never themselves.
TEST(RelatedLines, HomonymsInOneGroupLeaveOutTheEntryShown) {
  TempDir dir;
  testing::WriteTwoGroupGlossary(dir);
  auto lg = testing::LoadGlossaryIn(dir.folder(), core::BootMode::kSearch);
  settings::Settings s;
  settings::RunState run;
  settings::SetDefaultSettings(s, run, u"/");
  present::EntryPresenter presenter(lg->g, s, run);
  ASSERT_NE(presenter.ShowEntry(U("・TCP (protocol) :net"), present::EntryKind::kResult), 0u);
  EXPECT_EQ(ShownTexts(RelatedLines(lg->g, presenter.display(), true), false),
            Us({"←方式 /通信/方式", "＃TCP (company) :net", "★UDP"}));
  // ATM is in both groups: each lists the other.
  ASSERT_NE(presenter.ShowEntry(U("・ATM :tel"), present::EntryKind::kResult), 0u);
  EXPECT_EQ(ShownTexts(RelatedLines(lg->g, presenter.display(), true), false),
            Us({"←電話 /電話", "＃ATM :net"}));
  // Nothing shown yet: nothing listed.
  EXPECT_TRUE(RelatedLines(lg->g, present::DisplayState{}, true).empty());
}

TEST_F(CompanionTest, ChoosingRelatedLines) {
  struct Case {
    const char* shown;
    bool sorted;
    const char* line;
    const char* opened_title;
    const char* key;  // the entry key recorded for it
  };
  const Case cases[] = {
      // A related word without a group is one of the shown entry's group; either list gives
      // the related words' mark.
      {"TCP (protocol) :net", false, "★TCP/IP", "TCP/IP", "★TCP/IP :net"},
      {"TCP (protocol) :net", true, "TCP/IP", "TCP/IP", "★TCP/IP :net"},
      {"TCP (protocol) :net", false, "◆UDP", "UDP", "◆UDP :net"},
      // A list-0 homonym line keeps its own mark.
      {"ポート (通信) :net", false, "＃ポート (接続口) :hard", "ポート (接続口)",
       "＃ポート (接続口) :hard"},
      {"ポート (通信) :net", true, "ポート (接続口) :hard", "ポート (接続口)",
       "★ポート (接続口) :hard"},
      // A related word in another group.
      {"ネットワークカード", false, "★イーサネット :net", "イーサネット", "★イーサネット :net"},
      {"ハードウェア", false, "◆ソフトウェア :soft", "ソフトウェア", "◆ソフトウェア :soft"},
  };
  for (const Case& c : cases) {
    related_->ChooseSort(c.sorted);
    ASSERT_NE(Show(c.shown), 0u) << c.shown;
    const int row = RowOf(related_view_.rows, c.line);
    ASSERT_GE(row, 0) << c.line;
    related_->Choose(row);
    EXPECT_EQ(display_view_.title, U(c.opened_title)) << c.line;
    EXPECT_EQ(CurrentKey(), U(c.key)) << c.line;
  }
}

TEST_F(CompanionTest, ChoosingADirectoryLineListsItInTheMainWindow) {
  Show("Web　ブラウザ");
  for (bool sorted : {false, true}) {
    related_->ChooseSort(sorted);
    app_->run.KenMode = core::SearchMode::kStandard;
    related_->Choose(1);  // "/ソフトウェア/通信ソフト", which links to "/通信/インターネット"
    EXPECT_EQ(app_->run.KenMode, core::SearchMode::kDirectory);
    EXPECT_EQ(fake_.paths.back(), U("      →インターネット"));
    EXPECT_EQ(display_view_.title, U("Web　ブラウザ"));  // no entry opened
  }
  related_->Choose(-1);  // nothing selected: nothing happens
  related_->Choose(99);
  EXPECT_EQ(display_view_.title, U("Web　ブラウザ"));
}

TEST_F(CompanionTest, RelatedSortPopupAndKeys) {
  Show("TCP (protocol) :net");
  related_->ChooseSort(true);
  EXPECT_TRUE(app_->settings.Active().SortKanren);
  EXPECT_TRUE(related_view_.sorted_checked);
  EXPECT_EQ(related_view_.rows, Us({" ←プロトコル /通信/プロトコル", "TCP/IP", "UDP"}));
  related_->ChooseSort(false);
  EXPECT_FALSE(related_view_.sorted_checked);
  EXPECT_EQ(related_view_.rows[1], U("★TCP/IP"));

  // Right, Space and Enter choose the selected line.
  for (Key k : {Key::kRight, Key::kSpace, Key::kEnter}) {
    Show("TCP (protocol) :net");
    EXPECT_TRUE(related_->HandleKey(KeyPress{k}, 2));
    EXPECT_EQ(display_view_.title, u"UDP");
  }
  // The shared keys: Ctrl+U shows the URL window, Alt+Left steps back, Tab goes to the main
  // window; other keys are the list's.
  app_->run.Window(WindowId::Url).Shown = false;
  EXPECT_TRUE(related_->HandleKey(KeyPress{LetterKey('U'), true}, 0));
  EXPECT_TRUE(fake_.visible[WindowId::Url]);
  EXPECT_TRUE(fake_.menus.url_checked);
  EXPECT_TRUE(related_->HandleKey(KeyPress{Key::kLeft, false, true}, 0));
  EXPECT_EQ(display_view_.title, U("TCP (protocol)"));
  EXPECT_TRUE(related_->HandleKey(KeyPress{Key::kTab}, 0));
  EXPECT_EQ(fake_.focused, WindowId::Mai);
  EXPECT_FALSE(related_->HandleKey(KeyPress{Key::kDown}, 0));
  EXPECT_FALSE(related_->HandleKey(KeyPress{Key::kBackspace}, 0));  // not one of its keys
}

// ---- History ----

TEST_F(CompanionTest, HistoryListsTheStoredHistoryBothWays) {
  const auto stored = Us({"＃URL", "★ポート (接続口) :hard", "＃パソコン → パーソナルコンピュータ",
                          "●OSI 参照モデル"});
  EXPECT_EQ(app_->run.DispHistory, stored);
  EXPECT_EQ(history_view_.rows, stored);
  EXPECT_EQ(
      ShownTexts(history_->lines(true), true),
      Us({"OSI 参照モデル", "URL", "パソコン → パーソナルコンピュータ", "ポート (接続口) :hard"}));
  history_->ChooseSort(true);
  EXPECT_TRUE(app_->settings.Active().SortHistory);
  EXPECT_TRUE(history_view_.sorted_checked);
  EXPECT_EQ(history_view_.rows[0], U("OSI 参照モデル"));

  // The sorted order ignores letter case; empty elements are not listed.
  app_->run.DispHistory = Us({"＃b", "", "＃A", "●c"});
  history_->Refresh();
  EXPECT_EQ(history_view_.rows, Us({"A", "b", "c"}));
  history_->ChooseSort(false);
  EXPECT_EQ(history_view_.rows, Us({"＃b", "＃A", "●c"}));
  app_->run.DispHistory.clear();
  history_->Refresh();
  EXPECT_TRUE(history_view_.rows.empty());
}

TEST_F(CompanionTest, ChoosingAHistoryItemOpensItAgain) {
  struct Case {
    bool sorted;
    const char* line;
    const char* title;
    const char* key;
  };
  const Case cases[] = {
      // The part before " → " names the entry; a redirect is followed again.
      {false, "＃パソコン → パーソナルコンピュータ", "パソコン → パーソナルコンピュータ",
       "＃パソコン → パーソナルコンピュータ"},
      {false, "★ポート (接続口) :hard", "ポート (接続口)", "★ポート (接続口) :hard"},
      // A sorted line gets the history's mark.
      {true, "OSI 参照モデル", "OSI　参照モデル", "●OSI 参照モデル"},
      {true, "URL", "URL", "●URL"},
  };
  for (const Case& c : cases) {
    history_->ChooseSort(c.sorted);
    const int row = RowOf(history_view_.rows, c.line);
    ASSERT_GE(row, 0) << c.line;
    history_->Choose(row);
    EXPECT_EQ(display_view_.title, U(c.title)) << c.line;
    EXPECT_EQ(CurrentKey(), U(c.key)) << c.line;
    // The entry moved to the top of the history and of the unsorted list.
    EXPECT_EQ(app_->run.DispHistory[0], U(c.key)) << c.line;
    EXPECT_EQ(history_->lines(false)[0].shown, U(c.key)) << c.line;
    EXPECT_EQ(app_->run.DispHistory.size(), 4u) << c.line;
  }
}

TEST_F(CompanionTest, AHistoryItemWhoseEntryIsGoneOpensNothing) {
  Show("ATM");
  app_->run.DispHistory = Us({"＃存在しない語 :net", "＃ATM"});
  history_->Refresh();
  history_->Choose(0);
  EXPECT_EQ(display_view_.title, u"ATM");
  EXPECT_EQ(app_->run.DispHistory, Us({"＃存在しない語 :net", "＃ATM"}));
  history_->Choose(5);  // no such row
  EXPECT_EQ(app_->run.DispHistory.size(), 2u);
}

TEST_F(CompanionTest, HistoryKeepsTheNewestTenAndItsKeys) {
  const char* items[] = {"ATM",  "ISDN", "SMTP", "DNS", "ARP", "ICMP",
                         "IPv4", "IPv6", "HTTP", "FTP", "UDP"};
  for (const char* item : items)
    Show(item);
  ASSERT_EQ(history_view_.rows.size(), 10u);
  EXPECT_EQ(history_view_.rows[0], u"＃UDP");
  EXPECT_EQ(history_view_.rows[9], u"＃ISDN");
  history_->Choose(2);  // the third newest moves to the top, the count stays
  EXPECT_EQ(history_view_.rows[0], u"＃HTTP");
  EXPECT_EQ(history_view_.rows.size(), 10u);
  // With DispHistoryGet off, opening entries leaves the list as it is.
  app_->settings.Active().DispHistoryGet = false;
  Show("TLS");
  EXPECT_EQ(history_view_.rows[0], u"＃HTTP");
  // Backspace steps back; the shared keys work here too.
  EXPECT_TRUE(history_->HandleKey(KeyPress{Key::kBackspace}, 0));
  EXPECT_EQ(display_view_.title, u"HTTP");
  app_->run.Window(WindowId::Kanren).Shown = true;
  EXPECT_TRUE(history_->HandleKey(KeyPress{LetterKey('K'), true}, 0));
  EXPECT_FALSE(fake_.visible[WindowId::Kanren]);
  EXPECT_FALSE(fake_.menus.related_checked);
  EXPECT_TRUE(history_->HandleKey(KeyPress{Key::kTab, true}, 0));  // Ctrl+Tab: the main window
  EXPECT_EQ(fake_.focused, WindowId::Mai);
}

// ---- URL / plug-in ----

// Link and plug-in lines as a hostile glossary may write them: very long, with quotes, with
// bytes that are no Shift-JIS, reaching out of the folders. Nothing crashes and nothing but the
// web link and the plug-in file inside its folder would be opened.
TEST(UrlTree, HostileLinesOpenNothingUnintended) {
  TempDir dir;
  const std::string long_link = "https://example.org/" + std::string(10000, 'a');
  std::string dic = core::SjisEncode(U(std::string(testing::kDicHeader) +
                                       "#危険\r\n"
                                       "        [きけん] [名]\r\n"
                                       "        ・本文。\r\n"
                                       "        ▽" +
                                       long_link +
                                       " とても長い\r\n"
                                       "        ▽javascript:alert('x') 説明\r\n"
                                       "        ▽\"file:///etc/passwd\" 引用符\r\n"
                                       "        ＠../secret.txt 外\r\n"
                                       "        ＠';rm\t-rf ~ 命令\r\n"
                                       "        ＠日本語'名\".txt 中\r\n"));
  dic += "        " + core::SjisEncode(u"＠") + "\x81\xff\xa0\xfd.txt\r\n";
  dir.WriteSjis("file.gl", "[INFO]\r\nNAME=x\r\n#\r\nnet\tnet.inf\t通信\r\n");
  dir.WriteSjis("net.inf",
                "INDEX=net.tag\r\n#\r\nnet.dic\t辞書\t説明\t2004/01/01\t第1版\t2004\r\n");
  dir.WriteBytes("net.dic", dic);
  dir.WriteSjis("dir.lst", "/a\ta\r\n");
  dir.WriteBytes("secret.txt", "x");
  std::filesystem::create_directories(dir.path() / "plugin");
  dir.WriteSjis("plugin/日本語'名\".txt", "x");
  auto lg = testing::LoadGlossaryIn(dir.folder(), core::BootMode::kSearch);
  settings::Settings s;
  settings::RunState run;
  settings::SetDefaultSettings(s, run, dir.folder());
  s.PluginFolders = {dir.folder() + u"plugin/"};
  present::EntryPresenter presenter(lg->g, s, run);
  ASSERT_NE(presenter.ShowEntry(U("・危険"), present::EntryKind::kResult), 0u)
      << lg->g.EntryCount() << ::testing::PrintToString(lg->problems);
  const std::vector<UrlNode> nodes = BuildUrlTree(presenter.display());
  ASSERT_EQ(nodes.size(), 8u);
  EXPECT_EQ(nodes[1].text.size(), long_link.size() + U(" とても長い").size());
  const OpenContext context{s, u"net", dir.path().u16string()};
  std::vector<std::string> kinds;
  for (const UrlNode& n : nodes) {
    for (OpenWith how : {OpenWith::kAssociation, OpenWith::kTool}) {
      const OpenAction a = DecideOpen(n.key, n.text, how, context);
      kinds.push_back(std::string(ActionName(a.kind)));
      if (a.kind == OpenActionKind::kOpenFile) {
        EXPECT_EQ(a.arguments[0], dir.folder() + U("plugin/日本語'名\".txt"));
      }
    }
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"none", "none",           // the root
                                             "open-url", "none",       // the long link
                                             "refused", "none",        // javascript:
                                             "refused", "none",        // a quoted file:
                                             "refused", "refused",     // ../secret.txt
                                             "refused", "refused",     // ';rm
                                             "open-file", "none",      // in the plug-in folder
                                             "refused", "refused"}));  // no Shift-JIS
}

TEST(UrlTree, KeysParentsAndTexts) {
  struct Case {
    const char* name;
    std::vector<std::u16string> urls, plugs;
    std::vector<UrlNode> nodes;
  };
  const Case cases[] = {
      {"nothing: the root alone", {}, {}, {{u"RT", u"", u"T"}}},
      {"numbered by place in the list",
       Us({"▼A", "▽http://a x", "▽http://b", "▼B", "▽http://c"}),
       {},
       {{u"RT", u"", u"T"},
        {u"S001", u"RT", u"A"},
        {u"U002", u"S001", u"http://a x"},
        {u"U003", u"S001", u"http://b"},
        {u"S004", u"RT", u"B"},
        {u"U005", u"S004", u"http://c"}}},
      {"links before the first heading hang under the root; other lines are skipped",
       Us({"▽http://a", "x", "", "▼H", "▽http://b"}),
       Us({"a.txt 説明", "b.exe"}),
       {{u"RT", u"", u"T"},
        {u"U001", u"RT", u"http://a"},
        {u"S004", u"RT", u"H"},
        {u"U005", u"S004", u"http://b"},
        {u"P001", u"RT", U("a.txt 説明")},
        {u"P002", u"RT", u"b.exe"}}},
  };
  for (const Case& c : cases) {
    present::DisplayState d;
    d.DispTitle = u"T";
    d.UrlList = c.urls;
    d.PlugList = c.plugs;
    EXPECT_EQ(BuildUrlTree(d), c.nodes) << c.name;
  }
  // A thousand lines keep the numbers growing past three digits.
  present::DisplayState d;
  d.UrlList.assign(1000, u"▽http://x");
  EXPECT_EQ(BuildUrlTree(d).back().key, u"U1000");
}

TEST_F(CompanionTest, UrlTreeOfTheSampleAndItsPopup) {
  Show("URL");
  const std::vector<UrlNode> expected = {
      {u"RT", u"", u"URL"},
      {u"U001", u"RT", U("https://example.org/verno/url URL の書き方の早見表")},
      {u"S002", u"RT", U("手順ごとの例")},
      {u"U003", u"S002", U("https://example.org/verno/url/web ウェブの URL")},
      {u"U004", u"S002", U("ftp://example.org/pub/verno/ ファイル転送の URL")},
      {u"U005", u"S002", U("mailto:quodlet@example.org 電子メールの URL")},
      {u"S006", u"RT", U("規格")},
      {u"U007", u"S006", U("https://example.org/verno/url/rules URL の規格の要約")},
      {u"P001", u"RT", U("url-parts.txt URL の各部の名前")},
  };
  EXPECT_EQ(tree_view_.nodes, expected);

  // The pop-up: open items only for links and plug-ins; the default by UrlOpen and PluginOpen.
  struct Case {
    const char* key;
    int url_open, plugin_open;
    UrlPopup popup;
  };
  const Case cases[] = {
      {"RT", 0, 0, {false, false}},  {"S002", 0, 0, {false, false}}, {"U003", 0, 0, {true, true}},
      {"U003", 1, 0, {true, false}}, {"P001", 0, 0, {true, true}},   {"P001", 0, 1, {true, false}},
      {"P001", 0, 2, {true, true}},  {"P001", 1, 0, {true, true}},
  };
  for (const Case& c : cases) {
    app_->settings.UrlOpen = c.url_open;
    app_->settings.PluginOpen = c.plugin_open;
    EXPECT_EQ(url_->PreparePopup(url_->IndexOf(U(c.key))), c.popup) << c.key << c.plugin_open;
  }
  EXPECT_EQ(url_->PreparePopup(-1), (UrlPopup{false, false}));

  // Copy: the target, the text up to its first blank.
  const std::pair<const char*, const char*> copies[] = {
      {"U003", "https://example.org/verno/url/web"},
      {"P001", "url-parts.txt"},
      {"RT", "URL"},
      {"S002", "手順ごとの例"},
  };
  for (const auto& [key, copied] : copies) {
    url_->Copy(url_->IndexOf(U(key)));
    EXPECT_EQ(platform_.clipboard, U(copied)) << key;
  }
}

TEST_F(CompanionTest, OpeningFromTheUrlWindowGoesThroughThePlatform) {
  using Opened = testing::FakePlatform::Opened;
  Show("URL");
  const std::u16string work = core::CurrentDirectory();
  url_->Open(url_->IndexOf(u"U003"), OpenWith::kAssociation);
  url_->Open(url_->IndexOf(u"U005"), OpenWith::kAssociation);
  url_->Open(url_->IndexOf(u"U004"), OpenWith::kTool);  // no URL viewer: nothing
  url_->Open(url_->IndexOf(u"S002"), OpenWith::kAssociation);
  // The plug-in in the plug-in folder itself.
  url_->DoubleClick(url_->IndexOf(u"P001"));
  app_->settings.UrlViewer = u"/bin/echo";
  url_->Open(url_->IndexOf(u"U004"), OpenWith::kTool);
  app_->settings.UrlOpen = 1;
  url_->DoubleClick(url_->IndexOf(u"U001"));
  EXPECT_EQ(platform_.opened, (std::vector<Opened>{
                                  {u"url", u"https://example.org/verno/url/web", {}, {}},
                                  {u"url", u"mailto:quodlet@example.org", {}, {}},
                                  {u"file", Folder("plugin/url-parts.txt"), {}, {}},
                                  {u"run", u"/bin/echo", {u"ftp://example.org/pub/verno/"}, work},
                                  {u"run", u"/bin/echo", {u"https://example.org/verno/url"}, work},
                              }));

  // A plug-in in the group's subfolder; a program plug-in asks first.
  platform_.opened.clear();
  Show("OSI 参照モデル");
  url_->DoubleClick(url_->IndexOf(u"P001"));
  Show("パリティ");
  platform_.answer_yes = false;
  url_->DoubleClick(url_->IndexOf(u"P001"));
  EXPECT_EQ(platform_.questions.back(), U("プラグインファイル ") + Folder("plugin/net/parity.pl") +
                                            U(" はプログラムです。\r\n実行してよろしいですか？"));
  platform_.answer_yes = true;
  url_->DoubleClick(url_->IndexOf(u"P001"));
  EXPECT_EQ(platform_.opened, (std::vector<Opened>{
                                  {u"file", Folder("plugin/net/osi.txt"), {}, {}},
                                  {u"file", Folder("plugin/net/parity.pl"), {}, {}},
                              }));
  EXPECT_TRUE(platform_.messages.empty());
}

TEST_F(CompanionTest, UrlWindowKeysAndClosing) {
  Show("ATM");
  Show("UDP");
  EXPECT_TRUE(url_->HandleKey(KeyPress{Key::kBackspace}));
  EXPECT_EQ(display_view_.title, u"ATM");
  EXPECT_EQ(tree_view_.nodes, (std::vector<UrlNode>{{u"RT", u"", u"ATM"}}));
  app_->run.Window(WindowId::History).Shown = true;
  EXPECT_TRUE(url_->HandleKey(KeyPress{Key::kTab, true}));  // Ctrl+Tab: the history window
  EXPECT_EQ(fake_.focused, WindowId::History);
  EXPECT_TRUE(url_->HandleKey(KeyPress{LetterKey('D'), true}));  // Ctrl+D: display hidden
  EXPECT_FALSE(fake_.visible[WindowId::Disp]);
  EXPECT_FALSE(url_->HandleKey(KeyPress{LetterKey('U'), true}));  // never itself
  EXPECT_FALSE(url_->HandleKey(KeyPress{Key::kDown}));

  // Closing only hides a window and keeps its place.
  struct Case {
    WindowId id;
    std::function<void()> close;
  };
  const Case windows[] = {
      {WindowId::Url, [&] { url_->Closed(); }},
      {WindowId::Kanren, [&] { related_->Closed(); }},
      {WindowId::History, [&] { history_->Closed(); }},
  };
  for (const Case& c : windows) {
    app_->run.Window(c.id).Shown = true;
    fake_.visible[c.id] = true;
    fake_.geometry[c.id] = {11, 22, 3300, 4400};
    c.close();
    EXPECT_FALSE(fake_.visible[c.id]);
    EXPECT_FALSE(app_->run.Window(c.id).Shown);
    EXPECT_EQ(Fields(app_->run.Window(c.id).Rect()), (Rect{11, 22, 3300, 4400}));
  }
  EXPECT_FALSE(fake_.menus.url_checked);
  EXPECT_FALSE(fake_.menus.related_checked);
  EXPECT_FALSE(fake_.menus.history_checked);
}

TEST_F(CompanionTest, LoadingPlacesTheWindowsAndAppliesTheirFonts) {
  EXPECT_EQ(Fields(fake_.geometry[WindowId::Kanren]), (Rect{0, 3435, 3330, 2160}));
  EXPECT_EQ(Fields(fake_.geometry[WindowId::Url]), (Rect{3300, 5595, 6660, 1590}));
  EXPECT_EQ(Fields(fake_.geometry[WindowId::History]), (Rect{0, 5595, 3315, 1620}));
  app_->settings.Font(settings::FontId::Kanren).Size = 12;
  app_->settings.Font(settings::FontId::Url).Bold = true;
  app_->settings.Font(settings::FontId::History).Italic = true;
  related_->ApplyFonts();
  url_->ApplyFonts();
  history_->ApplyFonts();
  EXPECT_EQ(related_view_.font.Size, 12);
  EXPECT_TRUE(tree_view_.font.Bold);
  EXPECT_TRUE(history_view_.font.Italic);
}

}  // namespace
}  // namespace quodlet::ui
