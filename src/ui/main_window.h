// The main window's logic: the search pane (input box, result list) and the directory pane
// (path list, directory list), the menus' state, the window toggles, the keys, and ending the
// program. The widgets show what this decides, through MainWindowView.
//
// A search runs on a worker thread (search::SearchJob); its hits reach the result list in
// batches on the main thread, so the list grows while the search runs and the windows stay
// live. One search at a time: a request while one runs is refused.
#pragma once

#include "search/search_job.h"
#include "ui/application.h"
#include "ui/dialog_host.h"
#include "ui/keys.h"
#include "ui/menu_state.h"
#include "ui/result_list.h"
#include "ui/window_system.h"

#include <memory>
#include <string>
#include <vector>

namespace quodlet::ui {

class MainWindowView {
 public:
  virtual ~MainWindowView() = default;
  virtual void SetTitle(const std::u16string& title) = 0;
  virtual void SetResultItems(const std::vector<std::u16string>& items) = 0;
  virtual void SetDirectoryItems(const std::vector<std::u16string>& items) = 0;
  virtual void SetPathItems(const std::vector<std::u16string>& items, int selected) = 0;
  virtual void SetBanner(const std::u16string& text) = 0;
  virtual void HideBanners() = 0;
  virtual std::u16string InputText() = 0;
  virtual void SetInputText(const std::u16string& text) = 0;
  virtual void FocusInputBox() = 0;
  virtual void FocusPathList() = 0;
  virtual void ApplyMenuState(const MenuState& menus) = 0;
  virtual void ApplyFonts(const core::FontSetting& input, const core::FontSetting& results) = 0;
};

// Called when the menus' state changed, for the windows that mirror it (the quick palette).
class MenuStateListener {
 public:
  virtual ~MenuStateListener() = default;
  virtual void MenuStateChanged() = 0;
};

class Tray;

class MainWindow {
 public:
  MainWindow(Application& app, MainWindowView& view, WindowSystem& windows);
  ~MainWindow();

  void set_menu_listener(MenuStateListener* listener) { menu_listener_ = listener; }
  // The notification area, where the program goes from the menu and, with MinTray, when
  // minimised.
  void set_tray(Tray* tray) { tray_ = tray; }
  void set_dialogs(DialogHost* dialogs) { dialogs_ = dialogs; }

  // Once at start-up, after loading and before the window is shown.
  void Startup();
  // The search command: Enter, the "↓" button, and callers elsewhere. Refused while a search
  // runs.
  void StartSearch();
  // Stops a running search (Esc in any window); its hits so far stay listed.
  void CancelSearch();
  // True from the start of a search until its last hits are listed.
  bool searching() const { return job_ != nullptr; }
  // Puts the text into the input box and focuses it; with `search` also starts the search.
  void PutInInputBox(const std::u16string& text, bool search);
  // Switches to the directory mode and lists the directory with this path.
  void ListDirectoryAt(const std::u16string& path);
  void ShowDirectory(dict::NodeNo d);
  void ApplyFonts();
  // Recomputes the check marks and enabled states of the menus, and the visible pane.
  void RefreshMenus();

  // The widgets' events.
  void ChoosePath(int index);
  void OpenResultItem(int index);
  void OpenDirItem(int index);
  // Keys of the input box and the lists; true when the key is used up.
  bool InputKey(const KeyPress& key);
  bool ResultListKey(const KeyPress& key, int selected);
  bool DirListKey(const KeyPress& key, int selected);
  // Keys the window sees before its controls; true when the key is used up.
  bool WindowKey(const KeyPress& key);
  void Activated();
  // The smallest size the window may take (width and height, twips).
  static core::TwipsRect MinimumSize() { return {0, 0, 3360, 2400}; }
  // A resize or a change of the window state; returns the size to keep (minimum sizes).
  core::TwipsRect Resized(const core::TwipsRect& rect, bool minimized);

  // Menu commands.
  void ChooseModeItem(int item);
  void ChooseMatchType(core::MatchType type);
  void ToggleGrep();
  void ToggleGrepMini();
  void ToggleKeepHistory();
  // Shows the window if its flag is clear, hides it otherwise.
  void ToggleWindow(WindowId id);
  // Focuses the window if its flag is set, shows it otherwise.
  void BringUpWindow(WindowId id);
  // "クイックパレット", "辞書情報", "各種情報表示": the tool window shown and brought to the front.
  void ShowToolWindow(WindowId id);
  // "タスクトレイ(&T)".
  void GoToTray();
  void OpenHelpLink(int slot);
  // "クリップマネージャ": the entry shown, copied through the clip manager.
  void OpenClipManager();
  // "印刷(&P)"
  void PrintEntry();
  // "設定(&R)": the options dialog, then the fonts and sort settings to every window.
  void OpenOptions();
  // "終了(&X)" and closing the window: placement and settings written, program ended.
  void Exit();
  // The main window in normal state and the sub-windows whose flags are set.
  void ShowStartupWindows();

  // The display window has (or no longer has) an entry: clip manager and print follow.
  void SetEntryCommandsEnabled(bool enabled);

  const ResultList& results() const { return results_; }
  const std::vector<std::u16string>& dir_items() const { return dir_items_; }
  const std::vector<std::u16string>& path_items() const { return path_items_; }
  const MenuState& menus() const { return menus_; }
  bool busy() const { return busy_; }

 private:
  // Takes what the running search has found since the last call onto the list; at its end
  // finishes the list and the title.
  void TakeSearchResults();
  void FinishSearch(const search::SearchOutcome& outcome);
  void ResetPathList();
  void FocusInput();
  std::u16string BaseTitle() const { return app_.state.ProgramTitle(); }

  Application& app_;
  MainWindowView& view_;
  WindowSystem& windows_;
  MenuStateListener* menu_listener_ = nullptr;
  Tray* tray_ = nullptr;
  DialogHost* dialogs_ = nullptr;
  MenuState menus_;
  ResultList results_;
  std::unique_ptr<search::SearchJob> job_;
  bool busy_ = false;
  bool restore_pending_ = false;
  bool entry_commands_enabled_ = false;
  std::vector<std::u16string> path_items_;
  std::vector<dict::NodeNo> path_targets_;
  std::vector<std::u16string> dir_items_;
  std::vector<long long> dir_targets_;  // -node for a directory, entry number, 0 for nothing
  bool has_parent_line_ = false;        // the first directory item leads to the parent
};

// Writes quodlet.ini with the live places of the open windows.
settings::SaveResult SaveSettingsWithLiveWindows(Application& app, WindowSystem& windows);

// The windows whose names begin with "fr", the main window first.
inline constexpr std::array<WindowId, 8> kProgramWindows = {
    WindowId::Mai, WindowId::Disp,  WindowId::Kanren, WindowId::History,
    WindowId::Url, WindowId::Jinfo, WindowId::Jdata,  WindowId::Jquick};

}  // namespace quodlet::ui
