// The main and display windows' logic with fake widgets: what they list, show and decide.
#include "core/sjis.h"
#include "support/glossary_fixture.h"
#include "ui/display_window.h"
#include "ui/fake_windows.h"
#include "ui/main_window.h"
#include "ui/shared_keys.h"

#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <thread>

namespace quodlet::ui {
namespace {

using testing::TempDir;
using testing::U;
using testing::Us;

// The sample glossary with the two windows' logic on fakes, started as the program starts.
class WindowLogicTest : public ::testing::Test, public present::DisplayObserver {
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
    app_->presenter.set_observer(this);
    main_->Startup();
  }
  void ShowDisplayWindow() override {
    fake_.ShowWindow(WindowId::Disp);
    main_->RefreshMenus();
  }
  void RefreshWindows() override { display_->ShowDisplayState(); }
  void ReportProblem(const core::Problem& problem) override { problems_.push_back(problem); }
  void Search(const char* text, int mode = 0, int type = 0) {
    app_->run.KenMode = static_cast<core::SearchMode>(mode);
    app_->settings.Active().IttiZenKo = static_cast<core::MatchType>(type);
    fake_.input = U(text);
    main_->InputKey(KeyPress{Key::kEnter});
    WaitForSearch();
  }
  // Hands the search's hits over, as the event loop would, until the search has ended.
  void WaitForSearch() {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (main_->searching() && std::chrono::steady_clock::now() < give_up) {
      if (platform_.RunPosted() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(main_->searching());
  }

  TempDir dir_;
  std::unique_ptr<testing::ScopedWorkingDir> cwd_;
  testing::FakePlatform platform_;
  std::unique_ptr<Application> app_;
  FakeMain fake_;
  FakeDisplay display_view_;
  std::unique_ptr<MainWindow> main_;
  std::unique_ptr<DisplayWindow> display_;
  core::Problems problems_;
};

// In vxi mode the full-text indexes are made with the index files; asked to remake the index
// files, the program writes every full-text index anew.
TEST(FulltextIndexesAtStart, RemakeVxiWritesEveryIndexAgain) {
  TempDir dir;
  std::filesystem::copy(testing::SampleDir(), dir.path(), std::filesystem::copy_options::recursive);
  std::filesystem::create_directory(dir.path() / "vxi");
  testing::ScopedWorkingDir cwd(dir.path());
  const std::vector<std::u16string> lines = {
      core::Utf8ToUtf16("VXIFolder = " + (dir.path() / "vxi").string() + "/")};
  // Each full-text index is dated long ago after a start; one written anew is dated now.
  const auto long_ago =
      std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400);
  auto start = [&](bool remake) {
    testing::FakePlatform platform;
    Application app(platform);
    core::CommandLine options;
    options.BootModeOverride = core::BootMode::kVxi;
    options.RemakeVxi = remake;
    core::NullProgress progress;
    StartAndLoad(app, options, progress, lines);
    std::vector<bool> written;
    for (const dict::DictGroup& group : app.glossary.Groups) {
      for (const dict::DictFile& d : group.Dicts) {
        const std::filesystem::path index = app.fulltext->IndexPathOf(d.DicPath);
        written.push_back(std::filesystem::last_write_time(index) > long_ago);
        std::filesystem::last_write_time(index, long_ago);
      }
    }
    return written;
  };
  const std::vector<bool> first = start(false);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, std::vector<bool>(first.size(), true));
  EXPECT_EQ(start(false), std::vector<bool>(first.size(), false));
  EXPECT_EQ(start(true), std::vector<bool>(first.size(), true));
}

TEST_F(WindowLogicTest, SearchListsShortenedItemsAndCountsThemInTheTitle) {
  EXPECT_EQ(fake_.banner, U("ヴェルノ・サンプル版\r\n2026年12月版（計算機用語 抜粋）"));
  Search("ポート");
  EXPECT_EQ(fake_.results, Us({"ポート (接続口) :hard", "ポート (通信) :net", "ポート番号"}));
  EXPECT_EQ(fake_.title, U("クオドレ 1.00 [3件]"));
  EXPECT_TRUE(fake_.banner_hidden);
  Search("存在しない", 0, 3);
  EXPECT_TRUE(fake_.results.empty());
  EXPECT_EQ(fake_.title, U("クオドレ 1.00 [0件]"));
  Search("", 0, 0);  // an empty input with BlankAll off does nothing more
  EXPECT_EQ(fake_.title, U("クオドレ 1.00"));
}

TEST_F(WindowLogicTest, ChoosingAnItemFillsTheDisplayWindow) {
  Search("TCP");
  main_->OpenResultItem(0);
  EXPECT_EQ(display_view_.title, u"TCP (protocol)");
  EXPECT_EQ(display_view_.panels.title, U("通信・ネットワーク/通信手順辞書"));
  EXPECT_EQ(display_view_.panels.dougi, U("類 1"));
  EXPECT_EQ(display_view_.panels.url, U("U 1"));
  EXPECT_TRUE(display_view_.panels.column_enabled);
  EXPECT_TRUE(fake_.menus.clip_manager_enabled);  // the clip manager may copy from now on
  // Column and examples are shown by default; the column panel adds nothing then.
  const std::u16string body = display_view_.body;
  display_->PanelClicked(u"column");
  EXPECT_EQ(display_view_.body, body);
  display_->Clear();
  EXPECT_EQ(display_view_.panels, StatusPanels{});
  EXPECT_FALSE(fake_.menus.clip_manager_enabled);
}

// The entry a search opens by itself is named in the back/forward list and the history as its
// result item names it, group included: its title alone may be another group's headword too.
TEST_F(WindowLogicTest, AnEntryOpenedBySearchIsKeptWithItsGroup) {
  app_->settings.Active().DispHistoryGet = true;
  app_->settings.Active().DispHistoryNum = 10;
  Search("DNS", 0, 1);
  EXPECT_EQ(display_view_.title, u"DNS");
  EXPECT_EQ(app_->presenter.view_log().keys.back(), U("＃DNS :net"));
  ASSERT_FALSE(app_->run.DispHistory.empty());
  EXPECT_EQ(app_->run.DispHistory.front(), U("＃DNS :net"));
  app_->presenter.ShowEntry(U("・UDP :net"), present::EntryKind::kResult);
  display_->Back();
  EXPECT_EQ(display_view_.title, u"DNS");
}

TEST_F(WindowLogicTest, ColumnPanelAddsTheColumnOnceWhenNotShownByItself) {
  app_->settings.Active().ViewColumn = false;
  Search("TCP");
  main_->OpenResultItem(0);
  EXPECT_EQ(display_view_.body.find(U("※")), std::u16string::npos);
  display_->PanelClicked(u"column");
  EXPECT_NE(display_view_.body.find(U("※IP と組み合わせて")), std::u16string::npos);
  const std::u16string once = display_view_.body;
  display_->PanelClicked(u"column");
  EXPECT_EQ(display_view_.body, once);
}

TEST_F(WindowLogicTest, PopupFollowsTheBackForwardList) {
  for (const char* item : {"・ATM :net", "・UDP :net", "・DNS :net"}) {
    app_->presenter.ShowEntry(U(item), present::EntryKind::kResult);
  }
  display_->Back();
  display_->Back();
  DisplayPopup p = display_->PreparePopup(false);
  EXPECT_FALSE(p.back_enabled);
  EXPECT_TRUE(p.forward_enabled);
  EXPECT_EQ(p.forward_caption, U("進む\t＃UDP :net"));
  EXPECT_FALSE(p.search_selection_enabled);
  app_->presenter.ShowEntry(U("・SMTP :net"), present::EntryKind::kResult);
  p = display_->PreparePopup(true);
  EXPECT_FALSE(p.forward_enabled);
  EXPECT_EQ(p.back_caption, U("戻る\t＃ATM :net"));
  EXPECT_TRUE(p.copy_selection_enabled);
}

TEST_F(WindowLogicTest, DisplayKeysAreFilteredAndTyping) {
  app_->presenter.ShowEntry(U("・ATM :net"), present::EntryKind::kResult);
  app_->presenter.ShowEntry(U("・UDP :net"), present::EntryKind::kResult);
  EXPECT_TRUE(display_->HandleKey(KeyPress{LetterKey('X')}));  // typing is dropped
  EXPECT_TRUE(display_->HandleKey(KeyPress{Key::kDelete}));
  EXPECT_FALSE(display_->HandleKey(KeyPress{Key::kDown}));            // cursor keys pass
  EXPECT_FALSE(display_->HandleKey(KeyPress{LetterKey('C'), true}));  // the copy shortcut passes
  EXPECT_TRUE(display_->HandleKey(KeyPress{Key::kBackspace}));        // steps back, then dropped
  EXPECT_EQ(display_view_.title, u"ATM");
  display_->HandleKey(KeyPress{Key::kRight, false, true});
  EXPECT_EQ(display_view_.title, u"UDP");
  display_->HandleKey(KeyPress{LetterKey('L'), true});
  EXPECT_TRUE(platform_.clipboard.starts_with(U("> ヴェルノ・サンプル版\r\n")));
}

// The keys every window shares: which window each brings up or shows and hides, from each
// window; a window never acts on itself, and the main window leaves its Ctrl keys to its menu.
TEST_F(WindowLogicTest, SharedKeysOfEveryWindow) {
  struct Case {
    WindowId self;
    KeyPress key;
    WindowId target;
    bool toggles;  // shows or hides; otherwise brings up
  };
  const KeyPress ctrl_tab{Key::kTab, true};
  auto alt = [](char c) { return KeyPress{LetterKey(c), false, true}; };
  auto ctrl = [](char c) { return KeyPress{LetterKey(c), true}; };
  const Case cases[] = {
      {WindowId::Mai, ctrl_tab, WindowId::Disp, false},
      {WindowId::Disp, ctrl_tab, WindowId::Kanren, false},
      {WindowId::Kanren, ctrl_tab, WindowId::Url, false},
      {WindowId::Url, ctrl_tab, WindowId::History, false},
      {WindowId::History, ctrl_tab, WindowId::Mai, false},
      {WindowId::Mai, alt('H'), WindowId::History, false},
      {WindowId::Disp, alt('M'), WindowId::Mai, false},
      {WindowId::Url, alt('K'), WindowId::Kanren, false},
      {WindowId::Disp, ctrl('K'), WindowId::Kanren, true},
      {WindowId::Kanren, ctrl('D'), WindowId::Disp, true},
      {WindowId::History, ctrl('U'), WindowId::Url, true},
  };
  SharedKeys keys(*app_, *main_, fake_);
  for (const Case& c : cases) {
    app_->run.Window(c.target).Shown = c.toggles;  // shown: a toggle hides it
    fake_.visible.clear();
    EXPECT_TRUE(keys.Handle(c.self, c.key)) << static_cast<int>(c.self);
    EXPECT_EQ(fake_.visible[c.target], !c.toggles) << static_cast<int>(c.self);
    EXPECT_EQ(app_->run.Window(c.target).Shown, !c.toggles) << static_cast<int>(c.self);
  }
  // Nothing acts on the window that has the key; the main window's Ctrl keys are its menu's.
  EXPECT_FALSE(keys.Handle(WindowId::Kanren, alt('K')));
  EXPECT_FALSE(keys.Handle(WindowId::Url, ctrl('U')));
  EXPECT_FALSE(keys.Handle(WindowId::Mai, ctrl('D')));
  EXPECT_FALSE(keys.Handle(WindowId::Disp, ctrl('M')));
  // Back and forward, and Tab to the main window.
  app_->presenter.ShowEntry(U("・ATM :net"), present::EntryKind::kResult);
  app_->presenter.ShowEntry(U("・UDP :net"), present::EntryKind::kResult);
  EXPECT_TRUE(keys.Handle(WindowId::History, KeyPress{Key::kLeft, false, true}));
  EXPECT_EQ(display_view_.title, u"ATM");
  fake_.focused = WindowId::Jquick;
  EXPECT_TRUE(keys.Handle(WindowId::Url, KeyPress{Key::kTab}));
  EXPECT_EQ(fake_.focused, WindowId::Mai);
  // With Shift, Tab and Ctrl+Tab are no window keys: the window's own controls have them.
  fake_.focused = WindowId::Jquick;
  fake_.visible.clear();
  EXPECT_FALSE(keys.Handle(WindowId::Url, KeyPress{Key::kTab, false, false, true}));
  EXPECT_FALSE(keys.Handle(WindowId::Url, KeyPress{Key::kTab, true, false, true}));
  EXPECT_EQ(fake_.focused, WindowId::Jquick);
  EXPECT_TRUE(fake_.visible.empty());
}

TEST_F(WindowLogicTest, DirectoryListingPathListAndBackspace) {
  main_->ListDirectoryAt(U("/ソフトウェア/OS"));
  EXPECT_EQ(app_->run.KenMode, core::SearchMode::kDirectory);
  EXPECT_FALSE(fake_.menus.search_pane_visible);
  EXPECT_EQ(fake_.focus, "paths");
  EXPECT_EQ(fake_.paths,
            Us({"(←標準検索へ)", "トップ", "   →ソフトウェア", "      →オペレーティングシステム"}));
  EXPECT_EQ(fake_.path_selected, 3);
  EXPECT_EQ(fake_.dir[0], U("←  (ソフトウェア)"));
  EXPECT_EQ(fake_.dir[1], u"");  // no subdirectories: the blank line comes next
  EXPECT_EQ(fake_.dir[2], U("オペレーティングシステム"));
  main_->OpenDirItem(2);  // an entry line opens its entry
  EXPECT_EQ(display_view_.title, U("オペレーティングシステム"));
  main_->DirListKey(KeyPress{Key::kBackspace}, 0);  // to the parent
  EXPECT_EQ(fake_.dir[0], U("←  (トップ)"));
  main_->DirListKey(KeyPress{Key::kBackspace}, 0);  // to the top, which has no parent line
  EXPECT_EQ(fake_.dir[0], U("→ 通信"));
  main_->DirListKey(KeyPress{Key::kBackspace}, 0);
  EXPECT_EQ(fake_.dir[0], U("→ 通信"));
  // A subdirectory that links elsewhere is listed with two arrows and lists the linked one.
  main_->ListDirectoryAt(U("/ソフトウェア"));
  auto link = std::find(fake_.dir.begin(), fake_.dir.end(), U("→→ 通信ソフト"));
  ASSERT_NE(link, fake_.dir.end());
  main_->OpenDirItem(static_cast<int>(link - fake_.dir.begin()));
  EXPECT_EQ(fake_.paths.back(), U("      →インターネット"));
  EXPECT_EQ(fake_.dir[0], U("←  (通信)"));
  main_->ChoosePath(0);  // back to the standard search
  EXPECT_EQ(app_->run.KenMode, core::SearchMode::kStandard);
  EXPECT_TRUE(fake_.menus.search_pane_visible);
  EXPECT_EQ(fake_.focus, "input");
}

TEST_F(WindowLogicTest, MenusMirrorTheSettings) {
  main_->ChooseModeItem(1);  // ディレクトリ検索
  EXPECT_EQ(app_->run.KenMode, core::SearchMode::kDirectory);
  EXPECT_TRUE(fake_.menus.mode_checked[1]);
  EXPECT_FALSE(fake_.menus.mode_visible[3]);
  EXPECT_FALSE(fake_.menus.mode_visible[10]);
  main_->ChooseMatchType(core::MatchType::kSuffix);
  EXPECT_TRUE(fake_.menus.match_checked[2]);
  EXPECT_FALSE(fake_.menus.grep_mini_enabled);
  main_->ToggleGrep();
  main_->ToggleGrepMini();
  EXPECT_TRUE(fake_.menus.grep_mini_checked);
  main_->ToggleGrep();  // off: the simplified expressions go off with it
  EXPECT_FALSE(app_->settings.Active().GrepMini);
  main_->ToggleGrep();
  EXPECT_FALSE(fake_.menus.grep_mini_checked);
  EXPECT_TRUE(fake_.menus.grep_mini_enabled);
  main_->ToggleKeepHistory();
  EXPECT_FALSE(app_->settings.Active().DispHistoryGet);
  EXPECT_EQ(fake_.menus.web_captions[0], U("クオドレサポートページ"));
  EXPECT_EQ(fake_.menus.web_captions[2], u"");
  main_->OpenHelpLink(1);
  EXPECT_EQ(platform_.opened.back().file, u"https://verno.example.org/");
}

TEST_F(WindowLogicTest, WindowTogglesAndStartupWindows) {
  main_->ShowStartupWindows();
  EXPECT_TRUE(fake_.visible[WindowId::Disp]);     // its flag is set by default
  EXPECT_TRUE(fake_.visible[WindowId::History]);  // the sample's settings set it
  EXPECT_FALSE(fake_.visible[WindowId::Jdata]);   // never at start-up
  EXPECT_EQ(fake_.focused, WindowId::Mai);
  main_->ToggleWindow(WindowId::Disp);
  EXPECT_FALSE(fake_.visible[WindowId::Disp]);
  EXPECT_FALSE(fake_.menus.display_checked);
  main_->WindowKey(KeyPress{LetterKey('D'), false, true});  // Alt+D brings it back
  EXPECT_TRUE(fake_.visible[WindowId::Disp]);
  EXPECT_TRUE(fake_.menus.display_checked);
  // Opening an entry while the display window is closed opens it.
  main_->ToggleWindow(WindowId::Disp);
  app_->presenter.ShowEntry(U("・ATM :net"), present::EntryKind::kResult);
  EXPECT_TRUE(fake_.visible[WindowId::Disp]);
  EXPECT_TRUE(fake_.menus.display_checked);
}

TEST_F(WindowLogicTest, MinimisingTakesTheOtherWindowsAlongAndRestoringBringsThemBack) {
  main_->ShowStartupWindows();
  core::TwipsRect kept = main_->Resized({0, 0, 100, 100}, false);
  EXPECT_EQ(kept.Width, 3360);  // the minimum size
  EXPECT_EQ(kept.Height, 2400);
  main_->Resized({0, 0, 4000, 4000}, true);
  EXPECT_FALSE(fake_.visible[WindowId::Disp]);
  EXPECT_TRUE(app_->run.Window(WindowId::Disp).Shown);  // the flag stays
  main_->Resized({0, 0, 4000, 4000}, false);
  EXPECT_TRUE(fake_.visible[WindowId::Disp]);
}

TEST_F(WindowLogicTest, ExitStoresThePlacementAndWritesTheSettings) {
  fake_.minimized = true;
  fake_.geometry[WindowId::Mai] = {100, 200, 5000, 6000};
  fake_.geometry[WindowId::Disp] = {7, 8, 9000, 9100};
  main_->Exit();
  EXPECT_TRUE(fake_.quit);
  EXPECT_FALSE(fake_.minimized);  // restored before its place is taken
  std::u16string text = core::SjisDecode(dir_.ReadBytes("quodlet.ini"));
  EXPECT_NE(text.find(u"w_Mai = 100,200,5000,6000,T\r\n"), std::u16string::npos);
  EXPECT_NE(text.find(u"w_Disp = 7,8,9000,9100,T\r\n"), std::u16string::npos);
}

TEST_F(WindowLogicTest, EscapeAndEnterInTheMainWindow) {
  EXPECT_TRUE(main_->WindowKey(KeyPress{Key::kEscape}));
  Search("TCP");  // an earlier Esc does not stop the next search
  EXPECT_EQ(fake_.results.size(), 2u);
  EXPECT_FALSE(main_->WindowKey(KeyPress{LetterKey('Q')}));
}

// A search runs on its own thread and its hits reach the list on the main thread; a second
// search is refused while one runs, and Esc stops one with its hits so far listed.
TEST_F(WindowLogicTest, ASecondSearchIsRefusedWhileOneRuns) {
  Search("ポート");
  const std::vector<std::u16string> first = fake_.results;
  fake_.input = U("ポート");
  main_->StartSearch();
  ASSERT_TRUE(main_->searching());
  fake_.input = U("TCP");
  main_->StartSearch();  // refused: nothing of this one shows
  WaitForSearch();
  EXPECT_EQ(fake_.results, first);
  EXPECT_EQ(fake_.title, U("クオドレ 1.00 [3件]"));

  fake_.input = U("の");
  app_->run.KenMode = core::SearchMode::kFullText;
  main_->StartSearch();
  EXPECT_TRUE(main_->WindowKey(KeyPress{Key::kEscape}));
  WaitForSearch();
  EXPECT_TRUE(fake_.title.starts_with(U("クオドレ 1.00 [")));  // the count of what was found
  EXPECT_FALSE(platform_.busy_pointer);
}

}  // namespace
}  // namespace quodlet::ui
