// The desktop program driven through its real windows on the offscreen platform: start-up, a
// look-up from typing to the display window, back and forward, menus, cancelling, closing.
#include "ui/qt/program.h"

#include "core/qt/qt_text.h"
#include "core/qt/qt_tray_icon.h"
#include "core/sjis.h"
#include "generator.h"
#include "ui/qt/window_frames.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QWindow>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

using quodlet::qt::Program;
using quodlet::qt::Q;
using quodlet::qt::U16;

namespace {

// A copy of a glossary folder as the working folder of one program run.
class Workspace {
 public:
  explicit Workspace(const std::filesystem::path& source = QUODLET_SAMPLE_DIR) {
    if (!source.empty()) {
      std::filesystem::copy(source, dir_.path().toStdString(),
                            std::filesystem::copy_options::recursive);
    }
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path().toStdString());
  }
  ~Workspace() { std::filesystem::current_path(old_); }
  std::filesystem::path path() const { return dir_.path().toStdString(); }

 private:
  QTemporaryDir dir_;
  std::filesystem::path old_;
};

struct Run {
  std::unique_ptr<Program> program = std::make_unique<Program>();
  QStringList messages;
  bool quit = false;

  explicit Run(const QString& command_line,
               const std::function<void(Program&)>& before_start = nullptr) {
    program->platform().message_handler = [this](const std::u16string& text) {
      messages << Q(text);
      return true;
    };
    program->on_quit = [this] { quit = true; };
    if (before_start) before_start(*program);
    program->Start(quodlet::core::ParseCommandLine(U16(command_line)));
  }
  quodlet::qt::MainWindowWidget& main() { return program->main_widget(); }
  quodlet::qt::DisplayWindowWidget& display() { return program->display_widget(); }
  QStringList Results() {
    QStringList out;
    const quodlet::qt::TextListModel& rows = main().result_rows();
    for (int i = 0; i < rows.rowCount(); ++i)
      out << rows.Text(i);
    return out;
  }
  void Search(const QString& text) {
    main().input()->setText(text);
    QTest::keyClick(main().input(), Qt::Key_Return);
    WaitForSearch();
  }
  // The event loop runs until the search has listed its last hits.
  bool WaitForSearch() {
    return QTest::qWaitFor([this] { return !program->main_window().searching(); }, 120000);
  }
  void PressResult(int row) {
    QListView* list = main().results();
    QRect r = list->visualRect(main().result_rows().index(row));
    QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  }
};

// A notification area that is there or not, as the test wants it.
class FakeTrayIcon : public quodlet::core::TrayIcon {
 public:
  explicit FakeTrayIcon(bool available) : available_(available) {}
  bool Available() override { return available_; }
  void Show(const std::u16string& tooltip) override {
    shown = true;
    this->tooltip = Q(tooltip);
  }
  void Remove() override { shown = false; }
  bool shown = false;
  QString tooltip;

 private:
  bool available_;
};

// Gives the program a fake notification area; `icon` is set to it.
std::function<void(Program&)> WithTray(bool available, FakeTrayIcon*& icon) {
  return [available, &icon](Program& p) {
    p.make_tray_icon = [available, &icon]() -> std::unique_ptr<quodlet::core::TrayIcon> {
      auto fake = std::make_unique<FakeTrayIcon>(available);
      icon = fake.get();
      return fake;
    };
  };
}

void SetMinTray(bool on) {
  QFile ini("quodlet.ini");
  QVERIFY(ini.open(QIODevice::ReadOnly));
  QByteArray text = ini.readAll();
  ini.close();
  text.replace("MinTray = 0", on ? "MinTray = 1" : "MinTray = 0");
  QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ini.write(text);
}

// The texts of a list window's visible list.
QStringList Rows(const quodlet::qt::ListWindowWidget& w) {
  QStringList out;
  for (int i = 0; i < w.rows().rowCount(); ++i)
    out << w.rows().Text(i);
  return out;
}

// A left click on a line of a list window, as the user chooses it.
void PressRow(quodlet::qt::ListWindowWidget& w, const QString& text) {
  const int row = Rows(w).indexOf(text);
  QVERIFY2(row >= 0, qPrintable(text));
  w.list()->scrollTo(w.rows().index(row));
  QRect r = w.list()->visualRect(w.rows().index(row));
  QTest::mousePress(w.list()->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  QTest::mouseRelease(w.list()->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}

// The URL tree as the view shows it: each node's key, indented by its depth, and its text.
QStringList TreeLines(quodlet::qt::Program& program) {
  QStringList out;
  const quodlet::qt::UrlTreeModel& model = program.url_widget().model();
  std::function<void(const QModelIndex&, int)> walk = [&](const QModelIndex& parent, int depth) {
    for (int row = 0; row < model.rowCount(parent); ++row) {
      const QModelIndex index = model.index(row, 0, parent);
      const int node = quodlet::qt::UrlTreeModel::NodeOf(index);
      out << QString(depth * 2, ' ') + Q(program.url_window().nodes()[node].key) + " " +
                 model.data(index, Qt::DisplayRole).toString();
      walk(index, depth + 1);
    }
  };
  walk(QModelIndex(), 0);
  return out;
}

void DoubleClickNode(quodlet::qt::Program& program, const char16_t* key) {
  QTreeView* tree = program.url_widget().tree();
  const int node = program.url_window().IndexOf(key);
  QVERIFY(node >= 0);
  const QModelIndex index = program.url_widget().model().IndexOfNode(node);
  tree->scrollTo(index);
  QRect r = tree->visualRect(index);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  QCOMPARE(program.url_widget().SelectedNode(), node);
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}

void SaveScreenshot(QWidget& w, const char* name) {
  if (qEnvironmentVariableIsEmpty("QUODLET_SCREENSHOTS")) return;
  std::filesystem::create_directories(QUODLET_SCREENSHOT_DIR);
  w.grab().save(QString(QUODLET_SCREENSHOT_DIR) + "/" + name);
}

// The part of the desktop where the windows are, each drawn where it lies.
void SaveDesktopScreenshot(std::initializer_list<QWidget*> windows, const char* name) {
  if (qEnvironmentVariableIsEmpty("QUODLET_SCREENSHOTS")) return;
  QCoreApplication::processEvents();  // layouts after the last resize
  QRect around;
  for (QWidget* w : windows)
    around |= w->frameGeometry();
  around = around.adjusted(-24, -24, 24, 24) & QGuiApplication::primaryScreen()->geometry();
  QPixmap desktop(around.size());
  desktop.fill(QColor(0x4a, 0x55, 0x68));
  QPainter p(&desktop);
  for (QWidget* w : windows) {
    p.fillRect(w->frameGeometry().translated(-around.topLeft()), QColor(0x2b, 0x30, 0x3b));
    p.drawPixmap(w->geometry().topLeft() - around.topLeft(), w->grab());
  }
  p.end();
  std::filesystem::create_directories(QUODLET_SCREENSHOT_DIR);
  desktop.save(QString(QUODLET_SCREENSHOT_DIR) + "/" + name);
}

// Lines added to the end of the working folder's quodlet.ini (ASCII, so also Shift-JIS).
void AppendSettings(const char* lines) {
  QFile ini("quodlet.ini");
  QVERIFY(ini.open(QIODevice::Append));
  ini.write(lines);
}

QRect AvailableArea() {
  return QGuiApplication::primaryScreen()->availableGeometry();
}

QRect Pixels(int left, int top, int width, int height) {
  return quodlet::qt::PixelRect({left, top, width, height});
}

}  // namespace

class ProgramTest : public QObject {
  Q_OBJECT

 private slots:
  void lookUpEndToEnd() {
    Workspace ws;
    Run run("/silent");
    QVERIFY(run.main().isVisible());
    QCOMPARE(run.main().windowTitle(), QStringLiteral("クオドレ 1.00"));
    QVERIFY(run.main().banner()->isVisible());
    QVERIFY(run.main().banner()->text().contains(QStringLiteral("ヴェルノ・サンプル版")));
    run.main().resize(420, 380);
    SaveScreenshot(run.main(), "main-window-start.png");

    run.main().mode_action(2)->trigger();   // 見出し検索
    run.main().match_action(0)->trigger();  // 標準: anywhere in the headword
    QVERIFY(run.main().mode_action(2)->isChecked());
    QVERIFY(!run.main().mode_action(0)->isChecked());
    QVERIFY(run.main().match_action(0)->isChecked());
    // Modes and match types are choices of one: radio marks, one per group.
    for (QAction* member : {run.main().mode_action(0), run.main().match_action(0)}) {
      QActionGroup* group = member->actionGroup();
      QVERIFY(group && group->isExclusive());
      int checked = 0;
      for (QAction* a : group->actions())
        checked += a->isChecked();
      QCOMPARE(checked, 1);
    }
    run.main().match_action(0)->trigger();  // choosing the chosen one keeps it
    QVERIFY(run.main().match_action(0)->isChecked());
    run.Search(QStringLiteral("ポート"));
    QCOMPARE(run.Results(),
             (QStringList{QStringLiteral("ポート (接続口) :hard"),
                          QStringLiteral("ポート (通信) :net"), QStringLiteral("ポート番号")}));
    QCOMPARE(run.main().windowTitle(), QStringLiteral("クオドレ 1.00 [3件]"));
    QVERIFY(!run.main().banner()->isVisible());

    run.PressResult(1);
    QCOMPARE(run.display().title_box()->toPlainText(), QStringLiteral("ポート (通信)"));
    QVERIFY(run.display().isVisible());
    QCOMPARE(run.display().panel(0)->text(), QStringLiteral("通信・ネットワーク/通信手順辞書"));
    run.PressResult(2);  // a redirect
    QCOMPARE(run.display().title_box()->toPlainText(),
             QStringLiteral("ポート番号 → ポート (通信)"));
    run.Search(QStringLiteral("TCP"));
    run.PressResult(0);
    QCOMPARE(run.display().title_box()->toPlainText(), QStringLiteral("TCP (protocol)"));
    QVERIFY(run.display().body_box()->toPlainText().contains(QStringLiteral("接続を確立")));
    QVERIFY(run.display().panel(5)->isEnabled());  // it has a column
    QCOMPARE(run.display().panel(1)->text(), QStringLiteral("類 1"));
    run.main().resize(420, 380);
    run.display().resize(560, 440);
    SaveScreenshot(run.main(), "main-window.png");
    SaveScreenshot(run.display(), "display-window.png");

    // Back and forward from the display window's keys and its pop-up menu.
    QTest::keyClick(run.display().body_box(), Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(run.display().title_box()->toPlainText(),
             QStringLiteral("ポート番号 → ポート (通信)"));
    std::unique_ptr<QMenu> popup(run.display().BuildPopup());
    QStringList captions;
    for (QAction* a : popup->actions()) {
      if (a->isEnabled() && a->text().startsWith(QStringLiteral("進む"))) captions << a->text();
    }
    // The key is the item as the list showed it: "TCP (protocol)" had no twin to keep its group.
    QCOMPARE(captions, QStringList{QStringLiteral("進む\t＃TCP (protocol)")});
    QTest::keyClick(run.display().body_box(), Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(run.display().title_box()->toPlainText(), QStringLiteral("TCP (protocol)"));

    // Typing into the display window changes nothing.
    QTest::keyClicks(run.display().body_box(), "xyz");
    QVERIFY(!run.display().body_box()->toPlainText().contains("xyz"));

    // Menu marks follow the settings they mirror.
    run.main().grep_action()->trigger();
    QVERIFY(run.main().grep_action()->isChecked());
    QVERIFY(run.main().grep_mini_action()->isEnabled());
    run.main().grep_mini_action()->trigger();
    run.main().grep_action()->trigger();
    QVERIFY(!run.main().grep_mini_action()->isChecked());
    QVERIFY(!run.main().grep_mini_action()->isEnabled());
    // An entry is shown: the clip manager and printing have something to work on.
    QVERIFY(run.main().clip_action()->isEnabled());
    QVERIFY(run.main().print_action()->isEnabled());
    QVERIFY(run.messages.isEmpty());
  }

  void dictionaryDataWindow() {
    Workspace ws;
    Run run("/silent /index");
    quodlet::qt::DictionaryDataWidget& data = run.program->data_widget();
    QVERIFY(!data.isVisible());  // created hidden at start-up
    QAction* item = run.main().dictionary_data_action();
    QVERIFY(item->isEnabled());
    item->trigger();
    QVERIFY(data.isVisible());
    QVERIFY(item->isChecked());
    QCOMPARE(data.windowTitle(), QStringLiteral("クオドレ - 辞書情報"));
    QCOMPARE(data.title_label()->text(),
             QStringLiteral("ヴェルノ・サンプル版\n2026年12月版（計算機用語 抜粋）"));
    QCOMPARE(data.day_label()->text(), QStringLiteral("2026.12.01"));
    QStringList totals;
    for (int i = 0; i < 7; ++i)
      totals << data.value_label(i)->text();
    QCOMPARE(totals, (QStringList{"3", "5", "166", "28,670", "0", "0", "0"}));
    QTableView* table = data.table();
    QCOMPARE(table->model()->rowCount(), 5);
    QCOMPARE(table->model()->headerData(7, Qt::Horizontal).toString(), QStringLiteral("バイト数"));
    QCOMPARE(table->model()->index(0, 0).data().toString(), QStringLiteral("net::net1.dic"));
    QVERIFY(data.problem_label()->isHidden());

    table->selectAll();
    QCOMPARE(data.value_label(4)->text(), QStringLiteral("5"));
    QCOMPARE(data.value_label(5)->text(), QStringLiteral("166"));  // counted in the index mode
    QCOMPARE(data.value_label(6)->text(), QStringLiteral("28,670"));
    // Sorted by size, largest first: numbers, not texts, are compared.
    table->horizontalHeader()->setSortIndicator(7, Qt::DescendingOrder);
    QStringList names;
    for (int r = 0; r < 5; ++r)
      names << table->model()->index(r, 0).data().toString();
    QCOMPARE(names, (QStringList{"net::net1.dic", "soft::soft.dic", "net::net2.dic",
                                 "hard::hard.dic", "soft::lang.dic"}));
    table->selectRow(0);
    QCOMPARE(data.value_label(4)->text(), QStringLiteral("1"));
    QCOMPARE(data.value_label(5)->text(), QStringLiteral("34"));
    QCOMPARE(data.value_label(6)->text(), QStringLiteral("6,743"));
    data.resize(640, 420);
    SaveScreenshot(data, "dictionary-data-window.png");

    // Esc closes it; the place is kept and the menu mark goes.
    data.move(30, 40);
    QTest::keyClick(table, Qt::Key_Escape);
    QVERIFY(!data.isVisible());
    QVERIFY(!item->isChecked());
    const quodlet::settings::WindowPlacement& p =
        run.program->app().run.Window(quodlet::ui::WindowId::Jdata);
    QVERIFY(!p.Shown);
    QCOMPARE(p.Width, quodlet::qt::TwipsFromPixels(quodlet::qt::FrameOf(data).width()));
    QVERIFY(p.Width >= quodlet::qt::TwipsFromPixels(640));  // the window as resized, and its frame
    item->trigger();                                        // shown again as it was left
    QVERIFY(data.isVisible());
    QCOMPARE(data.value_label(4)->text(), QStringLiteral("1"));
  }

  void informationWindow() {
    Workspace ws;
    Run run("/silent");
    quodlet::qt::InfoWindowWidget& info = run.program->info_widget();
    QVERIFY(!info.isVisible());
    QVERIFY(run.main().help_action()->isEnabled());
    run.main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&run.main()));
    QTest::keyClick(run.main().input(), Qt::Key_F1);
    QVERIFY(info.isVisible());
    // A web link captioned "-" is a bare separator line.
    run.program->app().settings.HelpUrls[2].Title = u"-";
    run.program->main_window().RefreshMenus();
    QVERIFY(run.main().web_action(2)->isSeparator());
    QVERIFY(run.main().web_action(2)->isVisible());
    QCOMPARE(run.main().web_action(2)->text(), QString());
    QCOMPARE(info.windowTitle(), QStringLiteral("クオドレ - 各種情報"));
    QVERIFY(run.main().dictionary_info_action()->isChecked());
    QCOMPARE(info.titles()->count(), 27);
    QCOMPARE(info.titles()->currentIndex(), 0);
    QCOMPARE(info.titles()->currentText(), QStringLiteral("クオドレ / 基本の使い方"));
    QVERIFY(info.text_box()->toPlainText().contains(QStringLiteral("■ 言葉を引く")));
    QVERIFY(info.text_box()->isReadOnly());
    info.resize(620, 380);
    SaveScreenshot(info, "information-window.png");
    QCOMPARE(info.text_box()->font().family(), QStringLiteral("ＭＳ ゴシック"));  // monospace

    emit info.titles()->activated(12);  // 品詞 / 意味品詞
    QVERIFY(info.text_box()->toPlainText().startsWith(QStringLiteral("    +----------+")));
    QTest::keyClicks(info.text_box(), "xyz");  // nothing can be typed in
    QVERIFY(!info.text_box()->toPlainText().contains("xyz"));

    QTest::keyClick(info.text_box(), Qt::Key_Escape);
    QVERIFY(!info.isVisible());
    QVERIFY(!run.main().dictionary_info_action()->isChecked());
    run.main().dictionary_info_action()->trigger();
    QVERIFY(info.isVisible());
    QCOMPARE(info.titles()->currentIndex(), 12);  // as it was left
    QVERIFY(run.messages.isEmpty());
  }

  void quickPalette() {
    Workspace ws;
    Run run("/silent");
    quodlet::qt::QuickPaletteWidget& palette = run.program->palette_widget();
    QVERIFY(!palette.isVisible());
    run.main().quick_palette_action()->trigger();
    QVERIFY(palette.isVisible());
    QCOMPARE(palette.windowTitle(), QStringLiteral("クオドレ - クイックパレット"));
    QCOMPARE(palette.modes()->count(), 9);
    QCOMPARE(palette.modes()->currentText(), QStringLiteral("標準"));
    QCOMPARE(palette.match_types()->count(), 4);
    QVERIFY(!palette.grep_mini()->isEnabled());

    emit palette.modes()->activated(2);  // 見出し検索
    QCOMPARE(run.program->app().run.KenMode, quodlet::core::SearchMode::kHeadword);
    QVERIFY(run.main().mode_action(2)->isChecked());
    QTest::mouseClick(palette.grep(), Qt::LeftButton);
    QVERIFY(run.program->app().settings.Active().Grep);
    QVERIFY(run.main().grep_action()->isChecked());
    QVERIFY(palette.grep_mini()->isEnabled());
    QTest::mouseClick(palette.grep_mini(), Qt::LeftButton);
    QVERIFY(run.main().grep_mini_action()->isChecked());
    // The menus change the palette too.
    run.main().grep_action()->trigger();
    QVERIFY(!palette.grep()->isChecked());
    QVERIFY(!palette.grep_mini()->isEnabled());
    QVERIFY(palette.grep_mini()->isChecked());  // kept, greyed
    QVERIFY(!run.program->app().settings.Active().GrepMini);
    run.main().mode_action(0)->trigger();
    QCOMPARE(palette.modes()->currentText(), QStringLiteral("標準"));
    // The next search takes the palette's match type.
    emit palette.match_types()->activated(3);
    QVERIFY(run.main().match_action(3)->isChecked());
    run.Search(QStringLiteral("ポート"));
    QCOMPARE(run.Results(), (QStringList{QStringLiteral("ポート (接続口) :hard"),
                                         QStringLiteral("ポート (通信) :net")}));
    SaveScreenshot(palette, "quick-palette.png");

    palette.close();
    QVERIFY(!palette.isVisible());
    QVERIFY(!run.main().quick_palette_action()->isChecked());
  }

  void trayIcon() {
    Workspace ws;
    SetMinTray(true);
    FakeTrayIcon* icon = nullptr;
    Run run("/silent /minimize", WithTray(true, icon));
    // Started minimised with MinTray: only the icon.
    QVERIFY(icon && icon->shown);
    QCOMPARE(icon->tooltip, QStringLiteral("クオドレ 1.00"));
    QVERIFY(!run.main().isVisible());
    QVERIFY(!run.display().isVisible());
    QVERIFY(run.main().tray_action()->isEnabled());

    QGuiApplication::clipboard()->setText(QStringLiteral("イーサネット"));
    run.program->tray().Clicked(quodlet::core::TrayClick::kLeft);
    QVERIFY(!icon->shown);
    QVERIFY(run.main().isVisible());
    QVERIFY(run.display().isVisible());  // open before: open again
    QCOMPARE(run.main().input()->text(), QStringLiteral("イーサネット"));
    QVERIFY(!run.program->main_window().searching());
    QCOMPARE(run.main().result_rows().rowCount(), 0);

    // From the menu, and back with a picture or a huge text on the clipboard.
    run.main().tray_action()->trigger();
    QVERIFY(icon->shown);
    QVERIFY(!run.main().isVisible());
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(picture);
    run.program->tray().Clicked(quodlet::core::TrayClick::kRight);
    QVERIFY(run.main().isVisible());
    QCOMPARE(run.main().input()->text(), QString());
    run.main().tray_action()->trigger();
    QGuiApplication::clipboard()->setText(QString(10 * 1024 * 1024, QChar('x')));
    QElapsedTimer timer;
    timer.start();
    run.program->tray().Clicked(quodlet::core::TrayClick::kLeft);
    QVERIFY(run.main().isVisible());
    QVERIFY(timer.elapsed() < 10000);
    QVERIFY(run.main().input()->text().size() <= run.main().input()->maxLength());

    // Minimising with MinTray goes to the tray.
    run.main().showMinimized();
    QVERIFY(QTest::qWaitFor([&] { return icon->shown; }, 5000));
    QVERIFY(!run.main().isVisible());
    run.program->tray().Clicked(quodlet::core::TrayClick::kLeft);
    QVERIFY(run.main().isVisible());
    QVERIFY(!run.main().isMinimized());
  }

  void withoutANotificationAreaMinimisingJustMinimises() {
    Workspace ws;
    SetMinTray(true);
    FakeTrayIcon* icon = nullptr;
    Run run("/silent /minimize", WithTray(false, icon));
    QVERIFY(!run.main().tray_action()->isEnabled());
    QVERIFY(run.main().isVisible());
    QVERIFY(run.main().isMinimized());
    QVERIFY(!icon->shown);
    run.main().tray_action()->trigger();  // disabled: nothing happens
    QVERIFY(run.main().isVisible());
    // The desktop's own icon says what the desktop has.
    quodlet::qt::QtTrayIcon real;
    QCOMPARE(real.Available(), QSystemTrayIcon::isSystemTrayAvailable());
  }

  // The related-words, history and URL/plug-in windows on the sample: what they list, what
  // choosing a line opens, the sort pop-ups, copying and opening through the platform.
  void companionWindowsEndToEnd() {
    Workspace ws;
    Run run("/silent");
    QStringList opened;
    run.program->platform().open_handler =
        [&](const std::u16string& how, const std::u16string& what,
            const std::vector<std::u16string>& arguments, const std::u16string& folder) {
          QString line = Q(how) + " " + Q(what);
          for (const std::u16string& a : arguments)
            line += " [" + Q(a) + "]";
          opened << line + (folder.empty() ? QString() : " in " + Q(folder));
        };
    quodlet::qt::ListWindowWidget& related = run.program->related_widget();
    quodlet::qt::ListWindowWidget& history = run.program->history_widget();
    quodlet::qt::UrlWindowWidget& url = run.program->url_widget();
    // The sample's settings open all three; the history comes from quodlet.ini.
    QVERIFY(related.isVisible() && history.isVisible() && url.isVisible());
    QCOMPARE(related.windowTitle(), QStringLiteral("クオドレ - 関連語(K)"));
    QCOMPARE(url.windowTitle(), QStringLiteral("クオドレ - 外部リソース(U)"));
    QCOMPARE(Rows(history),
             (QStringList{QStringLiteral("＃URL"), QStringLiteral("★ポート (接続口) :hard"),
                          QStringLiteral("＃パソコン → パーソナルコンピュータ"),
                          QStringLiteral("●OSI 参照モデル")}));
    QVERIFY(run.main().related_action()->isEnabled());
    QVERIFY(run.main().related_action()->isChecked());

    run.main().mode_action(2)->trigger();  // 見出し検索
    run.main().match_action(0)->trigger();
    run.Search(QStringLiteral("TCP"));
    run.PressResult(0);
    QCOMPARE(run.display().title_box()->toPlainText(), QStringLiteral("TCP (protocol)"));
    QCOMPARE(Rows(related), (QStringList{QStringLiteral("←プロトコル /通信/プロトコル"),
                                         QStringLiteral("★TCP/IP"), QStringLiteral("◆UDP")}));
    QCOMPARE(Rows(history).first(), QStringLiteral("＃TCP (protocol)"));
    QCOMPARE(TreeLines(*run.program),
             (QStringList{QStringLiteral("RT TCP (protocol)"), QStringLiteral("  S001 解説"),
                          QStringLiteral("    U002 https://example.org/verno/tcp TCP の解説"),
                          QStringLiteral("  P001 tcp.txt TCP の手順図")}));

    // Choosing a related word opens it; a directory line lists its directory.
    PressRow(related, QStringLiteral("★TCP/IP"));
    QCOMPARE(run.display().title_box()->toPlainText(), QStringLiteral("TCP/IP"));
    QCOMPARE(Rows(history).first(), QStringLiteral("★TCP/IP :net"));
    QTest::keyClick(related.list(), Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(run.display().title_box()->toPlainText(), QStringLiteral("TCP (protocol)"));
    PressRow(related, QStringLiteral("←プロトコル /通信/プロトコル"));
    QVERIFY(run.main().directory_pane()->isVisible());
    QCOMPARE(run.main().paths()->currentText(), QStringLiteral("      →プロトコル"));

    // The sort pop-up: the same lines sorted, directories first.
    related.sort_action(0)->trigger();
    QVERIFY(related.sort_action(0)->isChecked() && !related.sort_action(1)->isChecked());
    QVERIFY(run.program->app().settings.Active().SortKanren);
    QCOMPARE(Rows(related), (QStringList{QStringLiteral(" ←プロトコル /通信/プロトコル"),
                                         QStringLiteral("TCP/IP"), QStringLiteral("UDP")}));
    PressRow(related, QStringLiteral("UDP"));
    QCOMPARE(run.display().title_box()->toPlainText(), QStringLiteral("UDP"));

    // A history item opens its entry again; sorted, it loses its mark.
    PressRow(history, QStringLiteral("＃パソコン → パーソナルコンピュータ"));
    QCOMPARE(run.display().title_box()->toPlainText(),
             QStringLiteral("パソコン → パーソナルコンピュータ"));
    QCOMPARE(Rows(history).first(), QStringLiteral("＃パソコン → パーソナルコンピュータ"));
    history.sort_action(0)->trigger();
    QCOMPARE(Rows(history).first(), QStringLiteral("OSI 参照モデル"));
    PressRow(history, QStringLiteral("OSI 参照モデル"));
    QCOMPARE(run.display().title_box()->toPlainText(), QStringLiteral("OSI　参照モデル"));

    // The URL window: links before and under headings, a plug-in in the plug-in folder.
    PressRow(history, QStringLiteral("URL"));
    QCOMPARE(TreeLines(*run.program),
             (QStringList{
                 QStringLiteral("RT URL"),
                 QStringLiteral("  U001 https://example.org/verno/url URL の書き方の早見表"),
                 QStringLiteral("  S002 手順ごとの例"),
                 QStringLiteral("    U003 https://example.org/verno/url/web ウェブの URL"),
                 QStringLiteral("    U004 ftp://example.org/pub/verno/ ファイル転送の URL"),
                 QStringLiteral("    U005 mailto:quodlet@example.org 電子メールの URL"),
                 QStringLiteral("  S006 規格"),
                 QStringLiteral("    U007 https://example.org/verno/url/rules URL の規格の要約"),
                 QStringLiteral("  P001 url-parts.txt URL の各部の名前")}));
    QCOMPARE(url.SelectedNode(), 0);  // the root
    std::unique_ptr<QMenu> popup(url.BuildPopup());
    QList<QAction*> items = popup->actions();
    QCOMPARE(items.size(), 3);
    QVERIFY(items[0]->isEnabled() && !items[1]->isEnabled() && !items[2]->isEnabled());
    QCOMPARE(popup->defaultAction(), items[2]);
    url.SelectNode(run.program->url_window().IndexOf(u"U003"));
    popup.reset(url.BuildPopup());
    items = popup->actions();
    QVERIFY(items[1]->isEnabled() && items[2]->isEnabled());
    QCOMPARE(popup->defaultAction(), items[1]);
    items[0]->trigger();  // コピー(&C): the address alone
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("https://example.org/verno/url/web"));
    items[1]->trigger();  // 関連付けで開く(&O)
    items[2]->trigger();  // ツールで開く(&T): no URL viewer set, nothing
    const QString work = QDir::currentPath();
    DoubleClickNode(*run.program, u"P001");
    DoubleClickNode(*run.program, u"U005");
    run.program->app().settings.UrlViewer = u"/bin/echo";
    url.SelectNode(run.program->url_window().IndexOf(u"U004"));
    popup.reset(url.BuildPopup());
    popup->actions()[2]->trigger();
    QCOMPARE(opened, (QStringList{QStringLiteral("url https://example.org/verno/url/web"),
                                  "file " + work + "/plugin/url-parts.txt",
                                  QStringLiteral("url mailto:quodlet@example.org"),
                                  "run /bin/echo [ftp://example.org/pub/verno/] in " + work}));

    // A plug-in in the group's subfolder that is a program: asked first, by its full path.
    opened.clear();
    run.main().mode_action(2)->trigger();  // back from the directory listed above
    run.Search(QStringLiteral("パリティ"));
    run.PressResult(0);
    QCOMPARE(run.display().title_box()->toPlainText(), QStringLiteral("パリティ"));
    DoubleClickNode(*run.program, u"P001");
    QCOMPARE(run.messages.last(), QStringLiteral("プラグインファイル ") + work +
                                      QStringLiteral("/plugin/net/parity.pl はプログラムです。"
                                                     "\r\n実行してよろしいですか？"));
    QCOMPARE(opened, QStringList{"file " + work + "/plugin/net/parity.pl"});
    // A viewer that does not exist is named.
    run.program->app().settings.PluginViewer = u"no-such-viewer";
    url.SelectNode(run.program->url_window().IndexOf(u"P001"));
    popup.reset(url.BuildPopup());
    popup->actions()[2]->trigger();
    QCOMPARE(run.messages.last(),
             QStringLiteral(
                 "ビューワ no-such-viewer が見つかりません。オプションの設定を確かめてください。"));
    QCOMPARE(opened.size(), 1);

    run.main().resize(420, 380);
    run.display().resize(560, 440);
    related.resize(300, 200);
    history.resize(300, 200);
    url.resize(460, 220);
    related.sort_action(1)->trigger();
    history.sort_action(1)->trigger();
    QVERIFY(!run.program->app().settings.Active().SortHistory);
    run.Search(QStringLiteral("Web ブラウザ"));
    run.PressResult(0);
    SaveScreenshot(related, "related-window.png");
    SaveScreenshot(history, "history-window.png");
    PressRow(history, QStringLiteral("●URL"));
    SaveScreenshot(url, "url-window.png");
  }

  // The Ctrl and Alt keys of every window, the menu toggles, and closing that only hides and
  // keeps the place in quodlet.ini.
  void companionWindowsKeysAndPlaces() {
    Workspace ws;
    Run run("/silent");
    quodlet::qt::ListWindowWidget& related = run.program->related_widget();
    quodlet::qt::ListWindowWidget& history = run.program->history_widget();
    quodlet::qt::UrlWindowWidget& url = run.program->url_widget();
    QTest::keyClick(related.list(), Qt::Key_U, Qt::ControlModifier);
    QVERIFY(!url.isVisible());
    QVERIFY(!run.main().url_action()->isChecked());
    QTest::keyClick(history.list(), Qt::Key_U, Qt::AltModifier);
    QVERIFY(url.isVisible());
    QVERIFY(run.main().url_action()->isChecked());
    QTest::keyClick(url.tree(), Qt::Key_H, Qt::ControlModifier);
    QVERIFY(!history.isVisible());
    QTest::keyClick(url.tree(), Qt::Key_K, Qt::ControlModifier);
    QVERIFY(!related.isVisible());
    QVERIFY(!run.main().related_action()->isChecked());
    run.main().related_action()->trigger();
    run.main().history_action()->trigger();
    QVERIFY(related.isVisible() && history.isVisible());
    QTest::keyClick(related.list(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(!run.display().isVisible());
    QTest::keyClick(history.list(), Qt::Key_D, Qt::AltModifier);
    QVERIFY(run.display().isVisible());
    // In the input box too the menus' keys come first: Ctrl+U is no "erase the line" there.
    run.main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&run.main()));
    run.main().input()->setText(QStringLiteral("ARP"));
    QTest::keyClick(run.main().input(), Qt::Key_U, Qt::ControlModifier);
    QVERIFY(!url.isVisible());
    QCOMPARE(run.main().input()->text(), QStringLiteral("ARP"));
    QTest::keyClick(run.main().input(), Qt::Key_U, Qt::ControlModifier);
    QVERIFY(url.isVisible());

    // Closing hides and keeps the place (the outer frame); reopening brings it back there.
    url.move(40, 50);
    url.resize(300, 200);
    related.move(60, 70);
    related.resize(320, 210);
    const QRect url_frame = url.frameGeometry();
    const QRect related_frame = related.frameGeometry();
    url.close();
    QVERIFY(!url.isVisible());
    QVERIFY(!run.main().url_action()->isChecked());
    related.close();
    QVERIFY(!related.isVisible());
    run.main().url_action()->trigger();
    QVERIFY(url.isVisible());
    QCOMPARE(url.frameGeometry(), url_frame);
    run.main().exit_action()->trigger();
    QVERIFY(run.quit);
    QFile ini("quodlet.ini");
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(ini.readAll());
    auto placement = [](const QRect& r, const char* shown) {
      const quodlet::core::TwipsRect t = quodlet::qt::TwipsRectOf(r);
      return QString("%1,%2,%3,%4,%5").arg(t.Left).arg(t.Top).arg(t.Width).arg(t.Height).arg(shown);
    };
    QVERIFY2(text.contains("w_Url = " + placement(url_frame, "T")), qPrintable(text.left(3000)));
    QVERIFY2(text.contains("w_Kanren = " + placement(related_frame, "F")),
             qPrintable(text.left(3000)));
    QVERIFY(text.contains("w_History = "));
  }

  void directoryPane() {
    Workspace ws;
    Run run("/silent");
    run.main().mode_action(1)->trigger();  // ディレクトリ検索
    QVERIFY(run.main().directory_pane()->isVisible());
    QVERIFY(!run.main().search_pane()->isVisible());
    run.program->main_window().ShowDirectory(1);
    QListWidget* dir = run.main().directory();
    QVERIFY(dir->count() > 3);
    QCOMPARE(dir->item(0)->text(), QStringLiteral("→ 通信"));
    // Into a subdirectory that links elsewhere: two arrows.
    int software = -1;
    for (int i = 0; i < dir->count(); ++i) {
      if (dir->item(i)->text() == QStringLiteral("→ ソフトウェア")) software = i;
    }
    QVERIFY(software >= 0);
    run.program->main_window().OpenDirItem(software);
    bool link_shown = false;
    for (int i = 0; i < dir->count(); ++i)
      link_shown |= dir->item(i)->text() == QStringLiteral("→→ 通信ソフト");
    QVERIFY(link_shown);
    QCOMPARE(dir->item(0)->text(), QStringLiteral("←  (トップ)"));
    // Back to the standard search through the path list.
    run.program->main_window().ChoosePath(0);
    QVERIFY(run.main().search_pane()->isVisible());
    QVERIFY(run.main().mode_action(0)->isChecked());  // 標準
  }

  // A full-text search on a glossary large enough to take a while: the list grows while it
  // runs, the input box takes typing meanwhile, and Esc stops it well before its end.
  void searchRunsWhileTheWindowsStayLive() {
    Workspace ws{std::filesystem::path()};
    quodlet::tools::GeneratorOptions options;
    options.entries = 500000;
    quodlet::tools::GenerateGlossary(ws.path().string(), options);
    Run run("/silent /search");
    run.main().mode_action(10 - 1)->trigger();  // 全文検索 is the ninth visible item
    QCOMPARE(run.program->app().run.KenMode, quodlet::core::SearchMode::kFullText);
    // A pattern with a range is read from the files every time: the slowest kind of search.
    run.main().grep_action()->trigger();
    const QString pattern =
        QStringLiteral("[あ-ん]") + QString::fromUtf8(quodlet::tools::kCommonWord);
    QElapsedTimer whole;
    whole.start();
    run.Search(pattern);
    qInfo("the whole search: %lld ms", static_cast<long long>(whole.elapsed()));
    const int all = run.main().result_rows().rowCount();
    QVERIFY(all > 1000);

    run.main().input()->setText(pattern);
    QTest::keyClick(run.main().input(), Qt::Key_Return);
    QVERIFY(run.program->main_window().searching());
    // Hits are listed before the search ends.
    QVERIFY(QTest::qWaitFor([&] { return run.main().result_rows().rowCount() > 0; }, 60000));
    QVERIFY(run.program->main_window().searching());
    QVERIFY(run.main().windowTitle().contains(QStringLiteral("検索中")));
    // Typing goes on meanwhile; Enter does not start a second search.
    QTest::keyClicks(run.main().input(), "xyz");
    QVERIFY(run.main().input()->text().endsWith("xyz"));
    QTest::keyClick(run.main().input(), Qt::Key_Escape);
    QVERIFY(run.WaitForSearch());
    const int stopped = run.main().result_rows().rowCount();
    QVERIFY2(stopped < all, qPrintable(QString("%1 of %2").arg(stopped).arg(all)));
    QVERIFY(run.main().windowTitle().endsWith(QStringLiteral("[%1件]").arg(stopped)));
  }

  void closingWritesTheSettings() {
    Workspace ws;
    std::filesystem::remove("quodlet.ini");
    Run run("/silent");
    run.main().move(40, 50);
    run.main().resize(500, 400);
    run.main().exit_action()->trigger();
    QVERIFY(run.quit);
    QFile ini("quodlet.ini");
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(ini.readAll());  // the lines looked at are ASCII
    // The placement is the outer frame: where move() put it, the size with the frame's margins.
    const QRect frame = run.main().frameGeometry();
    QCOMPARE(frame.topLeft(), QPoint(40, 50));
    QVERIFY(frame.contains(run.main().geometry()));
    const quodlet::core::TwipsRect expected = quodlet::qt::TwipsRectOf(frame);
    QVERIFY2(text.contains(QString("w_Mai = %1,%2,%3,%4,T")
                               .arg(expected.Left)
                               .arg(expected.Top)
                               .arg(expected.Width)
                               .arg(expected.Height)),
             qPrintable(text.left(2000)));
    QVERIFY(text.contains("w_Disp = "));
  }

  void silentStartNeverShowsTheSplash() {
    Workspace ws;
    Run silent("/silent");
    QVERIFY(!silent.program->splash()->ever_shown());
    Run shown("");
    QVERIFY(shown.program->splash()->ever_shown());
    QVERIFY(!shown.program->splash()->isVisible());
    const QString percent = shown.program->splash()->percent_text();
    QVERIFY2(percent.endsWith('%') && percent.chopped(1).toInt() >= 90, qPrintable(percent));
  }

  void startWordIsSearchedAfterThePendingMessage() {
    Workspace ws;
    std::filesystem::remove("dir.lst");
    QStringList order;
    auto program = std::make_unique<Program>();
    program->on_quit = [] {};
    program->platform().message_handler = [&](const std::u16string& text) {
      order << QStringLiteral("message:") + Q(text) +
                   QString::number(program->main_widget().result_rows().rowCount());
      return true;
    };
    program->Start(quodlet::core::ParseCommandLine(u"/silent /start=ＴＣＰ"));
    // The message comes first, while the list is still empty.
    QCOMPARE(order.size(), 1);
    QVERIFY(order[0].startsWith(QStringLiteral("message:dir.lst ファイルが見つかりません\r\n")));
    QVERIFY(order[0].endsWith(QStringLiteral("\r\n0")));
    QCOMPARE(program->app().run.KenMode, quodlet::core::SearchMode::kHeadword);
    QVERIFY(QTest::qWaitFor([&] { return !program->main_window().searching(); }, 60000));
    QCOMPARE(program->main_widget().input()->text(), QStringLiteral("ｔｃｐ"));
    QVERIFY(program->main_widget().result_rows().rowCount() >= 2);
  }

  void placementsRoundTripThroughTheFrame() {
    Workspace ws;
    // Both windows fit within the screen at scale factors 1 and 2 (800×500 pixels there).
    AppendSettings("w_Mai = 300,600,5100,6000,T\r\nw_Disp = 5700,600,6000,6600,T\r\n");
    const QRect main_frame = Pixels(300, 600, 5100, 6000);
    const QRect display_frame = Pixels(5700, 600, 6000, 6600);
    {
      Run run("/silent");
      QCOMPARE(run.main().frameGeometry(), main_frame);
      QCOMPARE(run.display().frameGeometry(), display_frame);
      // The inner area is the frame less its margins.
      const QMargins margins = run.main().windowHandle()->frameMargins();
      QVERIFY(!margins.isNull());
      QCOMPARE(run.main().geometry(), main_frame.marginsRemoved(margins));
      run.main().exit_action()->trigger();
    }
    QFile ini("quodlet.ini");
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    QVERIFY2(text.contains("w_Mai = 300,600,5100,6000,T"), text.constData());
    QVERIFY2(text.contains("w_Disp = 5700,600,6000,6600,T"), text.constData());
    Run again("/silent");
    QCOMPARE(again.main().frameGeometry(), main_frame);
    QCOMPARE(again.display().frameGeometry(), display_frame);
  }

  void placementsOffTheScreenAreBroughtBack() {
    Workspace ws;
    // A window left on a monitor that is gone, and one as large as the numbers go.
    AppendSettings("w_Mai = -90000,-60000,5100,6000,T\r\nw_Disp = 0,0,2147483647,2147483647,T\r\n");
    Run run("/silent");
    const QRect area = AvailableArea();
    QVERIFY(area.contains(run.main().frameGeometry()));
    QCOMPARE(run.main().frameGeometry().size(), Pixels(0, 0, 5100, 6000).size());
    QCOMPARE(run.display().frameGeometry(), area);
  }

  void firstStartPutsTheWindowsSideBySide() {
    Workspace ws;  // the sample's quodlet.ini has no placements
    Run run("/silent");
    QVERIFY(run.display().isVisible());
    const QRect area = AvailableArea();
    const QRect main_frame = run.main().frameGeometry();
    const QRect display_frame = run.display().frameGeometry();
    QVERIFY(area.contains(main_frame));
    QVERIFY(area.contains(display_frame));
    QVERIFY2(main_frame.right() < display_frame.left(),
             qPrintable(QString("%1 %2").arg(main_frame.right()).arg(display_frame.left())));
    QCOMPARE(main_frame.top(), display_frame.top());
    // Comfortable: larger than the smallest each window may be.
    QVERIFY(run.main().width() > run.main().minimumWidth());
    QVERIFY(run.display().width() > run.display().minimumWidth());
    QVERIFY(run.main().height() > run.main().minimumHeight());
    SaveDesktopScreenshot({&run.main(), &run.display()}, "first-start.png");
  }

  void smallestWindowsHoldTheirMenuBarAndALine() {
    Workspace ws;
    Run run("/silent");
    auto& main = run.main();
    main.resize(1, 1);
    QCoreApplication::processEvents();
    QCOMPARE(main.size(), main.minimumSize());
    QMenuBar* bar = main.menuBar();
    auto* more = bar->findChild<QToolButton*>("qt_menubar_ext_button");
    QVERIFY(!more || !more->isVisible());
    for (QAction* menu : bar->actions()) {
      QVERIFY2(bar->rect().contains(bar->actionGeometry(menu)), qPrintable(menu->text()));
    }
    QVERIFY(main.results()->viewport()->height() >= QFontMetrics(main.results()->font()).height());

    auto& display = run.display();
    // A group and dictionary name longer than any window gives way; the other panels do not.
    quodlet::ui::StatusPanels panels;
    panels.title = std::u16string(60, u'語') + u"/" + std::u16string(40, u'典');
    panels.dougi = u"類 12";
    display.SetPanels(panels);
    display.resize(1, 1);
    QCoreApplication::processEvents();
    QCOMPARE(display.size(), display.minimumSize());
    QVERIFY(display.shown_title_panel().endsWith(QChar(0x2026)));
    // The tooltip shows the whole name as it is written, whatever it looks like.
    QTextDocument shown;
    shown.setHtml(display.panel(0)->toolTip());
    QCOMPARE(shown.toPlainText(), Q(panels.title));
    for (int i = 1; i < 7; ++i) {
      QLabel* panel = display.panel(i);
      QVERIFY2(panel->width() >= panel->sizeHint().width(), qPrintable(panel->text()));
    }
    for (QTextEdit* box :
         {display.title_box(), display.yomi_box(), display.sub_box(), display.body_box()}) {
      QVERIFY2(box->viewport()->height() >= QFontMetrics(box->font()).height(),
               qPrintable(box->objectName()));
    }
  }

  void doubleClickSelectsAJapaneseWord() {
    Workspace ws;
    Run run("/silent");
    run.Search(QStringLiteral("TCP"));
    run.PressResult(0);
    QTextEdit* body = run.display().body_box();
    const int at = body->toPlainText().indexOf(QStringLiteral("接続を確立"));
    QVERIFY(at >= 0);
    // A double-click on the second character of 確立.
    QTextCursor cursor(body->document());
    cursor.setPosition(at + 4);
    const QRect before = body->cursorRect(cursor);
    const QPoint point(before.left() + QFontMetrics(body->font()).horizontalAdvance(u'立') / 2,
                       before.center().y());
    QTest::mouseDClick(body->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    QCOMPARE(body->textCursor().selectedText(), QStringLiteral("確立"));
    // So the selection is searched in one step.
    std::unique_ptr<QMenu> popup(run.display().BuildPopup());
    for (QAction* a : popup->actions()) {
      if (a->text() == QStringLiteral("選択文字列を検索")) {
        QVERIFY(a->isEnabled());
        a->trigger();
      }
    }
    QCOMPARE(run.main().input()->text(), QStringLiteral("確立"));
  }

  void splashTextsLieOnPlainFieldsInsideTheShape() {
    // Drawn at the screen's device pixel ratio: 1, and 2 in the scaled run.
    quodlet::qt::SplashWindow splash(u"1.00");
    splash.SetGlossaryTitle(u"ヴェルノ・サンプル版\r\n2026年12月版（計算機用語 抜粋）");
    splash.ShowPercent(100, u"100%");
    splash.ShowIndexLabel(true);
    // Every tile coloured, at the points where the progress colours them.
    struct NoView : quodlet::core::SplashView {
      void ShowPercent(int, const std::u16string&) override {}
      void ColourArea(int, int) override {}
      void SetGlossaryTitle(const std::u16string&) override {}
      void ShowIndexLabel(bool) override {}
      void Yield() override {}
    } no_view;
    const quodlet::core::SplashProgress progress(quodlet::core::BootMode::kIndex, no_view, 1);
    for (const quodlet::core::SplashPoint& point : progress.area_points())
      splash.ColourArea(point.X, point.Y);
    const QImage& drawn = splash.picture();
    QCOMPARE(drawn.devicePixelRatio(), splash.devicePixelRatioF());
    for (const quodlet::core::SplashPoint& point : progress.area_points()) {
      const qreal r = drawn.devicePixelRatio();
      QCOMPARE(drawn.pixel(static_cast<int>(point.X * r), static_cast<int>(point.Y * r)),
               drawn.pixel(static_cast<int>(128 * r), static_cast<int>(1 * r)));
    }
    QRegion shape;
    for (const QRect& run :
         quodlet::qt::SplashWindow::OutlineRuns(quodlet::qt::SplashWindow::DrawPicture()))
      shape += run;

    const std::vector<quodlet::qt::SplashWindow::TextBlock> blocks = splash.TextBlocks();
    QCOMPARE(blocks.size(), size_t{6});  // name, version, title, edition, percent, index
    for (const auto& block : blocks) {
      const QString what = block.lines.join('|');
      QVERIFY2((shape & QRegion(block.field)) == QRegion(block.field), qPrintable(what));
      // Each line fits its field, whole lines one under the other.
      const QFontMetrics fm(block.font);
      QVERIFY2(block.pitch >= block.font.pixelSize(), qPrintable(what));
      QVERIFY2(block.pitch * block.lines.size() <= block.field.height(), qPrintable(what));
      for (const QString& line : block.lines)
        QVERIFY2(fm.horizontalAdvance(line) <= block.field.width(), qPrintable(line));
      // A plain field: one colour under the text, with every tile coloured.
      const qreal r = drawn.devicePixelRatio();
      const QRect under(
          QPoint(static_cast<int>(block.field.left() * r), static_cast<int>(block.field.top() * r)),
          QPoint(static_cast<int>((block.field.right() + 1) * r) - 1,
                 static_cast<int>((block.field.bottom() + 1) * r) - 1));
      const QRgb field = drawn.pixel(under.topLeft());
      for (int y = under.top(); y <= under.bottom(); ++y) {
        for (int x = under.left(); x <= under.right(); ++x) {
          if (drawn.pixel(x, y) != field) QFAIL(qPrintable(what));
        }
      }
    }
    // The edition is wider than the page: two lines broken at its blank, nothing dropped.
    QCOMPARE(blocks[3].lines,
             (QStringList{QStringLiteral("2026年12月版（計算機用語"), QStringLiteral("抜粋）")}));
    if (!qEnvironmentVariableIsEmpty("QUODLET_SCREENSHOTS")) {
      // Cut to the window's shape, as the screen shows it.
      const QPixmap grabbed = splash.grab();
      QPixmap shaped(grabbed.size());
      shaped.setDevicePixelRatio(grabbed.devicePixelRatio());
      shaped.fill(Qt::transparent);
      QPainter p(&shaped);
      p.setClipRegion(splash.mask());
      p.drawPixmap(0, 0, grabbed);
      p.end();
      shaped.save(QString(QUODLET_SCREENSHOT_DIR) + "/splash.png");
    }
  }

  // Glossary text that looks like markup is shown as it is written, and a text too long for a
  // window is cut before it reaches one.
  void glossaryTextIsShownAsItIsWritten() {
    Workspace ws{std::filesystem::path()};
    auto write = [](const char* name, const std::u16string& text) {
      std::ofstream(name, std::ios::binary) << quodlet::core::SjisEncode(text);
    };
    std::u16string nested;
    for (int i = 0; i < 20; ++i)
      nested += u"<table><tr><td>";
    const std::u16string name = nested + u"<b>名前</b>";
    const std::u16string edition(200000, u'版');
    write("file.gl", u"[INFO]\r\nNAME=" + name + u"\r\nEDITION=" + edition +
                         u"\r\n#\r\ng\tg.inf\t<i>群</i>\r\n");
    write("g.inf", u"#\r\ng.dic\t<s>辞書</s>\r\n");
    write("g.dic",
          u"--------------------\r\n#<u>見出し</u>\r\n        [よみ] <img src=x>\r\n"
          u"        ・本文\r\n");
    Run run("/silent /search");
    QLabel* banner = run.main().banner();
    QCOMPARE(banner->textFormat(), Qt::PlainText);
    QVERIFY(banner->text().startsWith(Q(name) + "\n"));
    QVERIFY(banner->text().size() <= quodlet::qt::kShownLineLimit + 1);  // cut, with "…"
    QVERIFY(banner->text().endsWith(QChar(0x2026)));
    run.main().mode_action(2)->trigger();  // 見出し検索
    run.main().match_action(0)->trigger();
    run.Search(QStringLiteral("<u>"));
    QCOMPARE(run.Results(), QStringList{QStringLiteral("<u>見出し</u>")});
    run.PressResult(0);
    QCOMPARE(run.display().title_box()->toPlainText(), QStringLiteral("<u>見出し</u>"));
    QCOMPARE(run.display().sub_box()->toPlainText(), QStringLiteral("<img src=x>"));
    QCOMPARE(run.display().panel(0)->text(), QStringLiteral("<i>群</i>/<s>辞書</s>"));
    QCOMPARE(run.display().panel(0)->textFormat(), Qt::PlainText);
  }

  void missingFilesAreGatheredIntoOneMessage() {
    {
      Workspace ws;
      std::filesystem::remove("net/net.tag");
      Run run("/silent /index");
      QCOMPARE(run.messages, QStringList{QStringLiteral("net.tag ファイルが見つかりません\r\n")});
      QVERIFY(run.program->app().glossary.EntryCount() > 0);
    }
    {
      Workspace empty{std::filesystem::path()};
      Run run("/silent");
      // The two missing files, then where they were looked for and how to say where they are.
      QCOMPARE(run.messages.size(), 1);
      const QString& m = run.messages[0];
      QVERIFY(m.startsWith(QStringLiteral(
          "File.gl ファイルが見つかりません\r\ndir.lst ファイルが見つかりません\r\n")));
      QVERIFY2(m.contains(QString::fromStdString(empty.path().string())), qPrintable(m));
      QVERIFY(m.contains(QStringLiteral("LexaFolder")));
      QVERIFY(run.main().isVisible());
    }
  }
};

QTEST_MAIN(ProgramTest)
#include "program_test.moc"
