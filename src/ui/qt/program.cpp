/*
 * Builds the running Qt program and brings it up. The constructor installs default hooks for
 * quitting and for making the tray icon. Start then reads settings, shows the splash window, and
 * creates each program window in a fixed order. For each window it pairs a Qt widget with its
 * logic object through set_logic and records the widget in windows_ under its WindowId. The
 * WindowSystem methods reach windows only through that table, so an id with no registered widget
 * is quietly ignored. The options and clip manager dialogs are created on first use.
 */
#include "ui/qt/program.h"

#include "core/messages.h"
#include "core/qt/qt_text.h"
#include "core/qt/qt_tray_icon.h"
#include "ui/qt/window_frames.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QScreen>
#include <QWindow>

namespace quodlet::qt {

// platform_ is declared before app_ in the class, so it is already constructed when app_ receives
// a reference to it.
Program::Program() : app_(std::make_unique<ui::Application>(platform_)) {
  on_quit = [] { QCoreApplication::exit(0); };
  make_tray_icon = [this]() -> std::unique_ptr<core::TrayIcon> {
    auto icon = std::make_unique<QtTrayIcon>();
    // The icon is made in CreateTray before tray_ is assigned, so a click that arrives while tray_
    // is still null is dropped instead of dereferencing it.
    icon->on_click = [this](core::TrayClick click) {
      if (tray_) tray_->Clicked(click);
    };
    return icon;
  };
}

Program::~Program() = default;

void Program::Start(const core::CommandLine& options) {
  InstallFontSubstitutions();
  ui::Application& app = *app_;
  // Command line and settings.
  ui::StartApplication(app, options);
  app.presenter.set_observer(this);

  // The main window is created hidden, then the splash window comes up unless silenced.
  main_widget_ = std::make_unique<MainWindowWidget>();
  // The widget must exist first because the logic is built around a reference to it; set_logic
  // then closes the loop from widget to logic.
  main_ = std::make_unique<ui::MainWindow>(app, *main_widget_, *this);
  main_widget_->set_logic(main_.get());
  main_->set_dialogs(this);
  RegisterWindow(ui::WindowId::Mai, main_widget_.get());
  splash_ = std::make_unique<SplashWindow>(app.state.AppVersion);
  if (!app.state.Options.SilentStart) splash_->show();
  // Progress is reported through the splash window even when SilentStart kept it hidden.
  progress_ = std::make_unique<core::SplashProgress>(app.settings.BootMode, *splash_);
  splash_->Yield();

  ui::LocateAndListGlossary(app, *progress_);

  // Phase 1: every window is created once.
  progress_->SetPhase(core::LoadPhase::kReset);
  progress_->ReportProgress(0, 0, 1, 1);
  progress_->SetPhase(core::LoadPhase::kWindows);
  // Ten progress steps, with windows created at steps 2 and 4 to 10; steps 1 and 3 create nothing
  // but still advance the bar. For example, step 4 creates the data window and then reports
  // ReportProgress(4, 10, 1, 1). The tray at step 2 exists before anything later can use
  // main_->set_tray.
  for (int step = 1; step <= 10; ++step) {
    if (step == 2) CreateTray();
    if (step == 4) CreateDataWindow();
    if (step == 6) CreateRelatedWindow();
    if (step == 7) CreateInfoWindow();
    if (step == 8) CreateUrlWindow();
    if (step == 9) CreateHistoryWindow();
    if (step == 10) CreateQuickPalette();
    // The display window is built after main_ because its logic takes *main_. Its fonts are
    // applied before it is moved to its saved rectangle.
    if (step == 5) {
      display_widget_ = std::make_unique<DisplayWindowWidget>();
      display_ = std::make_unique<ui::DisplayWindow>(app, *display_widget_, *this, *main_);
      display_widget_->set_logic(display_.get());
      display_->set_dialogs(this);
      RegisterWindow(ui::WindowId::Disp, display_widget_.get());
      display_->ApplyFonts();
      SetGeometry(ui::WindowId::Disp, app.run.Window(ui::WindowId::Disp).Rect());
    }
    progress_->ReportProgress(step, 10, 1, 1);
  }
  // Without saved places for the two main windows this is a first start: the windows that open
  // are laid out on the screen instead.
  if (!app.run.WindowsSaved[static_cast<int>(ui::WindowId::Disp)] &&
      !app.run.WindowsSaved[static_cast<int>(ui::WindowId::Mai)]) {
    // Runs only when neither window has a saved place; if either one is saved, every window keeps
    // its stored rectangle.
    LayOutFirstStart();
  }

  ui::LoadGlossaryTables(app, *progress_);
  splash_->hide();

  main_->Startup();
  // There are three outcomes. A normal start shows the startup windows. A minimised start with
  // MinTray, where tray_->Enter succeeds, leaves the main widget unshown. Otherwise the main
  // window is shown and then minimised. tray_ is always set by step 2, and Enter is called only
  // when MinTray is on.
  if (!app.state.Options.StartMinimized) {
    main_->ShowStartupWindows();
  } else if (!(app.settings.MinTray && tray_->Enter())) {
    // Without MinTray, or where the desktop has no tray: a minimised main window, minimised once
    // it is on screen. Some window managers map a window that asks to start minimised as a
    // normal one, and that "restoring" brought every other window up with it.
    main_widget_->show();
    // The wait polls events in 20 ms slices for up to 1000 ms. It stops early once the window is
    // exposed, or at once if it has no native handle, and minimises the window whether or not it
    // was exposed in time.
    QDeadlineTimer mapped(1000);
    while (main_widget_->windowHandle() && !main_widget_->windowHandle()->isExposed() &&
           !mapped.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    main_widget_->setWindowState(main_widget_->windowState() | Qt::WindowMinimized);
  }
  // This runs after every branch above, so StartMaximized shows the main window maximised even
  // after a minimised start.
  if (app.state.StartMaximized) main_widget_->showMaximized();

  if (!app.state.PendingProblems.empty()) {
    platform_.MessageOk(core::StartupMessageText(app.state.PendingProblems));
    // Cleared after one message so the same problems are not reported again.
    app.state.PendingProblems.clear();
  }
  if (!app.state.Options.StartWord.empty()) {
    app.run.KenMode = core::SearchMode::kHeadword;
    // The menus are refreshed after switching to headword mode so they match the new mode before
    // the word is put in.
    main_->RefreshMenus();
    main_->PutInInputBox(app.state.Options.StartWord, true);
  }
}

void Program::LayOutFirstStart() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen nothing is placed, and the windows keep the rectangles they already
  // have.
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // Adds the frame margins to the widget's minimum client size. For example, a minimum of 300x200
  // with margins left 1, top 30, right 1 and bottom 1 gives 302x231.
  auto frame_minimum = [](const QWidget& w) {
    const QMargins m = FrameMarginsOf(w);
    return ui::ScreenSize{w.minimumWidth() + m.left() + m.right(),
                          w.minimumHeight() + m.top() + m.bottom()};
  };
  // The companion windows that open now go in a row below the two.
  std::vector<ui::WindowId> companions;
  std::vector<ui::ScreenSize> minimums;
  // Only these three windows are considered, and only those marked Shown. companions and minimums
  // grow together, so index i of frames.Companions belongs to companions[i].
  for (ui::WindowId id : {ui::WindowId::Kanren, ui::WindowId::Url, ui::WindowId::History}) {
    QWidget* w = WidgetOf(id);
    if (w && app_->run.Window(id).Shown) {
      companions.push_back(id);
      minimums.push_back(frame_minimum(*w));
    }
  }
  const ui::FirstStartFrames frames =
      ui::FirstStartLayout({area.x(), area.y(), area.width(), area.height()},
                           frame_minimum(*main_widget_), frame_minimum(*display_widget_), minimums);
  auto place = [this](ui::WindowId id, const ui::ScreenRect& r) {
    // The rectangle is stored in the run state in twips. Every window except the main one is also
    // moved now; the main window's widget only has its rectangle recorded here.
    app_->run.Window(id).SetRect(TwipsRectOf(QRect(r.Left, r.Top, r.Width, r.Height)));
    if (id != ui::WindowId::Mai) SetGeometry(id, app_->run.Window(id).Rect());
  };
  place(ui::WindowId::Mai, frames.Main);
  place(ui::WindowId::Disp, frames.Display);
  for (size_t i = 0; i < companions.size(); ++i)
    place(companions[i], frames.Companions[i]);
}

void Program::CreateTray() {
  // tray_icon_ is declared before tray_, so it is destroyed after the Tray that holds a reference
  // to it.
  tray_icon_ = make_tray_icon();
  tray_ = std::make_unique<ui::Tray>(*app_, *main_, *this, *tray_icon_);
  main_->set_tray(tray_.get());
}

void Program::CreateDataWindow() {
  data_widget_ = std::make_unique<DictionaryDataWidget>();
  data_ = std::make_unique<ui::DictionaryDataWindow>(*app_, *data_widget_, *this, *main_);
  RegisterWindow(ui::WindowId::Jdata, data_widget_.get());
  data_->Load();
  data_widget_->set_logic(data_.get());
}

void Program::CreateRelatedWindow() {
  related_widget_ =
      std::make_unique<ListWindowWidget>("frKnr", QObject::tr("クオドレ - 関連語(K)"), "liKnr");
  related_ = std::make_unique<ui::RelatedWindow>(*app_, *related_widget_, *this, *main_);
  related_widget_->set_logic(related_.get());
  RegisterWindow(ui::WindowId::Kanren, related_widget_.get());
  related_->Load();
}

void Program::CreateUrlWindow() {
  url_widget_ = std::make_unique<UrlWindowWidget>();
  url_ = std::make_unique<ui::UrlWindow>(*app_, *url_widget_, *this, *main_);
  url_widget_->set_logic(url_.get());
  RegisterWindow(ui::WindowId::Url, url_widget_.get());
  url_->Load();
}

void Program::CreateHistoryWindow() {
  history_widget_ =
      std::make_unique<ListWindowWidget>("frLog", QObject::tr("クオドレ - ヒストリ(H)"), "liLog");
  history_ = std::make_unique<ui::HistoryWindow>(*app_, *history_widget_, *this, *main_);
  history_widget_->set_logic(history_.get());
  RegisterWindow(ui::WindowId::History, history_widget_.get());
  history_->Load();
}

void Program::CreateInfoWindow() {
  info_widget_ = std::make_unique<InfoWindowWidget>();
  info_ = std::make_unique<ui::InfoWindow>(*app_, *info_widget_, *this, *main_);
  RegisterWindow(ui::WindowId::Jinfo, info_widget_.get());
  info_->Load();
  info_widget_->set_logic(info_.get());
  // on_help is wired here because info_ exists only from this point.
  main_widget_->on_help = [this] { info_->OpenHelp(); };
}

void Program::CreateQuickPalette() {
  palette_widget_ = std::make_unique<QuickPaletteWidget>();
  palette_ = std::make_unique<ui::QuickPalette>(*app_, *palette_widget_, *this, *main_);
  RegisterWindow(ui::WindowId::Jquick, palette_widget_.get());
  palette_widget_->set_logic(palette_.get());
  palette_->Load();
  // The palette becomes the main window's menu listener.
  main_->set_menu_listener(palette_.get());
}

void Program::ShowDisplayWindow() {
  ShowWindow(ui::WindowId::Disp);
  main_->RefreshMenus();
}

void Program::RefreshWindows() {
  if (display_) display_->ShowDisplayState();
  if (related_) related_->Refresh();
  if (history_) history_->Refresh();
  if (url_) url_->Refresh();
}

void Program::ReportProblem(const core::Problem& problem) {
  // Shown once the entry has been opened, so the message box's own event loop cannot start
  // another opening in the middle of this one.
  platform_.Post([this, text = core::MessageText(problem)] { platform_.MessageOk(text); });
}

// Creates the dialog on first call, parented to the main widget. ClipManager is built around a
// reference to the dialog, so the dialog must come first.
ClipManagerDialog& Program::clip_manager_widget() {
  if (!clip_widget_) {
    clip_widget_ = std::make_unique<ClipManagerDialog>(main_widget_.get());
    clip_manager_ = std::make_unique<present::ClipManager>(*clip_widget_);
    clip_widget_->set_logic(clip_manager_.get());
  }
  return *clip_widget_;
}

OptionsDialogWidget& Program::options_widget() {
  if (!options_widget_) {
    options_widget_ = std::make_unique<OptionsDialogWidget>(main_widget_.get());
    options_ = std::make_unique<ui::OptionsDialog>(*app_, *options_widget_, *this, *this);
    options_widget_->set_logic(options_.get());
  }
  return *options_widget_;
}

// Calling clip_manager_widget first guarantees that clip_manager_ exists before Edit.
bool Program::RunClipManager(settings::ClipOptions& options, present::ClipAction action) {
  clip_manager_widget();
  return clip_manager_->Edit(options, action);
}

void Program::RunOptionsDialog() {
  options_widget();
  options_->Run();
}

void Program::ClearDisplayWindow() {
  if (display_) display_->Clear();
}

void Program::RefreshHistoryWindow() {
  if (history_) history_->Refresh();
}

void Program::ApplyFontsAndSortToAllWindows() {
  if (main_) main_->ApplyFonts();
  if (display_) display_->ApplyFonts();
  if (related_) related_->ApplyFonts();
  if (url_) url_->ApplyFonts();
  if (history_) history_->ApplyFonts();
  if (related_) related_->ApplySortSetting();
  if (history_) history_->ApplySortSetting();
}

void Program::RegisterWindow(ui::WindowId id, QWidget* widget) {
  // Indexed by the id's underlying value with no bounds check; ids must be below kWindowCount.
  windows_[static_cast<size_t>(id)] = widget;
}

QWidget* Program::WidgetOf(ui::WindowId id) {
  return windows_[static_cast<size_t>(id)];
}

void Program::ShowWindow(ui::WindowId id) {
  if (QWidget* w = WidgetOf(id)) {
    // A minimised window is restored with showNormal; show alone would leave it minimised.
    if (w->isMinimized())
      w->showNormal();
    else
      w->show();
  }
}

void Program::HideWindow(ui::WindowId id) {
  if (QWidget* w = WidgetOf(id)) w->hide();
}

void Program::FocusWindow(ui::WindowId id) {
  if (QWidget* w = WidgetOf(id)) {
    w->raise();
    w->activateWindow();
  }
}

std::optional<core::TwipsRect> Program::Geometry(ui::WindowId id) {
  QWidget* w = WidgetOf(id);
  if (!w) return std::nullopt;
  // Returns nullopt for an id with no registered widget. Otherwise the outer frame is converted
  // from pixels to twips.
  return TwipsRectOf(FrameOf(*w));
}

void Program::SetGeometry(ui::WindowId id, const core::TwipsRect& rect) {
  // PixelRect converts twips back to pixels, and PlaceFrame positions the outer frame.
  if (QWidget* w = WidgetOf(id)) PlaceFrame(*w, PixelRect(rect));
}

bool Program::IsMinimized(ui::WindowId id) {
  QWidget* w = WidgetOf(id);
  return w && w->isMinimized();
}

void Program::SetNormalState(ui::WindowId id) {
  if (QWidget* w = WidgetOf(id))
    w->setWindowState(w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
}

void Program::Quit() {
  // By default this exits the Qt event loop with code 0; if on_quit is empty, nothing happens.
  if (on_quit) on_quit();
}

}  // namespace quodlet::qt
