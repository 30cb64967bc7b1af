/*
 * Runs the main window: the search box and result list, the directory browser with its path list,
 * the menus, the other windows, the tray and exit. A search runs as a SearchJob whose callback
 * posts TakeSearchResults, which merges each batch into results_ until a finished batch calls
 * FinishSearch. busy_ blocks re-entry while start-up, directory listing or opening an item is in
 * progress. menus_ is a snapshot that RefreshMenus recomputes after each change and pushes to the
 * view and any listener.
 */
#include "ui/main_window.h"

#include "core/helpers.h"
#include "core/messages.h"
#include "dict/lookup.h"
#include "ui/entry_commands.h"
#include "ui/opening.h"
#include "ui/shared_keys.h"
#include "ui/tray.h"

#include <algorithm>

namespace quodlet::ui {

using core::SearchMode;

MainWindow::MainWindow(Application& app, MainWindowView& view, WindowSystem& windows)
    : app_(app), view_(view), windows_(windows) {
  // A slot without a mode gets an empty caption and is hidden. The reading mode gets its caption
  // but is never made visible.
  for (size_t i = 0; i < kModeMenuModes.size(); ++i) {
    const std::optional<SearchMode> mode = kModeMenuModes[i];
    menus_.mode_captions[i] = mode ? std::u16string(search::ModeName(*mode)) : u"";
    menus_.mode_visible[i] = mode && *mode != SearchMode::kReading;
  }
  // A nonzero NoOverWriteINI disables the options item and gives it a tooltip explaining why.
  menus_.settings_enabled = app_.settings.NoOverWriteINI == 0;
  if (!menus_.settings_enabled) menus_.settings_tooltip = core::text::kSettingsLocked;
}

// The search is stopped and waited for before the window goes.
MainWindow::~MainWindow() = default;

void MainWindow::Startup() {
  // While busy_ is set, Resized returns early, so geometry events caused by SetGeometry during
  // start-up are ignored.
  busy_ = true;
  windows_.SetGeometry(WindowId::Mai, app_.run.Window(WindowId::Mai).Rect());
  ResetPathList();
  view_.SetPathItems(path_items_, -1);
  busy_ = false;
  view_.SetTitle(BaseTitle());
  view_.SetBanner(app_.opening_text);
  ApplyFonts();
  RefreshMenus();
}

void MainWindow::ApplyFonts() {
  view_.ApplyFonts(app_.settings.Font(settings::FontId::MaiA),
                   app_.settings.Font(settings::FontId::MaiB));
}

void MainWindow::RefreshMenus() {
  const settings::Settings& s = app_.settings;
  const settings::RunState& run = app_.run;
  const settings::SectionSettings& sec = s.Active();
  const std::u16string_view current = search::ModeName(run.KenMode);
  for (size_t i = 0; i < menus_.mode_checked.size(); ++i) {
    // The check goes by caption: only the item whose caption equals the current mode's name is
    // checked, and blank slots never are.
    menus_.mode_checked[i] = !menus_.mode_captions[i].empty() && menus_.mode_captions[i] == current;
  }
  menus_.search_pane_visible = run.KenMode != SearchMode::kDirectory;
  for (int t = 0; t < core::kMatchTypeCount; ++t)
    menus_.match_checked[t] = core::NumberOf(sec.IttiZenKo) == t;
  menus_.grep_checked = sec.Grep;
  menus_.grep_mini_checked = sec.GrepMini;
  // The "mini" item is usable only while grep is on. ToggleGrep also clears GrepMini when grep is
  // turned off.
  menus_.grep_mini_enabled = sec.Grep;
  menus_.keep_history_checked = sec.DispHistoryGet;
  menus_.dictionary_data_checked = run.Window(WindowId::Jdata).Shown;
  menus_.dictionary_info_checked = run.Window(WindowId::Jinfo).Shown;
  menus_.quick_palette_checked = run.Window(WindowId::Jquick).Shown;
  menus_.display_checked = run.Window(WindowId::Disp).Shown;
  menus_.related_checked = run.Window(WindowId::Kanren).Shown;
  menus_.url_checked = run.Window(WindowId::Url).Shown;
  menus_.history_checked = run.Window(WindowId::History).Shown;
  menus_.clip_manager_enabled = entry_commands_enabled_;
  menus_.print_enabled = entry_commands_enabled_;
  menus_.tray_enabled = tray_ && tray_->available();
  // Ten help-link slots, the same 0 to 9 range that OpenHelpLink accepts.
  for (int i = 0; i < 10; ++i)
    menus_.web_captions[i] = s.HelpUrls[i].Title;
  view_.ApplyMenuState(menus_);
  if (menu_listener_) menu_listener_->MenuStateChanged();
}

void MainWindow::SetEntryCommandsEnabled(bool enabled) {
  entry_commands_enabled_ = enabled;
  RefreshMenus();
}

void MainWindow::StartSearch() {
  // Only one search runs at a time. Enter during a search does nothing.
  if (job_) return;
  results_.Clear();
  view_.SetResultItems({});
  view_.HideBanners();
  view_.SetTitle(BaseTitle());
  search::SearchRequest request{view_.InputText(), app_.run.KenMode, app_.settings.Active()};
  // The list and title are cleared before this check. Empty input without BlankAll stops here,
  // with no job started and no busy pointer.
  if (request.input.empty() && !request.section.BlankAll) return;
  app_.platform.SetBusyPointer(true);
  // The callback only posts TakeSearchResults, so each batch is taken and shown when the platform
  // runs the posted call.
  job_ = std::make_unique<search::SearchJob>(
      app_.glossary, &app_.scan_cache, std::move(request),
      [this] { app_.platform.Post([this] { TakeSearchResults(); }); }, true, app_.fulltext.get());
}

void MainWindow::CancelSearch() {
  // This only asks the job to stop. job_ remains until a finished batch reaches FinishSearch.
  if (job_) job_->RequestStop();
}

void MainWindow::TakeSearchResults() {
  // A posted call that arrives after FinishSearch has reset job_ does nothing.
  if (!job_) return;
  search::SearchJob::Batch batch = job_->Take();
  std::vector<std::u16string> items = search::HitItemTexts(app_.glossary, batch.hits);
  if (!items.empty()) {
    results_.AddSorted(std::move(items));
    view_.SetResultItems(results_.items());
  }
  if (!batch.progress.empty()) view_.SetTitle(batch.progress);
  if (batch.finished) FinishSearch(batch.outcome);
}

void MainWindow::FinishSearch(const search::SearchOutcome& outcome) {
  // job_ is reset first so that StartSearch can run again and later posted calls are ignored.
  job_.reset();
  app_.platform.SetBusyPointer(false);
  // The count is results_.size() before DoubleItemDelete runs, so it counts the list as the
  // batches built it.
  view_.SetTitle(BaseTitle() + std::u16string(core::text::kHitCountOpen) +
                 core::ToText(static_cast<long long>(results_.size())) +
                 std::u16string(core::text::kHitCountClose));
  results_.DoubleItemDelete();
  view_.SetResultItems(results_.items());
  if (!outcome.problems.empty()) {
    app_.platform.MessageOk(core::UnreadableFilesText(outcome.problems));
  }
  // Opened as choosing its item opens it, so that back, forward and the history name this entry
  // by its group and not only by its title, which another group may share.
  if (outcome.exact_hit != 0) {
    app_.presenter.ShowEntry(u"・" + search::HeadwordItemText(app_.glossary, outcome.exact_hit),
                             present::EntryKind::kResult, outcome.exact_hit);
  }
}

void MainWindow::PutInInputBox(const std::u16string& text, bool search) {
  view_.SetInputText(text);
  view_.FocusInputBox();
  if (search) StartSearch();
}

void MainWindow::FocusInput() {
  if (app_.run.KenMode == SearchMode::kDirectory)
    view_.FocusPathList();
  else
    view_.FocusInputBox();
}

void MainWindow::ListDirectoryAt(const std::u16string& path) {
  app_.run.KenMode = SearchMode::kDirectory;
  RefreshMenus();
  FocusInput();
  const dict::Glossary& g = app_.glossary;
  // Node 1 is the fallback. The loop checks nodes from the highest down to 2, so an unknown path
  // lists the top directory.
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
  // The path list always begins with two fixed items: the way back to standard search (target 0)
  // and the top node (target 1). The top item falls back to a fixed name when the glossary has no
  // nodes.
  path_items_ = {std::u16string(core::text::kBackToStandardSearch),
                 app_.glossary.NodeCount() >= 1 ? app_.glossary.Node(1).Name
                                                : std::u16string(core::text::kTopDirectory)};
  path_targets_ = {0, 1};
}

void MainWindow::ShowDirectory(dict::NodeNo d) {
  view_.HideBanners();
  // The banners are hidden even when the call is dropped because busy_ is set.
  if (busy_) return;
  busy_ = true;
  const dict::Glossary& g = app_.glossary;
  dir_items_.clear();
  dir_targets_.clear();
  has_parent_line_ = false;
  ResetPathList();
  bool back = false;
  int selected = 1;
  // Target 0 lists the top directory and afterwards switches back to standard search.
  if (d == 0) {
    back = true;
    d = 1;
  } else if (d > 1 && d <= g.NodeCount()) {
    // A link node is replaced by its target before its path is read.
    if (g.Node(d).LinkTarget != 0) d = g.Node(d).LinkTarget;
    const std::u16string& path = g.Node(d).Path;
    size_t level = 1;
    // Each '/' after the first character ends an ancestor's path. For "/a/b/c", the slashes give
    // "/a" and "/a/b", which become "   →a" and "      →b"; the node itself then follows as "
    // →c". level grows only for ancestors that are found.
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
    // Directory lines have negative targets, entries positive ones, and the blank separator 0.
    // OpenDirItem picks its action by the sign.
    dir_targets_.push_back(-static_cast<long long>(parent));
    has_parent_line_ = true;
  } else if (d > g.NodeCount()) {
    d = 1;
  }
  if (d >= 1 && d <= g.NodeCount()) {
    for (dict::NodeNo s : g.Node(d).Children) {
      // A child that is a link gets an extra arrow in front.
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
    app_.run.KenMode = SearchMode::kStandard;
    RefreshMenus();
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
  // Items that begin with a space are not opened, and nothing opens while busy_ is set.
  if ((!item.empty() && item[0] == u' ') || busy_) return;
  busy_ = true;
  app_.platform.SetBusyPointer(true);
  app_.presenter.ShowEntry(u"・" + item, present::EntryKind::kResult, 0);
  app_.platform.SetBusyPointer(false);
  busy_ = false;
}

void MainWindow::OpenDirItem(int index) {
  if (index < 0 || index >= static_cast<int>(dir_targets_.size())) return;
  const long long target = dir_targets_[index];
  if (target < 0)
    ShowDirectory(static_cast<dict::NodeNo>(-target));
  else
    app_.presenter.ShowEntry(u"", present::EntryKind::kResult, static_cast<dict::EntryNo>(target));
}

bool MainWindow::InputKey(const KeyPress& key) {
  if (key.Is(Key::kEnter)) {
    if (!busy_) StartSearch();
    return true;
  }
  return false;
}

bool MainWindow::ResultListKey(const KeyPress& key, int selected) {
  if (key.Is(Key::kRight) || key.Is(Key::kSpace) || key.Is(Key::kEnter)) {
    OpenResultItem(selected);
    return true;
  }
  if (key.Is(Key::kBackspace)) {
    app_.presenter.LogStep(-1);
    return true;
  }
  return false;
}

bool MainWindow::DirListKey(const KeyPress& key, int selected) {
  if (key.Is(Key::kRight) || key.Is(Key::kSpace) || key.Is(Key::kEnter)) {
    OpenDirItem(selected);
    return true;
  }
  if (key.Is(Key::kBackspace)) {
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
  // Tab brings the focus to this window, where it goes on moving between the controls.
  if (key.Is(Key::kTab)) {
    // Tab runs the shared handling but reports the key as unused, so the widget still moves the
    // focus.
    SharedKeys(app_, *this, windows_).Handle(WindowId::Mai, key);
    return false;
  }
  return SharedKeys(app_, *this, windows_).Handle(WindowId::Mai, key);
}

void MainWindow::Activated() {
  RefreshMenus();
  FocusInput();
}

core::TwipsRect MainWindow::Resized(const core::TwipsRect& rect, bool minimized) {
  core::TwipsRect out = rect;
  if (busy_) return out;
  // Once minimising has hidden the other windows, the next resize that is not minimised shows them
  // again according to their Shown flags.
  if (restore_pending_ && !minimized) {
    restore_pending_ = false;
    ShowStartupWindows();
  }
  if (!minimized) {
    // A restored window is never smaller than MinimumSize in either dimension.
    out.Width = std::max(out.Width, MinimumSize().Width);
    out.Height = std::max(out.Height, MinimumSize().Height);
    return out;
  }
  // Minimised: with MinTray the program goes to the tray where there is one; otherwise the
  // other windows go with the main window, to come back on the next restore.
  if (app_.settings.MinTray && tray_ && tray_->available()) {
    // Once the window system has finished minimising: it may show the window on its way.
    app_.platform.Post([this] {
      // The window may have been restored before the posted call runs, so the state is checked
      // again.
      if (windows_.IsMinimized(WindowId::Mai)) tray_->Enter();
    });
    return out;
  }
  // Hiding does not clear the Shown flags, so ShowStartupWindows knows which windows to bring
  // back.
  restore_pending_ = true;
  for (WindowId id : kProgramWindows) {
    if (id != WindowId::Mai) windows_.HideWindow(id);
  }
  return out;
}

void MainWindow::ChooseModeItem(int item) {
  if (item < 0 || item >= static_cast<int>(menus_.mode_captions.size())) return;
  // A caption that names no mode, such as an empty one, changes nothing.
  const std::optional<SearchMode> mode = search::ModeByName(menus_.mode_captions[item]);
  if (!mode) return;
  app_.run.KenMode = *mode;
  RefreshMenus();
  FocusInput();
}

void MainWindow::ChooseMatchType(core::MatchType type) {
  app_.settings.Active().IttiZenKo = type;
  RefreshMenus();
}

void MainWindow::ToggleGrep() {
  settings::SectionSettings& sec = app_.settings.Active();
  sec.Grep = !sec.Grep;
  if (!sec.Grep) sec.GrepMini = false;
  RefreshMenus();
}

void MainWindow::ToggleGrepMini() {
  settings::SectionSettings& sec = app_.settings.Active();
  sec.GrepMini = !sec.GrepMini;
  RefreshMenus();
}

void MainWindow::ToggleKeepHistory() {
  // This reads the last menu snapshot, not the setting itself, so it relies on RefreshMenus having
  // run after the previous change.
  app_.settings.Active().DispHistoryGet = !menus_.keep_history_checked;
  RefreshMenus();
}

void MainWindow::ToggleWindow(WindowId id) {
  settings::WindowPlacement& p = app_.run.Window(id);
  p.Shown = !p.Shown;
  if (p.Shown)
    windows_.ShowWindow(id);
  else
    windows_.HideWindow(id);
  RefreshMenus();
}

void MainWindow::BringUpWindow(WindowId id) {
  settings::WindowPlacement& p = app_.run.Window(id);
  // A window that is already shown only gets the focus. A hidden one is shown but not focused.
  if (p.Shown) {
    windows_.FocusWindow(id);
  } else {
    p.Shown = true;
    windows_.ShowWindow(id);
  }
  RefreshMenus();
}

void MainWindow::ShowToolWindow(WindowId id) {
  app_.run.Window(id).Shown = true;
  windows_.ShowWindow(id);
  windows_.FocusWindow(id);
  RefreshMenus();
}

void MainWindow::GoToTray() {
  if (tray_) tray_->Enter();
}

void MainWindow::OpenHelpLink(int slot) {
  if (slot < 0 || slot > 9) return;
  // The settings' links follow the rule of the glossary's: only web and mail addresses.
  const std::u16string& url = app_.settings.HelpUrls[slot].Url;
  // An empty link is ignored without a message. Any other link that is not allowed is refused with
  // a message naming it.
  if (IsOpenableLink(url))
    app_.platform.OpenUrl(url);
  else if (!url.empty())
    app_.platform.MessageOk(core::MessageText({core::ProblemKind::kLinkRefused, url}));
}

void MainWindow::OpenClipManager() {
  // Both conditions are needed: the entry commands must be enabled and a dialog provider must be
  // set.
  if (entry_commands_enabled_ && dialogs_) CopyShownEntryWithClipManager(app_, *dialogs_);
}

void MainWindow::PrintEntry() {
  if (entry_commands_enabled_) PrintShownEntry(app_);
}

void MainWindow::OpenOptions() {
  // The options dialog stays closed when the settings file may not be overwritten.
  if (!menus_.settings_enabled || !dialogs_) return;
  dialogs_->RunOptionsDialog();
  // The reset buttons change the live settings even when the dialog is cancelled.
  dialogs_->ApplyFontsAndSortToAllWindows();
  RefreshMenus();
}

void MainWindow::ShowStartupWindows() {
  windows_.SetNormalState(WindowId::Mai);
  windows_.ShowWindow(WindowId::Mai);
  for (WindowId id : kProgramWindows) {
    if (id == WindowId::Mai) continue;
    if (app_.run.Window(id).Shown)
      windows_.ShowWindow(id);
    else
      windows_.HideWindow(id);
  }
  windows_.FocusWindow(WindowId::Mai);
}

void MainWindow::Exit() {
  // The window is restored from minimised first, so Geometry reads the normal window's rectangle
  // for saving.
  if (windows_.IsMinimized(WindowId::Mai)) windows_.SetNormalState(WindowId::Mai);
  settings::WindowPlacement& mai = app_.run.Window(WindowId::Mai);
  if (std::optional<core::TwipsRect> r = windows_.Geometry(WindowId::Mai)) mai.SetRect(*r);
  // The main window is always saved as shown.
  mai.Shown = true;
  // A failed save is reported, but the program quits anyway.
  if (SaveSettingsWithLiveWindows(app_, windows_) == settings::SaveResult::Failed) {
    app_.platform.MessageOk(
        core::MessageText({core::ProblemKind::kSettingsNotSaved, app_.state.SettingsFileName}));
  }
  windows_.Quit();
}

settings::SaveResult SaveSettingsWithLiveWindows(Application& app, WindowSystem& windows) {
  // Live adapts WindowSystem to the LiveWindows interface, so SaveSettingsTo can read each
  // window's current geometry during this call.
  struct Live : settings::LiveWindows {
    explicit Live(WindowSystem& w) : windows(w) {}
    std::optional<core::TwipsRect> Geometry(WindowId id) override { return windows.Geometry(id); }
    WindowSystem& windows;
  } live(windows);
  return settings::SaveSettingsTo(app.settings, app.run, app.SettingsPath(), app.state.AppVersion,
                                  &live);
}

}  // namespace quodlet::ui
