// The desktop program driven through its real windows on the offscreen platform: start-up, a
// look-up from typing to the display window, back and forward, menus, cancelling, closing.
#include "ui/qt/program.h"

#include "core/qt/qt_text.h"
#include "generator.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <filesystem>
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

  explicit Run(const QString& command_line) {
    program->platform().message_handler = [this](const std::u16string& text) {
      messages << Q(text);
      return true;
    };
    program->on_quit = [this] { quit = true; };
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

void SaveScreenshot(QWidget& w, const char* name) {
  if (qEnvironmentVariableIsEmpty("QUODLET_SCREENSHOTS")) return;
  std::filesystem::create_directories(QUODLET_SCREENSHOT_DIR);
  w.grab().save(QString(QUODLET_SCREENSHOT_DIR) + "/" + name);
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
    QVERIFY(run.main().clip_action() != nullptr && !run.main().clip_action()->isEnabled());
    QVERIFY(run.messages.isEmpty());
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
    run.main().setGeometry(40, 50, 500, 400);
    run.main().exit_action()->trigger();
    QVERIFY(run.quit);
    QFile ini("quodlet.ini");
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(ini.readAll());  // the lines looked at are ASCII
    const quodlet::core::TwipsRect expected = quodlet::qt::TwipsRectOf(QRect(40, 50, 500, 400));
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
    if (!qEnvironmentVariableIsEmpty("QUODLET_SCREENSHOTS")) {
      shown.program->splash()->picture().save(QString(QUODLET_SCREENSHOT_DIR) + "/splash.png");
    }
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
    QCOMPARE(order, QStringList{QStringLiteral("message:dir.lst ファイルが見つかりません\r\n0")});
    QCOMPARE(program->app().run.KenMode, quodlet::core::SearchMode::kHeadword);
    QVERIFY(QTest::qWaitFor([&] { return !program->main_window().searching(); }, 60000));
    QCOMPARE(program->main_widget().input()->text(), QStringLiteral("ｔｃｐ"));
    QVERIFY(program->main_widget().result_rows().rowCount() >= 2);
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
      QCOMPARE(run.messages,
               QStringList{QStringLiteral(
                   "File.gl ファイルが見つかりません\r\ndir.lst ファイルが見つかりません\r\n")});
      QVERIFY(run.main().isVisible());
    }
  }
};

QTEST_MAIN(ProgramTest)
#include "program_test.moc"
