#include "ui/main_window.h"

#include "core/helpers.h"
#include "dict/lookup.h"

#include <algorithm>

namespace quodlet::ui {
MainWindow::MainWindow(Application& app, MainWindowView& view, WindowSystem& windows)
    : app_(app), view_(view), windows_(windows) {
  for (size_t i = 0; i < kModeMenuModes.size(); ++i) {
    const int mode = kModeMenuModes[i];
    menus_.mode_captions[i] = mode >= 0 ? std::u16string(search::KenModeNames[mode]) : u"";
    menus_.mode_visible[i] = mode >= 0 && mode != 10;
  }
  menus_.settings_enabled = app_.settings.NoOverWriteINI == 0;
}

void MainWindow::Startup() {
  busy_ = true;
  windows_.SetGeometry(WindowId::Mai, app_.settings.Window(WindowId::Mai).Rect());
  Yield();
  ResetPathList();
  view_.SetPathItems(path_items_, -1);
  busy_ = false;
  view_.SetTitle(BaseTitle());
  view_.SetBanner(app_.opening_text);
  FontSet();
  RedispMenuMark();
}

void MainWindow::FontSet() {
  view_.ApplyFonts(app_.settings.Font(settings::FontId::MaiA),
                   app_.settings.Font(settings::FontId::MaiB));
}

void MainWindow::RedispMenuMark() {
  const settings::Settings& s = app_.settings;
  const settings::SectionSettings& sec = s.Active();
  const int mode = s.KenMode;
  const std::u16string_view current =
      mode >= 0 && mode < static_cast<int>(search::KenModeNames.size()) ? search::KenModeNames[mode]
                                                                        : u"";
  for (size_t i = 0; i < menus_.mode_checked.size(); ++i) {
    menus_.mode_checked[i] = !menus_.mode_captions[i].empty() && menus_.mode_captions[i] == current;
  }
  menus_.search_pane_visible = mode != 11;
  for (int t = 0; t < 4; ++t)
    menus_.match_checked[t] = sec.IttiZenKo == t;
  menus_.grep_checked = sec.Grep;
  menus_.grep_mini_checked = sec.GrepMini;
  menus_.grep_mini_enabled = sec.Grep;
  menus_.keep_history_checked = sec.DispHistoryGet;
  menus_.dictionary_data_checked = s.Window(WindowId::Jdata).Shown;
  menus_.dictionary_info_checked = s.Window(WindowId::Jinfo).Shown;
  menus_.quick_palette_checked = s.Window(WindowId::Jquick).Shown;
  menus_.display_checked = s.Window(WindowId::Disp).Shown;
  menus_.related_checked = s.Window(WindowId::Kanren).Shown;
  menus_.url_checked = s.Window(WindowId::Url).Shown;
  menus_.history_checked = s.Window(WindowId::History).Shown;
  menus_.clip_manager_enabled = entry_commands_enabled_;
  menus_.print_enabled = entry_commands_enabled_;
  for (int i = 0; i < 10; ++i)
    menus_.web_captions[i] = s.HelpUrls[i].Title;
  view_.ApplyMenuState(menus_);
  if (menu_listener_) menu_listener_->MenuStateChanged();
}

void MainWindow::SetEntryCommandsEnabled(bool enabled) {
  entry_commands_enabled_ = enabled;
  RedispMenuMark();
}

void MainWindow::KensakuStart() {
  // One search at a time: a request while one runs is refused, its list left alone.
  if (app_.search.running) return;
  results_.Clear();
  view_.SetResultItems({});
  view_.HideBanners();
  view_.SetTitle(BaseTitle());
  Yield();
  const std::u16string input = view_.InputText();
  if (input.empty() && !app_.settings.Active().BlankAll) return;
  app_.platform.SetBusyPointer(true);
  search::SearchContext ctx{
      app_.glossary, app_.settings.Active(), app_.settings.KenMode, app_.search,
      *this,         app_.platform,          &app_.scan_cache};
  search::SearchDispatch(ctx, input);
  app_.platform.SetBusyPointer(false);
  view_.SetTitle(BaseTitle() + u" [" + core::ToText(static_cast<long long>(results_.size())) +
                 u"件]");
  results_.Sort();
  results_.DoubleItemDelete();
  view_.SetResultItems(results_.items());
}

void MainWindow::AddResult(std::u16string item) {
  results_.Add(std::move(item));
}

void MainWindow::FindAddItem(dict::EntryNo e) {
  const dict::Glossary& g = app_.glossary;
  const uint16_t group = g.entry(e).GroupNo;
  AddResult(search::ItemText(g.Title(e),
                             group >= 1 && group <= g.GroupCount() ? g.Group(group).Folder : u""));
}

void MainWindow::FindAddItemS(const std::u16string& header, uint32_t group) {
  const dict::Glossary& g = app_.glossary;
  AddResult(search::ItemText(header,
                             group >= 1 && group <= g.GroupCount() ? g.Group(group).Folder : u""));
}

void MainWindow::SetSearchTitle(const std::u16string& title) {
  view_.SetTitle(title);
}

void MainWindow::OpenExactHit(const std::u16string& key) {
  app_.presenter.ShowEntry(key, present::kFromResult, 0);
}

void MainWindow::FindAddText(const std::u16string& text, bool search) {
  view_.SetInputText(text);
  view_.FocusInputBox();
  if (search) KensakuStart();
}

void MainWindow::FocusInput() {
  if (app_.settings.KenMode == 11)
    view_.FocusPathList();
  else
    view_.FocusInputBox();
}

void MainWindow::FindAddDir(const std::u16string& path) {
  app_.settings.KenMode = 11;
  RedispMenuMark();
  FocusInput();
  const dict::Glossary& g = app_.glossary;
  dict::NodeNo found = 1;
  for (dict::NodeNo n = g.NodeCount(); n >= 2; --n) {
    if (g.Node(n).Path == path) {
      found = n;
      break;
    }
  }
  ShowDirectory(found);
}

void MainWindow::ResetPathList() {
  path_items_ = {u"(←標準検索へ)",
                 app_.glossary.NodeCount() >= 1 ? app_.glossary.Node(1).Name : u"トップ"};
  path_targets_ = {0, 1};
}

void MainWindow::ShowDirectory(dict::NodeNo d) {
  view_.HideBanners();
  if (busy_) return;
  busy_ = true;
  const dict::Glossary& g = app_.glossary;
  dir_items_.clear();
  dir_targets_.clear();
  has_parent_line_ = false;
  ResetPathList();
  bool back = false;
  int selected = 1;
  if (d == 0) {
    back = true;
    d = 1;
  } else if (d > 1 && d <= g.NodeCount()) {
    if (g.Node(d).LinkTarget != 0) d = g.Node(d).LinkTarget;
    const std::u16string& path = g.Node(d).Path;
    size_t level = 1;
    for (size_t slash = path.find(u'/', 1); slash != std::u16string::npos;
         slash = path.find(u'/', slash + 1)) {
      dict::NodeNo ancestor = dict::FindDirNode(g, std::u16string_view(path).substr(0, slash));
      if (ancestor == 0) continue;
      path_items_.push_back(std::u16string(3 * level, u' ') + u"→" + g.Node(ancestor).Name);
      path_targets_.push_back(ancestor);
      ++level;
    }
    path_items_.push_back(std::u16string(3 * level, u' ') + u"→" + g.Node(d).Name);
    path_targets_.push_back(d);
    selected = static_cast<int>(path_items_.size()) - 1;
    const dict::NodeNo parent = g.Node(d).Parent;
    dir_items_.push_back(
        u"←  (" + (parent >= 1 && parent <= g.NodeCount() ? g.Node(parent).Name : u"") + u")");
    dir_targets_.push_back(-static_cast<long long>(parent));
    has_parent_line_ = true;
  } else if (d > g.NodeCount()) {
    d = 1;
  }
  if (d >= 1 && d <= g.NodeCount()) {
    for (dict::NodeNo s : g.Node(d).Children) {
      dir_items_.push_back((g.Node(s).LinkTarget != 0 ? u"→" : u"") + std::u16string(u"→ ") +
                           g.Node(s).Name);
      dir_targets_.push_back(-static_cast<long long>(s));
    }
  }
  dir_items_.push_back(u"");
  dir_targets_.push_back(0);
  if (d >= 1 && d <= g.NodeCount()) {
    for (dict::EntryNo e : g.Node(d).Members) {
      dir_items_.push_back(std::u16string(g.Title(e)));
      dir_targets_.push_back(e);
    }
  }
  view_.SetPathItems(path_items_, selected);
  view_.SetDirectoryItems(dir_items_);
  busy_ = false;
  if (back) {
    app_.settings.KenMode = 9;
    RedispMenuMark();
    FocusInput();
  }
}

void MainWindow::ChoosePath(int index) {
  if (busy_ || index < 0 || index >= static_cast<int>(path_targets_.size())) return;
  ShowDirectory(path_targets_[index]);
}

void MainWindow::OpenResultItem(int index) {
  if (index < 0 || index >= static_cast<int>(results_.size())) return;
  const std::u16string item = results_.items()[index];
  if ((!item.empty() && item[0] == u' ') || busy_) return;
  busy_ = true;
  app_.platform.SetBusyPointer(true);
  app_.presenter.ShowEntry(u"・" + item, present::kFromResult, 0);
  app_.platform.SetBusyPointer(false);
  busy_ = false;
}

void MainWindow::OpenDirItem(int index) {
  if (index < 0 || index >= static_cast<int>(dir_targets_.size())) return;
  const long long target = dir_targets_[index];
  if (target < 0)
    ShowDirectory(static_cast<dict::NodeNo>(-target));
  else
    app_.presenter.ShowEntry(u"", present::kFromResult, static_cast<dict::EntryNo>(target));
}

bool MainWindow::InputKey(const KeyPress& key) {
  if (key.Is(vk::kEnter)) {
    if (!busy_) {
      busy_ = true;
      KensakuStart();
      busy_ = false;
    }
    return true;
  }
  return false;
}

bool MainWindow::ResultListKey(const KeyPress& key, int selected) {
  if (key.Is(vk::kRight) || key.Is(vk::kSpace) || key.Is(vk::kEnter)) {
    OpenResultItem(selected);
    return true;
  }
  if (key.Is(vk::kBackspace)) {
    app_.presenter.LogStep(-1);
    return true;
  }
  return false;
}

bool MainWindow::DirListKey(const KeyPress& key, int selected) {
  if (key.Is(vk::kRight) || key.Is(vk::kSpace) || key.Is(vk::kEnter)) {
    OpenDirItem(selected);
    return true;
  }
  if (key.Is(vk::kBackspace)) {
    app_.presenter.LogStep(-1);
    // A listed directory below the top has its parent line first; the top has none.
    if (has_parent_line_ && dir_targets_[0] < 0) {
      ShowDirectory(static_cast<dict::NodeNo>(-dir_targets_[0]));
    }
    return true;
  }
  return false;
}

bool MainWindow::WindowKey(const KeyPress& key) {
  bool used = true;
  if (key.Is('D', false, true) || key.Is(vk::kTab, true, false))
    BringUpWindow(WindowId::Disp);
  else if (key.Is('K', false, true))
    BringUpWindow(WindowId::Kanren);
  else if (key.Is('U', false, true))
    BringUpWindow(WindowId::Url);
  else if (key.Is('H', false, true))
    BringUpWindow(WindowId::History);
  else if (key.Is(vk::kLeft, false, true))
    app_.presenter.LogStep(-1);
  else if (key.Is(vk::kRight, false, true))
    app_.presenter.LogStep(+1);
  else if (key.Is(vk::kTab)) {
    // The focus stays in this window, where Tab still moves between the controls.
    windows_.FocusWindow(WindowId::Mai);
    used = false;
  } else if (key.Is(vk::kEscape))
    app_.search.SearchCancel = true;
  else
    used = false;
  RedispMenuMark();
  return used;
}

void MainWindow::Activated() {
  RedispMenuMark();
  FocusInput();
}

core::TwipsRect MainWindow::Resized(const core::TwipsRect& rect, bool minimized) {
  core::TwipsRect out = rect;
  if (busy_) return out;
  if (restore_pending_ && !minimized) {
    restore_pending_ = false;
    ShowStartupWindows();
  }
  if (!minimized) {
    out.Width = std::max(out.Width, MinimumSize().Width);
    out.Height = std::max(out.Height, MinimumSize().Height);
    return out;
  }
  // Minimised: the other windows go with it, to come back on the next restore. (The tray
  // takes them when MinTray is set; until the tray exists the program just minimises.)
  restore_pending_ = true;
  for (WindowId id : kProgramWindows) {
    if (id != WindowId::Mai) windows_.HideWindow(id);
  }
  return out;
}

void MainWindow::ChooseModeItem(int item) {
  if (item < 0 || item >= static_cast<int>(menus_.mode_captions.size())) return;
  const int mode = search::ModeByName(menus_.mode_captions[item]);
  if (mode < 0) return;
  app_.settings.KenMode = mode;
  RedispMenuMark();
  FocusInput();
}

void MainWindow::ChooseMatchType(int type) {
  if (type < 0 || type > 3) return;
  app_.settings.Active().IttiZenKo = type;
  RedispMenuMark();
}

void MainWindow::ToggleGrep() {
  settings::SectionSettings& sec = app_.settings.Active();
  sec.Grep = !sec.Grep;
  if (!sec.Grep) sec.GrepMini = false;
  RedispMenuMark();
}

void MainWindow::ToggleGrepMini() {
  settings::SectionSettings& sec = app_.settings.Active();
  sec.GrepMini = !sec.GrepMini;
  RedispMenuMark();
}

void MainWindow::ToggleKeepHistory() {
  app_.settings.Active().DispHistoryGet = !menus_.keep_history_checked;
  RedispMenuMark();
}

void MainWindow::ToggleWindow(WindowId id) {
  settings::WindowPlacement& p = app_.settings.Window(id);
  p.Shown = !p.Shown;
  if (p.Shown)
    windows_.ShowWindow(id);
  else
    windows_.HideWindow(id);
  RedispMenuMark();
}

void MainWindow::BringUpWindow(WindowId id) {
  settings::WindowPlacement& p = app_.settings.Window(id);
  if (p.Shown) {
    windows_.FocusWindow(id);
  } else {
    p.Shown = true;
    windows_.ShowWindow(id);
  }
  RedispMenuMark();
}

void MainWindow::OpenHelpLink(int slot) {
  if (slot < 0 || slot > 9) return;
  app_.platform.ShellOpen(app_.settings.HelpUrls[slot].Url, u"", app_.working_folder);
}

void MainWindow::ShowStartupWindows() {
  windows_.SetNormalState(WindowId::Mai);
  windows_.ShowWindow(WindowId::Mai);
  Yield();
  for (WindowId id : kProgramWindows) {
    if (id == WindowId::Mai) continue;
    if (app_.settings.Window(id).Shown)
      windows_.ShowWindow(id);
    else
      windows_.HideWindow(id);
  }
  windows_.FocusWindow(WindowId::Mai);
}

void MainWindow::Exit() {
  if (windows_.IsMinimized(WindowId::Mai)) windows_.SetNormalState(WindowId::Mai);
  settings::WindowPlacement& mai = app_.settings.Window(WindowId::Mai);
  if (std::optional<core::TwipsRect> r = windows_.Geometry(WindowId::Mai)) mai.SetRect(*r);
  mai.Shown = true;
  struct Live : settings::LiveWindows {
    explicit Live(WindowSystem& w) : windows(w) {}
    std::optional<core::TwipsRect> Geometry(WindowId id) override { return windows.Geometry(id); }
    WindowSystem& windows;
  } live(windows_);
  if (settings::SaveSettingsTo(app_.settings, app_.SettingsPath(), app_.state.AppVersion, &live) ==
      settings::SaveResult::Failed) {
    app_.platform.MessageOk(app_.state.SettingsFileName + u" を保存できませんでした。");
  }
  windows_.Quit();
}

}  // namespace quodlet::ui
