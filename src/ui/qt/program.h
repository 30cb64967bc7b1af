// The running desktop program: the application state, the Qt platform, the windows and their
// logic, and the start-up sequence that brings them up.
#pragma once

#include "core/command_line.h"
#include "core/qt/qt_platform.h"
#include "core/qt/splash_window.h"
#include "present/clip_manager.h"
#include "present/entry_presenter.h"
#include "present/qt/clip_manager_dialog.h"
#include "ui/application.h"
#include "ui/dialog_host.h"
#include "ui/dictionary_data_window.h"
#include "ui/display_window.h"
#include "ui/history_window.h"
#include "ui/info_window.h"
#include "ui/main_window.h"
#include "ui/options_dialog.h"
#include "ui/qt/dictionary_data_widget.h"
#include "ui/qt/display_window_widget.h"
#include "ui/qt/info_window_widget.h"
#include "ui/qt/list_window_widget.h"
#include "ui/qt/main_window_widget.h"
#include "ui/qt/options_dialog_widget.h"
#include "ui/qt/quick_palette_widget.h"
#include "ui/qt/url_window_widget.h"
#include "ui/quick_palette.h"
#include "ui/related_window.h"
#include "ui/tray.h"
#include "ui/url_window.h"

#include <array>
#include <functional>
#include <memory>

namespace quodlet::qt {

class Program : public present::DisplayObserver, public ui::WindowSystem, public ui::DialogHost {
 public:
  Program();
  ~Program() override;

  // Runs the start-up sequence: settings, splash window, glossary, windows, the first
  // presentation, pending messages and the /start word.
  void Start(const core::CommandLine& options);

  QtPlatform& platform() { return platform_; }
  ui::Application& app() { return *app_; }
  MainWindowWidget& main_widget() { return *main_widget_; }
  DisplayWindowWidget& display_widget() { return *display_widget_; }
  ui::MainWindow& main_window() { return *main_; }
  ui::DisplayWindow& display_window() { return *display_; }
  ListWindowWidget& related_widget() { return *related_widget_; }
  ui::RelatedWindow& related_window() { return *related_; }
  ListWindowWidget& history_widget() { return *history_widget_; }
  ui::HistoryWindow& history_window() { return *history_; }
  UrlWindowWidget& url_widget() { return *url_widget_; }
  ui::UrlWindow& url_window() { return *url_; }
  SplashWindow* splash() { return splash_.get(); }
  DictionaryDataWidget& data_widget() { return *data_widget_; }
  InfoWindowWidget& info_widget() { return *info_widget_; }
  QuickPaletteWidget& palette_widget() { return *palette_widget_; }
  ui::InfoWindow& info_window() { return *info_; }
  ui::Tray& tray() { return *tray_; }
  // The dialogs, created on first use.
  OptionsDialogWidget& options_widget();
  ClipManagerDialog& clip_manager_widget();
  // What ends the program; tests replace it.
  std::function<void()> on_quit;
  // The notification-area icon, made at start-up; tests give their own. The default is the
  // desktop's, which tells whether the desktop has a notification area.
  std::function<std::unique_ptr<core::TrayIcon>()> make_tray_icon;

  // DisplayObserver
  void ShowDisplayWindow() override;
  void RefreshWindows() override;
  void ReportProblem(const core::Problem& problem) override;

  // WindowSystem: placements are the windows' outer frames (window_frames.h).
  void ShowWindow(ui::WindowId id) override;
  void HideWindow(ui::WindowId id) override;
  void FocusWindow(ui::WindowId id) override;
  std::optional<core::TwipsRect> Geometry(ui::WindowId id) override;
  void SetGeometry(ui::WindowId id, const core::TwipsRect& rect) override;
  bool IsMinimized(ui::WindowId id) override;
  void SetNormalState(ui::WindowId id) override;
  void Quit() override;

  // DialogHost
  bool RunClipManager(settings::ClipOptions& options, present::ClipAction action) override;
  void RunOptionsDialog() override;
  void ClearDisplayWindow() override;
  void RefreshHistoryWindow() override;
  // Every window that exists takes the font settings, and the lists that can be sorted take the
  // sort settings. Each new window adds its own line here.
  void ApplyFontsAndSortToAllWindows() override;

 private:
  QWidget* WidgetOf(ui::WindowId id);
  void CreateTray();
  void CreateDataWindow();
  void CreateRelatedWindow();
  void CreateInfoWindow();
  void CreateUrlWindow();
  void CreateHistoryWindow();
  void CreateQuickPalette();
  // Each program window's widget, once it exists; the window system reaches them through this.
  void RegisterWindow(ui::WindowId id, QWidget* widget);
  std::array<QWidget*, settings::kWindowCount> windows_{};
  // Without saved placements the main and display windows open side by side.
  void LayOutFirstStart();

  QtPlatform platform_;
  std::unique_ptr<ui::Application> app_;
  std::unique_ptr<MainWindowWidget> main_widget_;
  std::unique_ptr<DisplayWindowWidget> display_widget_;
  std::unique_ptr<ui::MainWindow> main_;
  std::unique_ptr<ui::DisplayWindow> display_;
  std::unique_ptr<ClipManagerDialog> clip_widget_;
  std::unique_ptr<present::ClipManager> clip_manager_;
  std::unique_ptr<OptionsDialogWidget> options_widget_;
  std::unique_ptr<ui::OptionsDialog> options_;
  std::unique_ptr<ListWindowWidget> related_widget_;
  std::unique_ptr<ui::RelatedWindow> related_;
  std::unique_ptr<UrlWindowWidget> url_widget_;
  std::unique_ptr<ui::UrlWindow> url_;
  std::unique_ptr<ListWindowWidget> history_widget_;
  std::unique_ptr<ui::HistoryWindow> history_;
  std::unique_ptr<SplashWindow> splash_;
  std::unique_ptr<core::TrayIcon> tray_icon_;
  std::unique_ptr<ui::Tray> tray_;
  std::unique_ptr<DictionaryDataWidget> data_widget_;
  std::unique_ptr<ui::DictionaryDataWindow> data_;
  std::unique_ptr<InfoWindowWidget> info_widget_;
  std::unique_ptr<ui::InfoWindow> info_;
  std::unique_ptr<QuickPaletteWidget> palette_widget_;
  std::unique_ptr<ui::QuickPalette> palette_;
  std::unique_ptr<core::SplashProgress> progress_;
};

}  // namespace quodlet::qt
