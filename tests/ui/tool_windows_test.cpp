// The tool windows' logic with fake widgets: the tray, the quick palette, the dictionary data
// window and the information window, on the sample glossary.
#include "support/glossary_fixture.h"
#include "ui/dictionary_data_window.h"
#include "ui/info_window.h"
#include "ui/main_window.h"
#include "ui/quick_palette.h"
#include "ui/tray.h"

#include <gtest/gtest.h>
#include <map>
#include <tuple>

namespace quodlet::ui {
namespace {

using testing::TempDir;
using testing::U;
using testing::Us;

// A tuple compares and prints all four fields, so a failure shows which edge or size differs.
std::tuple<int, int, int, int> Fields(const core::TwipsRect& r) {
  return {r.Left, r.Top, r.Width, r.Height};
}

// One fake serves as both the main window's view and the window system; it records the last input
// text, the focus target's name, the last menu state with a refresh count, and per-window
// visibility, geometry and focus.
class FakeWindows : public MainWindowView, public WindowSystem {
 public:
  void SetTitle(const std::u16string&) override {}
  void SetResultItems(const std::vector<std::u16string>&) override {}
  void SetDirectoryItems(const std::vector<std::u16string>&) override {}
  void SetPathItems(const std::vector<std::u16string>&, int) override {}
  void SetBanner(const std::u16string&) override {}
  void HideBanners() override {}
  std::u16string InputText() override { return input; }
  void SetInputText(const std::u16string& text) override { input = text; }
  void FocusInputBox() override { focus = "input"; }
  void FocusPathList() override { focus = "paths"; }
  void ApplyMenuState(const MenuState& m) override {
    menus = m;
    ++menu_refreshes;
  }
  void ApplyFonts(const core::FontSetting&, const core::FontSetting&) override {}

  void ShowWindow(WindowId id) override { visible[id] = true; }
  void HideWindow(WindowId id) override { visible[id] = false; }
  void FocusWindow(WindowId id) override { focused = id; }
  // A window whose geometry was never set gives no value, not a zeroed rect.
  std::optional<core::TwipsRect> Geometry(WindowId id) override {
    auto it = geometry.find(id);
    return it == geometry.end() ? std::nullopt : std::optional(it->second);
  }
  void SetGeometry(WindowId id, const core::TwipsRect& r) override { geometry[id] = r; }
  // One minimised flag is shared by all windows; SetNormalState clears it, which is how tests see
  // a restore.
  bool IsMinimized(WindowId) override { return minimized; }
  void SetNormalState(WindowId) override { minimized = false; }
  void Quit() override {}

  std::u16string input;
  std::string focus;
  MenuState menus;
  int menu_refreshes = 0;
  std::map<WindowId, bool> visible;
  std::map<WindowId, core::TwipsRect> geometry;
  std::optional<WindowId> focused;
  bool minimized = false;
};

// Setting available to false makes the tray unusable; Show records the tooltip so tests can read
// it.
class FakeTrayIcon : public core::TrayIcon {
 public:
  bool Available() override { return available; }
  void Show(const std::u16string& text) override {
    shown = true;
    tooltip = text;
  }
  void Remove() override { shown = false; }
  bool available = true;
  bool shown = false;
  std::u16string tooltip;
};

class FakePalette : public QuickPaletteView {
 public:
  void SetModeNames(const std::vector<std::u16string>& n) override { names = n; }
  void ShowState(const PaletteState& s) override { state = s; }
  std::vector<std::u16string> names;
  PaletteState state;
};

class FakeData : public DictionaryDataView {
 public:
  void SetHeader(const std::u16string& t, const std::u16string& d) override {
    title = t;
    day = d;
  }
  void SetRows(const std::vector<dict::ReportRow>& r) override {
    rows = r;
    // Counts how often the rows were filled, so a test can tell a refill from a kept list.
    ++row_fills;
  }
  void SetTotals(const DataTotalsText& t) override { totals = t; }
  void SetProblemText(const std::u16string& text) override { problem = text; }
  std::u16string title, day, problem;
  std::vector<dict::ReportRow> rows;
  int row_fills = 0;
  DataTotalsText totals;
};

class FakeInfo : public InfoWindowView {
 public:
  void SetTitles(const std::vector<std::u16string>& t) override { titles = t; }
  void SelectTitle(int position) override { selected = position; }
  void SetText(const std::u16string& t) override { text = t; }
  std::vector<std::u16string> titles;
  // Stays -1 until the window selects a title.
  int selected = -1;
  std::u16string text;
};

// The sample glossary with the main window and the tool windows on fakes, started as the
// program starts them.
class ToolWindowsTest : public ::testing::Test {
 protected:
  // Every test starts in search boot mode; a test may call Start again to restart with extra
  // setting lines.
  void SetUp() override { Start(core::BootMode::kSearch); }
  void Start(core::BootMode mode, const std::vector<std::u16string>& setting_lines = {}) {
    // Windows that hold references to main_ and app_ go first, then the app, then the
    // working-directory guard, so nothing outlives what it refers to, and the old directory is
    // restored before the old copy is replaced.
    palette_.reset();
    data_.reset();
    info_.reset();
    tray_.reset();
    main_.reset();
    app_.reset();
    cwd_.reset();
    dir_ = std::make_unique<TempDir>();
    // Tests delete files from this copy, so the sample itself is never touched.
    std::filesystem::copy(testing::SampleDir(), dir_->path(),
                          std::filesystem::copy_options::recursive);
    cwd_ = std::make_unique<testing::ScopedWorkingDir>(dir_->path());
    app_ = std::make_unique<Application>(platform_);
    core::CommandLine options;
    options.BootModeOverride = mode;
    core::NullProgress progress;
    StartAndLoad(*app_, options, progress, setting_lines);
    // A fresh fake, so a restart carries no visibility, geometry or focus over from the earlier
    // start.
    windows_ = FakeWindows{};
    // The same fake is passed twice: once as the view and once as the window system.
    main_ = std::make_unique<MainWindow>(*app_, windows_, windows_);
    tray_ = std::make_unique<Tray>(*app_, *main_, windows_, icon_);
    // The tray needs the main window to be built, so the main window learns of the tray only
    // afterwards.
    main_->set_tray(tray_.get());
    data_ = std::make_unique<DictionaryDataWindow>(*app_, data_view_, windows_, *main_);
    data_->Load();
    info_ = std::make_unique<InfoWindow>(*app_, info_view_, windows_, *main_);
    info_->Load();
    palette_ = std::make_unique<QuickPalette>(*app_, palette_view_, windows_, *main_);
    palette_->Load();
    // With the palette as menu listener, each menu refresh refreshes the palette too; the palette
    // tests depend on this.
    main_->set_menu_listener(palette_.get());
    // Runs last, once every window is wired, so its first menu refresh reaches the tray and the
    // palette.
    main_->Startup();
  }
  settings::SectionSettings& section() { return app_->settings.Active(); }

  // Members are destroyed in reverse order: the windows first, then the app before the fake
  // platform it was given, and the working-directory guard before the temporary directory.
  std::unique_ptr<TempDir> dir_;
  std::unique_ptr<testing::ScopedWorkingDir> cwd_;
  testing::FakePlatform platform_;
  std::unique_ptr<Application> app_;
  FakeWindows windows_;
  FakeTrayIcon icon_;
  FakePalette palette_view_;
  FakeData data_view_;
  FakeInfo info_view_;
  std::unique_ptr<MainWindow> main_;
  std::unique_ptr<Tray> tray_;
  std::unique_ptr<DictionaryDataWindow> data_;
  std::unique_ptr<InfoWindow> info_;
  std::unique_ptr<QuickPalette> palette_;
};

// ---- Tray

TEST_F(ToolWindowsTest, GoingToTheTrayHidesEveryWindowAndKeepsTheirFlags) {
  // The fake icon starts out available, so the menu offers the tray.
  EXPECT_TRUE(windows_.menus.tray_enabled);
  main_->ShowStartupWindows();
  main_->ShowToolWindow(WindowId::Jdata);
  // A snapshot taken so the Shown flags can be compared after hiding.
  const settings::RunState before = app_->run;
  main_->GoToTray();
  EXPECT_TRUE(tray_->in_tray());
  EXPECT_TRUE(icon_.shown);
  EXPECT_EQ(icon_.tooltip, U("クオドレ 1.00"));
  for (WindowId id : kProgramWindows)
    EXPECT_FALSE(windows_.visible[id]) << static_cast<int>(id);
  // Going to the tray hides windows without clearing their Shown flags; restoring depends on those
  // flags.
  for (WindowId id : kProgramWindows)
    EXPECT_EQ(app_->run.Window(id).Shown, before.Window(id).Shown) << static_cast<int>(id);
}

TEST_F(ToolWindowsTest, WithoutANotificationAreaTheProgramNeverHides) {
  icon_.available = false;
  // Availability is read only when the menus refresh, so the refresh must come after the icon is
  // marked unavailable.
  main_->RefreshMenus();
  EXPECT_FALSE(windows_.menus.tray_enabled);
  main_->ShowStartupWindows();
  main_->GoToTray();
  EXPECT_FALSE(tray_->in_tray());
  EXPECT_TRUE(windows_.visible[WindowId::Mai]);
  // Minimising with MinTray just minimises: the sub-windows go along and come back.
  app_->settings.MinTray = true;
  windows_.minimized = true;
  // The tray cannot be used, so minimising hides the other windows with the main window, and
  // restoring shows them again.
  main_->Resized({0, 0, 4000, 4000}, true);
  platform_.RunPosted();
  EXPECT_FALSE(icon_.shown);
  EXPECT_FALSE(windows_.visible[WindowId::Disp]);
  main_->Resized({0, 0, 4000, 4000}, false);
  EXPECT_TRUE(windows_.visible[WindowId::Disp]);
}

TEST_F(ToolWindowsTest, MinimisingGoesToTheTrayOnlyWithMinTray) {
  main_->ShowStartupWindows();
  // Without MinTray a minimise only hides the other windows; the main window stays visible.
  main_->Resized({0, 0, 4000, 4000}, true);
  EXPECT_FALSE(tray_->in_tray());
  EXPECT_TRUE(windows_.visible[WindowId::Mai]);  // minimised, not hidden
  main_->Resized({0, 0, 4000, 4000}, false);
  app_->settings.MinTray = true;
  windows_.minimized = true;
  main_->Resized({0, 0, 4000, 4000}, true);
  platform_.RunPosted();  // the window system has done minimising
  EXPECT_TRUE(tray_->in_tray());
  EXPECT_FALSE(windows_.visible[WindowId::Mai]);
  EXPECT_FALSE(windows_.visible[WindowId::Disp]);
  // A left click restores, and the restore clears the shared minimised flag through
  // SetNormalState.
  tray_->Clicked(core::TrayClick::kLeft);
  EXPECT_FALSE(windows_.minimized);
  EXPECT_TRUE(windows_.visible[WindowId::Mai]);
  // Restored before the window system was done: it stays out of the tray.
  windows_.minimized = true;
  main_->Resized({0, 0, 4000, 4000}, true);
  windows_.minimized = false;
  platform_.RunPosted();
  EXPECT_FALSE(tray_->in_tray());
}

TEST_F(ToolWindowsTest, RestoringBringsBackTheWindowsAndOffersTheClipboard) {
  struct Case {
    std::u16string clipboard;
    const char* input_after;
  };
  // One line goes into the input box; text with any line break, even a trailing lone CR, leaves
  // the box as it was; an empty clipboard empties it.
  const Case cases[] = {
      {U("イーサネット"), "イーサネット"},  // a word: into the input box
      {U("一行目\r\n二行目"), "前の言葉"},  // several lines: the box keeps its text
      {U("一行目\n二行目"), "前の言葉"},    // a line break of this desktop's own kind too
      {U("末尾に改行\r"), "前の言葉"},     {u"", ""},  // empty (or a picture): an empty box
  };
  for (const Case& c : cases) {
    // Reset before each case so each expectation comes from this case's clipboard alone.
    windows_.input = U("前の言葉");
    windows_.focus.clear();
    platform_.clipboard = c.clipboard;
    main_->GoToTray();
    tray_->Clicked(core::TrayClick::kLeft);
    EXPECT_FALSE(tray_->in_tray());
    EXPECT_FALSE(icon_.shown);
    EXPECT_EQ(windows_.input, U(c.input_after)) << testing::U8(c.clipboard);
    EXPECT_FALSE(main_->searching());  // never a search
    EXPECT_EQ(windows_.focused, WindowId::Mai);
  }
  platform_.clipboard = U("語");
  main_->GoToTray();
  // A right click restores too, and then puts the focus in the input box.
  tray_->Clicked(core::TrayClick::kRight);
  EXPECT_FALSE(tray_->in_tray());
  EXPECT_EQ(windows_.input, U("語"));
  EXPECT_EQ(windows_.focus, "input");
}

TEST_F(ToolWindowsTest, OnlyALeftOrRightClickRestores) {
  main_->GoToTray();
  // Middle and double clicks are ignored while in the tray.
  for (core::TrayClick click : {core::TrayClick::kMiddle, core::TrayClick::kDouble}) {
    tray_->Clicked(click);
    EXPECT_TRUE(tray_->in_tray());
    EXPECT_FALSE(windows_.visible[WindowId::Mai]);
  }
  tray_->Clicked(core::TrayClick::kLeft);
  EXPECT_TRUE(windows_.visible[WindowId::Mai]);
  tray_->Clicked(core::TrayClick::kLeft);  // out of the tray a click changes nothing
  EXPECT_FALSE(icon_.shown);
}

TEST_F(ToolWindowsTest, RestoringReopensExactlyTheWindowsThatWereOpen) {
  struct Case {
    std::vector<WindowId> open;
  };
  // No tool windows open, two open, and five open.
  const Case cases[] = {
      {{}},
      {{WindowId::Disp, WindowId::Kanren}},
      {{WindowId::Url, WindowId::History, WindowId::Jinfo, WindowId::Jdata, WindowId::Jquick}},
  };
  for (const Case& c : cases) {
    for (WindowId id : kProgramWindows) {
      if (id == WindowId::Mai) continue;
      const bool open = std::find(c.open.begin(), c.open.end(), id) != c.open.end();
      // The run flag and the fake's visibility are set to agree, as they would after real showing
      // and hiding.
      app_->run.Window(id).Shown = open;
      windows_.visible[id] = open;
    }
    main_->GoToTray();
    tray_->Clicked(core::TrayClick::kLeft);
    EXPECT_TRUE(windows_.visible[WindowId::Mai]);
    for (WindowId id : kProgramWindows) {
      if (id == WindowId::Mai) continue;
      const bool open = std::find(c.open.begin(), c.open.end(), id) != c.open.end();
      EXPECT_EQ(windows_.visible[id], open) << static_cast<int>(id);
      EXPECT_EQ(app_->run.Window(id).Shown, open) << static_cast<int>(id);
    }
  }
}

// ---- Quick palette

TEST_F(ToolWindowsTest, PaletteListsTheNineModesAndChoosesThemByName) {
  // The palette's items in order; item i below maps to modes[i].
  EXPECT_EQ(palette_view_.names,
            Us({"標準", "ディレクトリ検索", "見出し検索", "本文のみから検索", "単語情報から検索",
                "関連語リンクから逆引き", "コラムから検索", "URLから検索", "全文検索"}));
  const core::SearchMode modes[] = {
      core::SearchMode::kStandard,        core::SearchMode::kDirectory,
      core::SearchMode::kHeadword,        core::SearchMode::kBodyOnly,
      core::SearchMode::kWordInformation, core::SearchMode::kRelatedLinks,
      core::SearchMode::kColumn,          core::SearchMode::kUrl,
      core::SearchMode::kFullText};
  // Counting down ends on item 0, the standard mode, which the lines after the loop check.
  for (int item = 8; item >= 0; --item) {
    palette_->ChooseMode(item);
    EXPECT_EQ(app_->run.KenMode, modes[item]) << item;
    EXPECT_EQ(palette_view_.state.mode_item, item);  // the menus' refresh refreshed the palette
  }
  EXPECT_EQ(core::NumberOf(app_->run.KenMode), 9);  // "標準" is mode 9, not 0
  EXPECT_TRUE(windows_.menus.mode_checked[0]);
  EXPECT_TRUE(windows_.menus.search_pane_visible);
  // Directory search hides the search pane in the menus.
  palette_->ChooseMode(1);
  EXPECT_FALSE(windows_.menus.search_pane_visible);
}

TEST_F(ToolWindowsTest, AModeTheListLacksLeavesItsSelection) {
  // A first choice gives the palette a selection, so the loop can see it cleared.
  palette_->ChooseMode(2);
  for (int mode : {1, 2, 10}) {
    // Each number casts to a mode that has no item in the list, and Activated then drops the
    // selection instead of keeping item 2.
    app_->run.KenMode = static_cast<core::SearchMode>(mode);
    palette_->Activated();
    EXPECT_FALSE(palette_view_.state.mode_item.has_value()) << mode;
  }
}

TEST_F(ToolWindowsTest, PaletteCheckBoxRules) {
  struct Step {
    // The palette's two boxes, or the menu's toggles for the same settings; menu steps ignore
    // tick, since they only toggle.
    enum { kGrep, kMini, kMenuGrep, kMenuMini } what;
    bool tick;
    bool grep, grep_mini;  // the settings afterwards
    // What the palette's second box shows: its tick, and whether it can be clicked.
    bool box_mini, box_mini_enabled;
  };
  using S = Step;
  // Trace: ticking the second box first changes no setting but keeps its tick; Grep on then
  // carries that tick into GrepMini; Grep off turns both settings off while the box keeps its
  // tick; turning Grep back on from the menu leaves GrepMini and the box unticked.
  const Step steps[] = {
      {S::kMini, true, false, false, true, false},   // the second box alone counts for nothing
      {S::kGrep, true, true, true, true, true},      // ticking the first brings its tick in
      {S::kGrep, false, false, false, true, false},  // both off; the box keeps its tick
      {S::kGrep, true, true, true, true, true},      // and on again
      {S::kMini, false, true, false, false, true},      {S::kMini, true, true, true, true, true},
      {S::kMenuGrep, false, false, false, true, false},  // the menus' changes show here too
      {S::kMenuGrep, false, true, false, false, true},   // the menu leaves GrepMini off
      {S::kMenuMini, false, true, true, true, true},
  };
  // Numbers the steps from 1 for failure messages.
  int n = 0;
  for (const Step& s : steps) {
    switch (s.what) {
      case Step::kGrep:
        palette_->SetGrep(s.tick);
        break;
      case Step::kMini:
        palette_->SetGrepMini(s.tick);
        break;
      case Step::kMenuGrep:
        main_->ToggleGrep();
        break;
      case Step::kMenuMini:
        main_->ToggleGrepMini();
        break;
    }
    ++n;
    EXPECT_EQ(section().Grep, s.grep) << "step " << n;
    EXPECT_EQ(section().GrepMini, s.grep_mini) << "step " << n;
    EXPECT_EQ(palette_view_.state.grep, s.grep) << "step " << n;
    EXPECT_EQ(palette_view_.state.grep_mini, s.box_mini) << "step " << n;
    EXPECT_EQ(palette_view_.state.grep_mini_enabled, s.box_mini_enabled) << "step " << n;
    EXPECT_EQ(windows_.menus.grep_checked, s.grep) << "step " << n;
    EXPECT_EQ(windows_.menus.grep_mini_checked, s.grep_mini) << "step " << n;
  }
}

// Refreshing the palette shows the settings and never changes them, whatever its boxes showed.
TEST_F(ToolWindowsTest, RefreshingThePaletteKeepsTheSettingsItShows) {
  // Restarts with settings that switch both Grep options on, set IttiZenKo to 2 (suffix match) and
  // turn history keeping off.
  Start(core::BootMode::kSearch,
        {u"Grep = 1", u"GrepMini = 1", u"IttiZenKo = 2", u"DispHistoryGet = 0"});
  EXPECT_TRUE(section().Grep);
  EXPECT_TRUE(section().GrepMini);
  const PaletteState& s = palette_view_.state;
  EXPECT_TRUE(s.grep);
  EXPECT_TRUE(s.grep_mini);
  EXPECT_TRUE(s.grep_mini_enabled);
  EXPECT_EQ(s.match_type, core::MatchType::kSuffix);
  EXPECT_FALSE(s.keep_history);
  EXPECT_EQ(s.mode_item, 0);  // KenMode 9 of the sample's settings
}

TEST_F(ToolWindowsTest, PaletteChangesTakeEffectOnTheNextSearchAndMarkTheMenus) {
  // Item 3 is the exact match, and the menu's fourth match entry is checked.
  palette_->ChooseMatchType(3);
  EXPECT_EQ(section().IttiZenKo, core::MatchType::kExact);
  EXPECT_TRUE(windows_.menus.match_checked[3]);
  palette_->ChooseMatchType(4);  // no such type
  EXPECT_EQ(section().IttiZenKo, core::MatchType::kExact);
  palette_->SetKeepHistory(false);
  EXPECT_FALSE(section().DispHistoryGet);
  EXPECT_FALSE(windows_.menus.keep_history_checked);
  // A menu change reaches the palette through the menu listener.
  main_->ChooseMatchType(core::MatchType::kPrefix);
  EXPECT_EQ(palette_view_.state.match_type, core::MatchType::kPrefix);
}

TEST_F(ToolWindowsTest, PaletteTakesItsPositionAndGivesItBackOnClosing) {
  // Created at the record's place; only its position is taken.
  EXPECT_EQ(windows_.geometry[WindowId::Jquick].Left, 2175);
  EXPECT_EQ(windows_.geometry[WindowId::Jquick].Top, 705);
  main_->ShowToolWindow(WindowId::Jquick);
  EXPECT_TRUE(windows_.visible[WindowId::Jquick]);
  EXPECT_EQ(windows_.focused, WindowId::Jquick);
  EXPECT_TRUE(windows_.menus.quick_palette_checked);
  // The palette is resized to 2000 by 2100, yet the stored placement keeps the record's 2640 by
  // 2745: only left and top follow the window.
  windows_.geometry[WindowId::Jquick] = {300, 400, 2000, 2100};
  palette_->Closed();
  const settings::WindowPlacement& p = app_->run.Window(WindowId::Jquick);
  EXPECT_EQ(p, (settings::WindowPlacement{300, 400, 2640, 2745, false}));
  EXPECT_FALSE(windows_.visible[WindowId::Jquick]);
  EXPECT_FALSE(windows_.menus.quick_palette_checked);
}

// ---- Dictionary data window

class DataWindowModes : public ToolWindowsTest,
                        public ::testing::WithParamInterface<core::BootMode> {
 protected:
  // Restarts the fixture in the boot mode each instance is given.
  void SetUp() override { Start(GetParam()); }
};

TEST_P(DataWindowModes, TotalsAndSelectionSums) {
  // Nothing is read until the window is first shown.
  EXPECT_FALSE(data_->filled());
  main_->ShowToolWindow(WindowId::Jdata);
  data_->Activated();  // the widget reports its showing
  EXPECT_EQ(data_view_.title, U("ヴェルノ・サンプル版\r\n2026年12月版（計算機用語 抜粋）"));
  EXPECT_EQ(data_view_.day, u"2026.12.01");
  EXPECT_EQ(data_view_.totals.glossary,
            (std::array<std::u16string, 4>{u"3", u"5", u"166", u"28,670"}));
  EXPECT_EQ(data_view_.totals.selection, (std::array<std::u16string, 3>{u"0", u"0", u"0"}));
  ASSERT_EQ(data_view_.rows.size(), 5u);
  EXPECT_EQ(data_view_.problem, u"");
  struct Case {
    std::vector<int> rows;
    std::array<const char*, 3> shown;
  };
  // Sums over the selected rows: rows 0 and 3 give 2 dictionaries, 61 entries and 10,852; an empty
  // selection gives zeros.
  const Case cases[] = {
      {{0, 1, 2, 3, 4}, {"5", "166", "28,670"}},
      {{2}, {"1", "38", "6,692"}},
      {{0, 3}, {"2", "61", "10,852"}},
      {{}, {"0", "0", "0"}},
  };
  for (const Case& c : cases) {
    data_->SelectionChanged(c.rows);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(data_view_.totals.selection[i], U(c.shown[i])) << c.rows.size() << " rows";
  }
  // Filled once a run: a later showing reads nothing again.
  data_->Activated();
  // Activated a second time does not fill the rows again, so the count stays at one.
  EXPECT_EQ(data_view_.row_fills, 1);
}

TEST_P(DataWindowModes, ADicFileGoneBeforeTheCountNamesItAndCountsNothing) {
  // Removed after start-up but before the window first fills its rows.
  std::filesystem::remove(dir_->path() / "hard" / "hard.dic");
  data_->Activated();
  ASSERT_EQ(data_view_.rows.size(), 5u);
  // Only in index mode are entries counted when the window fills, so the missing file counts 0 and
  // is named; selecting rows 3 and 4 then gives 27, all of it from row 3.
  if (GetParam() == core::BootMode::kIndex) {
    EXPECT_EQ(data_view_.rows[4].DicEntryCount, 0u);
    EXPECT_EQ(data_view_.problem, U("hard.dic\r\nを読めませんでした。"));
    data_->SelectionChanged({3, 4});
    EXPECT_EQ(data_view_.totals.selection[1], u"27");
  } else {
    // The count from start-up is kept, so the removed file shows no problem.
    EXPECT_EQ(data_view_.rows[4].DicEntryCount, 36u);  // counted at start-up
    EXPECT_EQ(data_view_.problem, u"");
  }
}

INSTANTIATE_TEST_SUITE_P(EveryBootMode, DataWindowModes,
                         ::testing::Values(core::BootMode::kIndex, core::BootMode::kSearch,
                                           core::BootMode::kVxi));

TEST_F(ToolWindowsTest, DataWindowKeepsItsPlaceAndEscapeClosesIt) {
  // The saved place for the data window, in twips, set when the window is created.
  EXPECT_EQ(Fields(windows_.geometry[WindowId::Jdata]), std::tuple(1560, 695, 6390, 7200));
  main_->ShowToolWindow(WindowId::Jdata);
  windows_.geometry[WindowId::Jdata] = {10, 20, 5000, 6000};
  // Escape stores the window's current geometry as its placement, hides the window and unchecks
  // its menu item.
  EXPECT_TRUE(data_->HandleKey(KeyPress{Key::kEscape}));
  EXPECT_EQ(app_->run.Window(WindowId::Jdata), (settings::WindowPlacement{10, 20, 5000, 6000}));
  EXPECT_FALSE(windows_.visible[WindowId::Jdata]);
  EXPECT_FALSE(windows_.menus.dictionary_data_checked);
  // The keys every window shares work here too.
  EXPECT_TRUE(data_->HandleKey(KeyPress{LetterKey('D'), false, true}));
  EXPECT_EQ(windows_.focused, WindowId::Disp);
}

// ---- Information window

TEST_F(ToolWindowsTest, InformationWindowListsTheExcerptsAndShowsTheFirst) {
  main_->ShowToolWindow(WindowId::Jinfo);
  info_->Activated();
  // Each excerpt of the help files has its own title.
  ASSERT_EQ(info_view_.titles.size(), 27u);
  EXPECT_EQ(info_view_.titles[0], U("クオドレ / 基本の使い方"));
  EXPECT_EQ(info_view_.selected, 0);
  EXPECT_NE(info_view_.text.find(U("Enter キーを押す")), std::u16string::npos);
  info_->ShowExcerpt(14);  // 読み / 数字
  EXPECT_EQ(info_view_.selected, 14);
  EXPECT_TRUE(info_view_.text.starts_with(U("    0 ぜろ")));
  // Activated again, it keeps what is shown.
  info_->Activated();
  EXPECT_EQ(info_view_.selected, 14);
}

TEST_F(ToolWindowsTest, HelpOpensTheInformationWindowOnItsFirstExcerpt) {
  // Help sets the Shown flag, shows the window, checks its menu item and selects excerpt 0.
  info_->OpenHelp();
  EXPECT_TRUE(app_->run.Window(WindowId::Jinfo).Shown);
  EXPECT_TRUE(windows_.visible[WindowId::Jinfo]);
  EXPECT_TRUE(windows_.menus.dictionary_info_checked);
  EXPECT_EQ(info_view_.selected, 0);
  EXPECT_NE(info_view_.text.find(U("■ 言葉を引く")), std::u16string::npos);
  info_->ShowExcerpt(6);
  // Help goes back to excerpt 0 even when another excerpt is shown.
  info_->OpenHelp();
  EXPECT_EQ(info_view_.selected, 0);
}

TEST_F(ToolWindowsTest, AHelpFileGoneSinceTheListWasBuiltKeepsTheText) {
  info_->OpenHelp();
  const std::u16string before = info_view_.text;
  // The list was built while this file existed; now only the text cannot be read.
  std::filesystem::remove(dir_->path() / "quodlet.his");
  info_->ShowExcerpt(6);  // クオドレ / バージョンアップ履歴
  // The selection moves, but the text shown before stays.
  EXPECT_EQ(info_view_.selected, 6);
  EXPECT_EQ(info_view_.text, before);
  info_->ShowExcerpt(99);  // no such position
  EXPECT_EQ(info_view_.text, before);
}

TEST_F(ToolWindowsTest, TheListFollowsChangedEntriesAndSkipsMissingFiles) {
  // Removed before the window is first filled, so the list is built without it.
  std::filesystem::remove(dir_->path() / "quodlet.txt");
  info_->Activated();
  EXPECT_EQ(info_view_.titles.size(), 21u);  // the six excerpts of quodlet.txt are left out
  EXPECT_EQ(info_view_.titles[0], U("クオドレ / バージョンアップ履歴"));
  settings::ManualEntry mine;
  mine.Title = U("自分のメモ");
  mine.FileName = u"file.gl";
  app_->settings.ManualEntries = {mine};
  info_->Activated();
  // Activated builds the list again from the changed entries; the one manual entry replaces every
  // help excerpt.
  EXPECT_EQ(info_view_.titles, Us({"自分のメモ"}));
  EXPECT_TRUE(info_view_.text.starts_with(U("このファイルは")));
}

TEST_F(ToolWindowsTest, InformationWindowKeepsItsPlaceAndEscapeClosesIt) {
  EXPECT_EQ(Fields(windows_.geometry[WindowId::Jinfo]), std::tuple(1305, 1530, 7725, 5160));
  info_->OpenHelp();
  windows_.geometry[WindowId::Jinfo] = {1, 2, 3000, 4000};
  // Escape stores the window's current geometry as its placement, hides the window and unchecks
  // its menu item.
  EXPECT_TRUE(info_->HandleKey(KeyPress{Key::kEscape}));
  EXPECT_EQ(app_->run.Window(WindowId::Jinfo), (settings::WindowPlacement{1, 2, 3000, 4000}));
  EXPECT_FALSE(windows_.visible[WindowId::Jinfo]);
  EXPECT_FALSE(windows_.menus.dictionary_info_checked);
}

}  // namespace
}  // namespace quodlet::ui
