/*
 * Builds the main window's Qt face: a menu bar, a search pane (input box, go button and result
 * list) and a directory pane (path combo and directory list), with a label banner laid over each
 * list. Every user action, whether a menu item, button, list press or key, is forwarded to the
 * ui::MainWindow logic given by set_logic, and each handler does nothing while no logic is set.
 * The logic drives the display back through the MainWindowView methods, which only change widgets.
 * Keys from the controls pass through eventFilter, which ranks menu shortcuts first, then the
 * logic's window keys, then the control's own handler.
 */
#include "ui/qt/main_window_widget.h"

#include "core/qt/qt_text.h"
#include "search/search.h"
#include "ui/qt/key_translation.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace quodlet::qt {

// Order matters here: UpdateMinimumSize reads menuBar()'s actions and centralWidget(), and the
// central widget only exists once BuildPanes has set it.
MainWindowWidget::MainWindowWidget() {
  setObjectName("frMai");
  setFont(ToQFont(core::BaseUiFont()));
  BuildMenus();
  BuildPanes();
  UpdateMinimumSize();
}

void MainWindowWidget::UpdateMinimumSize() {
  // One line of the result list (or of the directory list) under the input row.
  for (QAbstractItemView* list :
       {static_cast<QAbstractItemView*>(results_), static_cast<QAbstractItemView*>(directory_)}) {
    // One row's height plus the frame above and below plus 2 pixels. For example, a 16-pixel line
    // in a 1-pixel frame gives 16 + 2 + 2 = 20.
    list->setMinimumHeight(QFontMetrics(list->font()).height() + 2 * list->frameWidth() + 2);
  }
  // The whole menu bar in one row: measured on a bar of the same captions that has the
  // screen's width to lay them out in.
  QMenuBar probe;
  // Adding captions as text creates new actions owned by the stack-local probe. The real menu
  // bar's actions and connections stay untouched, and the copies are freed when probe goes out of
  // scope.
  probe.setFont(menuBar()->font());
  for (QAction* a : menuBar()->actions())
    probe.addAction(a->text());
  const QSize central = centralWidget()->minimumSizeHint();
  // Width is the largest of the logic's minimum, the one-row menu bar and the central widget's
  // hint. For example, 300, 420 and 250 pixels give 420. Height is the larger of the logic's
  // minimum and the menu bar plus the central hint.
  const core::TwipsRect smallest = ui::MainWindow::MinimumSize();
  setMinimumSize(
      std::max({PixelsFromTwips(smallest.Width), probe.sizeHint().width(), central.width()}),
      std::max(PixelsFromTwips(smallest.Height),
               menuBar()->sizeHint().height() + central.height()));
}

// Every handler captures `this` and checks logic_ only when it fires, so the menus can be built
// before set_logic is called.
void MainWindowWidget::BuildMenus() {
  QMenuBar* bar = menuBar();
  QMenu* file = bar->addMenu(tr("ファイル(&F)"));
  QMenu* show = file->addMenu(tr("表示(&D)"));
  QAction* main_item = show->addAction(tr("メインウインドウ"));
  main_item->setShortcut(QKeySequence("Ctrl+M"));
  // This item is never connected, and because it is disabled its Ctrl+M never fires.
  // IsMenuShortcut also skips it, so Ctrl+M still reaches the input box.
  main_item->setEnabled(false);
  // Builds the checkable window items. The check mark that Qt flips on a click is overwritten by
  // the next ApplyMenuState, which takes the marks from MenuState.
  auto toggle = [&](QMenu* menu, const QString& caption, const char* keys, ui::WindowId id) {
    QAction* a = menu->addAction(caption);
    a->setCheckable(true);
    if (keys) a->setShortcut(QKeySequence(keys));
    connect(a, &QAction::triggered, this, [this, id] {
      if (logic_) logic_->ToggleWindow(id);
    });
    return a;
  };
  display_ = toggle(show, tr("表示ウインドウ"), "Ctrl+D", ui::WindowId::Disp);
  related_ = toggle(show, tr("関連語ウインドウ"), "Ctrl+K", ui::WindowId::Kanren);
  url_ = toggle(show, tr("URL/プラグインウインドウ"), "Ctrl+U", ui::WindowId::Url);
  history_ = toggle(show, tr("ヒストリウインドウ"), "Ctrl+H", ui::WindowId::History);
  QMenu* tools = file->addMenu(tr("ツール(&I)"));
  clip_ = tools->addAction(tr("クリップマネージャ"));
  quick_ = tools->addAction(tr("クイックパレット"));
  jdata_ = tools->addAction(tr("辞書情報"));
  jinfo_ = tools->addAction(tr("各種情報表示"));
  print_ = file->addAction(tr("印刷(&P)"));
  print_->setShortcut(QKeySequence("Ctrl+P"));
  file->addSeparator();
  settings_ = file->addAction(tr("設定(&R)"));
  file->addSeparator();
  tray_ = file->addAction(tr("タスクトレイ(&T)"));
  exit_ = file->addAction(tr("終了(&X)"));
  for (QAction* a : {quick_, jdata_, jinfo_})
    a->setCheckable(true);
  // With no logic to open the tool window, the click would leave the item checked with nothing
  // shown, so the item unchecks itself.
  auto show_tool = [this](QAction* a, ui::WindowId id) {
    connect(a, &QAction::triggered, this, [this, a, id] {
      if (logic_)
        logic_->ShowToolWindow(id);
      else
        a->setChecked(false);
    });
  };
  show_tool(quick_, ui::WindowId::Jquick);
  show_tool(jdata_, ui::WindowId::Jdata);
  show_tool(jinfo_, ui::WindowId::Jinfo);
  connect(tray_, &QAction::triggered, this, [this] {
    if (logic_) logic_->GoToTray();
  });
  // The settings item says in its tooltip why it is disabled.
  file->setToolTipsVisible(true);
  connect(clip_, &QAction::triggered, this, [this] {
    if (logic_) logic_->OpenClipManager();
  });
  connect(print_, &QAction::triggered, this, [this] {
    if (logic_) logic_->PrintEntry();
  });
  connect(settings_, &QAction::triggered, this, [this] {
    if (logic_) logic_->OpenOptions();
  });
  connect(exit_, &QAction::triggered, this, [this] {
    if (logic_) logic_->Exit();
  });

  QMenu* modes = bar->addMenu(tr("検索モード(&M)"));
  // A choice of one: each group shows one radio mark.
  auto* mode_group = new QActionGroup(this);
  auto* match_group = new QActionGroup(this);
  // Eleven slots with empty captions. ApplyMenuState gives them text, visibility and checks. The
  // slot number i is what ChooseModeItem receives and what indexes the mode_* arrays of MenuState.
  for (int i = 0; i < 11; ++i) {
    QAction* a = modes->addAction(QString());
    a->setCheckable(true);
    mode_group->addAction(a);
    connect(a, &QAction::triggered, this, [this, i] {
      if (logic_) logic_->ChooseModeItem(i);
    });
    mode_actions_[i] = a;
  }
  modes->addSeparator();
  QMenu* match = modes->addMenu(tr("前後方一致"));
  // The index t is cast straight to core::MatchType, so kMatchTypeNames must list the names in the
  // enum's order.
  for (int t = 0; t < 4; ++t) {
    QAction* a = match->addAction(Q(search::kMatchTypeNames[t]));
    a->setCheckable(true);
    match_group->addAction(a);
    connect(a, &QAction::triggered, this, [this, t] {
      if (logic_) logic_->ChooseMatchType(static_cast<core::MatchType>(t));
    });
    match_actions_[t] = a;
  }
  grep_ = modes->addAction(tr("正規表現を使用する(&T)"));
  grep_mini_ = modes->addAction(tr("簡略表現も使用する(&R)"));
  modes->addSeparator();
  keep_history_ = modes->addAction(tr("表示ヒストリを保存する(&L)"));
  for (QAction* a : {grep_, grep_mini_, keep_history_})
    a->setCheckable(true);
  connect(grep_, &QAction::triggered, this, [this] {
    if (logic_) logic_->ToggleGrep();
  });
  connect(grep_mini_, &QAction::triggered, this, [this] {
    if (logic_) logic_->ToggleGrepMini();
  });
  connect(keep_history_, &QAction::triggered, this, [this] {
    if (logic_) logic_->ToggleKeepHistory();
  });

  QMenu* help = bar->addMenu(tr("ヘルプ(&L)"));
  help_ = help->addAction(tr("クオドレのヘルプ"));
  help_->setShortcut(QKeySequence(Qt::Key_F1));
  // F1 opens the help from every window of the program.
  help_->setShortcutContext(Qt::ApplicationShortcut);
  // Unlike the other items, help goes to the on_help callback rather than the logic, and nothing
  // happens while that callback is empty.
  connect(help_, &QAction::triggered, this, [this] {
    if (on_help) on_help();
  });
  QMenu* web = help->addMenu(tr("&Web"));
  // Ten web slots with empty captions. ApplyMenuState fills them, and a slot with an empty caption
  // stays hidden.
  for (int i = 0; i < 10; ++i) {
    QAction* a = web->addAction(QString());
    connect(a, &QAction::triggered, this, [this, i] {
      if (logic_) logic_->OpenHelpLink(i);
    });
    web_actions_[i] = a;
  }
}

// Both panes sit in one column with stretch 1. The directory pane starts hidden, and
// ApplyMenuState then shows exactly one of the two panes.
void MainWindowWidget::BuildPanes() {
  auto* central = new QWidget(this);
  auto* outer = new QVBoxLayout(central);
  outer->setContentsMargins(2, 0, 2, 2);
  outer->setSpacing(2);
  auto* rule = new QFrame(central);
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Sunken);
  outer->addWidget(rule);

  search_pane_ = new QWidget(central);
  auto* sp = new QVBoxLayout(search_pane_);
  sp->setContentsMargins(0, 0, 0, 0);
  sp->setSpacing(2);
  auto* row = new QHBoxLayout();
  input_ = new QLineEdit(search_pane_);
  input_->setObjectName("txInp");
  go_ = new QPushButton(tr("↓"), search_pane_);
  go_->setObjectName("Gokensaku");
  go_->setFixedWidth(PixelsFromTwips(330));
  row->addWidget(input_);
  row->addWidget(go_);
  sp->addLayout(row);
  results_ = new QListView(search_pane_);
  results_->setObjectName("liFind");
  // Uniform sizes let the view take every row's height from one row instead of measuring each.
  results_->setUniformItemSizes(true);
  results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The model is parented to results_, so Qt deletes it together with the view.
  result_rows_ = new TextListModel(results_);
  results_->setModel(result_rows_);
  sp->addWidget(results_, 1);
  outer->addWidget(search_pane_, 1);

  directory_pane_ = new QWidget(central);
  auto* dp = new QVBoxLayout(directory_pane_);
  dp->setContentsMargins(0, 0, 0, 0);
  dp->setSpacing(2);
  paths_ = new QComboBox(directory_pane_);
  paths_->setObjectName("cbDir");
  directory_ = new QListWidget(directory_pane_);
  directory_->setObjectName("liDir");
  dp->addWidget(paths_);
  dp->addWidget(directory_, 1);
  outer->addWidget(directory_pane_, 1);
  directory_pane_->hide();
  setCentralWidget(central);

  // The opening banners lie over the two lists until the first search or listing.
  for (int i = 0; i < 2; ++i) {
    // Each banner is a child of the list's viewport, so it covers only the rows area. The event
    // filter on the viewport lets eventFilter re-place the banner when the viewport resizes.
    QAbstractItemView* list = i == 0 ? static_cast<QAbstractItemView*>(results_) : directory_;
    auto* b = new QLabel(list->viewport());
    b->setObjectName("lbOpening");
    b->setTextFormat(Qt::PlainText);
    b->setAlignment(Qt::AlignCenter);
    b->setWordWrap(true);
    b->setAutoFillBackground(true);
    QFont f = b->font();
    f.setPointSize(f.pointSize() + 2);
    f.setBold(true);
    b->setFont(f);
    b->setStyleSheet("color: #1f2a44; background: #f4f0e6;");
    list->viewport()->installEventFilter(this);
    banners_[i] = b;
  }

  connect(go_, &QPushButton::clicked, this, [this] {
    if (logic_) logic_->StartSearch();
  });
  // filling_paths_ is raised while SetPathItems rebuilds the combo, so changes made by the program
  // are never reported back as a user's choice.
  connect(paths_, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
    if (logic_ && !filling_paths_) logic_->ChoosePath(index);
  });
  // pressed fires for any mouse button. Checking the left button at press time keeps right and
  // middle presses from opening an item.
  connect(results_, &QListView::pressed, this, [this](const QModelIndex& index) {
    if (logic_ && QApplication::mouseButtons() & Qt::LeftButton)
      logic_->OpenResultItem(index.row());
  });
  connect(directory_, &QListWidget::itemPressed, this, [this](QListWidgetItem* item) {
    if (logic_ && QApplication::mouseButtons() & Qt::LeftButton)
      logic_->OpenDirItem(directory_->row(item));
  });
  // The filter routes these controls' key and focus events through eventFilter. go_ and paths_
  // only ever reach WindowKey there.
  for (QWidget* w : std::initializer_list<QWidget*>{input_, go_, results_, paths_, directory_}) {
    w->installEventFilter(this);
  }
}

bool MainWindowWidget::eventFilter(QObject* watched, QEvent* event) {
  // Banner placement comes before the logic check, so banners follow viewport sizes even before
  // set_logic.
  if (event->type() == QEvent::Resize &&
      (watched == results_->viewport() || watched == directory_->viewport())) {
    PlaceBanners();
  }
  // Without logic, no event is intercepted and every control handles its own keys.
  if (!logic_) return QMainWindow::eventFilter(watched, event);
  // The menus' shortcuts come before the input box's own keys: left to it, Ctrl+U would erase
  // the input instead of toggling the URL/plug-in window.
  if (event->type() == QEvent::ShortcutOverride && watched == input_ &&
      IsMenuShortcut(*static_cast<QKeyEvent*>(event))) {
    // Accepting the override stops the line edit from claiming the key, so Qt then dispatches the
    // key as the menu's shortcut.
    return true;
  }
  if (event->type() == QEvent::KeyPress) {
    // Each branch returns the logic's answer: true swallows the key, and false lets it continue to
    // the control.
    const ui::KeyPress key = ToKeyPress(*static_cast<QKeyEvent*>(event));
    // The window sees its keys before the controls do.
    if (logic_->WindowKey(key)) return true;
    if (watched == input_) return logic_->InputKey(key);
    // currentIndex().row() is -1 when the list has no current item, and that -1 is passed to the
    // logic as it stands.
    if (watched == results_) return logic_->ResultListKey(key, results_->currentIndex().row());
    if (watched == directory_) return logic_->DirListKey(key, directory_->currentRow());
  } else if (event->type() == QEvent::FocusIn && watched == input_) {
    // Selecting the whole text on focus means typing replaces the previous word. Returning false
    // afterwards lets normal focus handling go on.
    input_->selectAll();
  }
  return QMainWindow::eventFilter(watched, event);
}

bool MainWindowWidget::IsMenuShortcut(const QKeyEvent& key) const {
  // findChildren collects every QAction under this window, including those inside menus. Only an
  // exact match counts, so the first key of a longer sequence is not treated as a shortcut.
  const QKeySequence pressed(key.keyCombination());
  const QList<QAction*> actions = findChildren<QAction*>();
  return std::any_of(actions.begin(), actions.end(), [&](const QAction* a) {
    return a->isEnabled() && !a->shortcut().isEmpty() &&
           a->shortcut().matches(pressed) == QKeySequence::ExactMatch;
  });
}

bool MainWindowWidget::event(QEvent* event) {
  // The logic is told first, and the base handler still processes the event.
  if (event->type() == QEvent::WindowActivate && logic_) logic_->Activated();
  return QMainWindow::event(event);
}

void MainWindowWidget::closeEvent(QCloseEvent* event) {
  // The close is accepted before the logic is told, so the window closes whether or not a logic is
  // set.
  event->accept();
  if (logic_) logic_->Exit();
}

void MainWindowWidget::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && logic_) {
    // State changes such as minimize, maximize and restore report the geometry together with the
    // minimized flag. resizeEvent reports sizes only while the window is not minimized.
    logic_->Resized(TwipsRectOf(geometry()), isMinimized());
  }
}

void MainWindowWidget::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  PlaceBanners();
  if (logic_ && !isMinimized()) logic_->Resized(TwipsRectOf(geometry()), false);
}

void MainWindowWidget::PlaceBanners() {
  // Each banner fills its list's whole viewport, and this runs again on every resize.
  banners_[0]->setGeometry(results_->viewport()->rect());
  banners_[1]->setGeometry(directory_->viewport()->rect());
}

void MainWindowWidget::SetTitle(const std::u16string& title) {
  setWindowTitle(Q(title));
}

void MainWindowWidget::SetResultItems(const std::vector<std::u16string>& items) {
  result_rows_->SetRows(items);
}

void MainWindowWidget::SetDirectoryItems(const std::vector<std::u16string>& items) {
  // The list is rebuilt from scratch, so any current row is lost.
  directory_->clear();
  for (const std::u16string& s : items)
    directory_->addItem(Shown(s));
}

void MainWindowWidget::SetPathItems(const std::vector<std::u16string>& items, int selected) {
  // Raised around the rebuild so that the combo's changes are not treated as the user's choice. A
  // selected value of -1 leaves no item current.
  filling_paths_ = true;
  paths_->clear();
  for (const std::u16string& s : items)
    paths_->addItem(Shown(s));
  paths_->setCurrentIndex(selected);
  filling_paths_ = false;
}

void MainWindowWidget::SetBanner(const std::u16string& text) {
  for (QLabel* b : banners_) {
    b->setText(Shown(text));
    // Once HideBanners has run, banners_hidden_ stays true because nothing here clears it. Later
    // texts are stored but never shown.
    b->setVisible(!banners_hidden_);
  }
  PlaceBanners();
}

void MainWindowWidget::HideBanners() {
  banners_hidden_ = true;
  for (QLabel* b : banners_)
    b->hide();
}

std::u16string MainWindowWidget::InputText() {
  return U16(input_->text());
}

void MainWindowWidget::SetInputText(const std::u16string& text) {
  input_->setText(Q(text));
}

void MainWindowWidget::FocusInputBox() {
  input_->setFocus();
}

void MainWindowWidget::FocusPathList() {
  paths_->setFocus();
}

void MainWindowWidget::ApplyMenuState(const ui::MenuState& m) {
  // The arrays in MenuState are read from index 0 to 10, 0 to 3 and 0 to 9 without range checks,
  // so they must have at least that many entries.
  for (int i = 0; i < 11; ++i) {
    mode_actions_[i]->setText(Q(m.mode_captions[i]));
    mode_actions_[i]->setVisible(m.mode_visible[i]);
    mode_actions_[i]->setChecked(m.mode_checked[i]);
  }
  for (int t = 0; t < 4; ++t)
    match_actions_[t]->setChecked(m.match_checked[t]);
  grep_->setChecked(m.grep_checked);
  grep_mini_->setChecked(m.grep_mini_checked);
  grep_mini_->setEnabled(m.grep_mini_enabled);
  keep_history_->setChecked(m.keep_history_checked);
  display_->setChecked(m.display_checked);
  related_->setChecked(m.related_checked);
  url_->setChecked(m.url_checked);
  history_->setChecked(m.history_checked);
  quick_->setChecked(m.quick_palette_checked);
  jdata_->setChecked(m.dictionary_data_checked);
  jinfo_->setChecked(m.dictionary_info_checked);
  tray_->setEnabled(m.tray_enabled);
  search_pane_->setVisible(m.search_pane_visible);
  directory_pane_->setVisible(!m.search_pane_visible);
  for (int i = 0; i < 10; ++i) {
    const std::u16string& caption = m.web_captions[i];
    // An empty caption hides the slot, "-" turns it into a separator, and any other caption
    // becomes the item's text.
    web_actions_[i]->setVisible(!caption.empty());
    // A separator keeps no text: menus draw a separator's text as a heading on the line.
    web_actions_[i]->setSeparator(caption == u"-");
    web_actions_[i]->setText(caption == u"-" ? QString() : Q(caption));
  }
  clip_->setEnabled(m.clip_manager_enabled);
  print_->setEnabled(m.print_enabled);
  settings_->setEnabled(m.settings_enabled);
  // An empty tooltip text clears the tooltip.
  settings_->setToolTip(m.settings_tooltip.empty() ? QString() : Q(m.settings_tooltip));
}

void MainWindowWidget::ApplyFonts(const core::FontSetting& input,
                                  const core::FontSetting& results) {
  // Only the input box and the result list take new fonts. The minimum size is measured again
  // because the result list's row height may have changed.
  input_->setFont(ToQFont(input));
  results_->setFont(ToQFont(results));
  UpdateMinimumSize();
}

}  // namespace quodlet::qt
