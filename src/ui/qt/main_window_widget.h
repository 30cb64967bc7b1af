// The main window: menus, the search pane and the directory pane. It shows what the main
// window logic decides and hands it the user's actions.
#pragma once

#include "ui/main_window.h"
#include "ui/qt/text_list_model.h"

#include <QMainWindow>

#include <array>
#include <functional>

class QAction;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QListView;
class QListWidget;
class QMenu;
class QPushButton;
class QLabel;

namespace quodlet::qt {

// Serves as both the Qt main window and the view that the logic calls. It holds only a pointer to
// the logic, and its destructor does not delete it.
class MainWindowWidget : public QMainWindow, public ui::MainWindowView {
  Q_OBJECT

 public:
  MainWindowWidget();
  // May be called after construction; until it is, every handler does nothing.
  void set_logic(ui::MainWindow* logic) { logic_ = logic; }

  // MainWindowView
  void SetTitle(const std::u16string& title) override;
  void SetResultItems(const std::vector<std::u16string>& items) override;
  void SetDirectoryItems(const std::vector<std::u16string>& items) override;
  void SetPathItems(const std::vector<std::u16string>& items, int selected) override;
  void SetBanner(const std::u16string& text) override;
  void HideBanners() override;
  // Returns the box's text as it stands, converted to UTF-16.
  std::u16string InputText() override;
  void SetInputText(const std::u16string& text) override;
  void FocusInputBox() override;
  void FocusPathList() override;
  void ApplyMenuState(const ui::MenuState& menus) override;
  void ApplyFonts(const core::FontSetting& input, const core::FontSetting& results) override;

  // The widgets, for tests and screenshots.
  QLineEdit* input() const { return input_; }
  QListView* results() const { return results_; }
  const TextListModel& result_rows() const { return *result_rows_; }
  QListWidget* directory() const { return directory_; }
  QComboBox* paths() const { return paths_; }
  QWidget* search_pane() const { return search_pane_; }
  QWidget* directory_pane() const { return directory_pane_; }
  // Returns only the result-list banner; SetBanner gives both banners the same text.
  QLabel* banner() const { return banners_[0]; }
  // The std::array index is not range-checked: item must be 0 to 10, type 0 to 3 and slot 0 to 9.
  QAction* mode_action(int item) const { return mode_actions_[item]; }
  QAction* match_action(int type) const { return match_actions_[type]; }
  QAction* grep_action() const { return grep_; }
  QAction* grep_mini_action() const { return grep_mini_; }
  QAction* keep_history_action() const { return keep_history_; }
  QAction* display_action() const { return display_; }
  QAction* related_action() const { return related_; }
  QAction* url_action() const { return url_; }
  QAction* history_action() const { return history_; }
  QAction* exit_action() const { return exit_; }
  QAction* print_action() const { return print_; }
  QAction* clip_action() const { return clip_; }
  QAction* settings_action() const { return settings_; }
  QAction* web_action(int slot) const { return web_actions_[slot]; }
  QAction* quick_palette_action() const { return quick_; }
  QAction* dictionary_data_action() const { return jdata_; }
  QAction* dictionary_info_action() const { return jinfo_; }
  QAction* tray_action() const { return tray_; }
  QAction* help_action() const { return help_; }

  // "クオドレのヘルプ" (F1): opens the information window on its first excerpt.
  std::function<void()> on_help;

 protected:
  // Watches the five controls and the viewports of both lists.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // An enabled menu item of this window has the key as its shortcut.
  bool IsMenuShortcut(const QKeyEvent& key) const;
  void BuildMenus();
  void BuildPanes();
  void PlaceBanners();
  // Never smaller than the whole menu bar and one line of the list, in the fonts in use.
  void UpdateMinimumSize();

  // Not owned; may stay null, and every handler checks it.
  ui::MainWindow* logic_ = nullptr;
  QLineEdit* input_ = nullptr;
  QPushButton* go_ = nullptr;
  QListView* results_ = nullptr;
  TextListModel* result_rows_ = nullptr;
  QComboBox* paths_ = nullptr;
  QListWidget* directory_ = nullptr;
  QWidget* search_pane_ = nullptr;
  QWidget* directory_pane_ = nullptr;
  // [0] lies over the result list's viewport and [1] over the directory list's viewport.
  std::array<QLabel*, 2> banners_{};
  // Set once by HideBanners and read by SetBanner to keep the banners hidden.
  bool banners_hidden_ = false;
  // True only inside SetPathItems; it mutes the combo's activated handler.
  bool filling_paths_ = false;

  // The counts 11, 4 and 10 match the loops in BuildMenus and ApplyMenuState.
  std::array<QAction*, 11> mode_actions_{};
  std::array<QAction*, 4> match_actions_{};
  std::array<QAction*, 10> web_actions_{};
  QAction* grep_ = nullptr;
  QAction* grep_mini_ = nullptr;
  QAction* keep_history_ = nullptr;
  QAction* display_ = nullptr;
  QAction* related_ = nullptr;
  QAction* url_ = nullptr;
  QAction* history_ = nullptr;
  QAction* clip_ = nullptr;
  QAction* quick_ = nullptr;
  QAction* jdata_ = nullptr;
  QAction* jinfo_ = nullptr;
  QAction* print_ = nullptr;
  QAction* settings_ = nullptr;
  QAction* tray_ = nullptr;
  QAction* exit_ = nullptr;
  QAction* help_ = nullptr;
};

}  // namespace quodlet::qt
