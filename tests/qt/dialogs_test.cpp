// The options dialog, the clip manager and printing driven through their real widgets on the
// offscreen platform: a change on every page reaches quodlet.ini and the windows, "キャンセル"
// changes nothing, the reset buttons, the clip manager from both sides, and the print dialog.
#include "core/qt/page_painter.h"
#include "core/qt/qt_platform.h"
#include "core/qt/qt_text.h"
#include "ui/qt/program.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

using quodlet::qt::Program;
using quodlet::qt::Q;
using quodlet::qt::U16;
using quodlet::ui::FolderList;
using quodlet::ui::OptionFlag;

namespace {

// A copy of the sample glossary as the working folder of one program run.
class Workspace {
 public:
  // Copies the sample glossary into a fresh temporary folder and makes it the current directory.
  // Ini() and AddSettings open quodlet.ini by a relative path, so they need it there.
  Workspace() {
    std::filesystem::copy(QUODLET_SAMPLE_DIR, dir_.path().toStdString(),
                          std::filesystem::copy_options::recursive);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path().toStdString());
  }
  // The previous directory is restored before dir_ is removed, because members are destroyed after
  // the destructor body runs.
  ~Workspace() { std::filesystem::current_path(old_); }
  // Lines added to the end of quodlet.ini, where [default] is the section being read.
  void AddSettings(const std::string& lines) {
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // Run starts the program.
    std::ofstream("quodlet.ini", std::ios::app) << lines;
  }
  std::filesystem::path path() const { return dir_.path().toStdString(); }

 private:
  QTemporaryDir dir_;
  std::filesystem::path old_;
};

QByteArray Ini() {
  QFile f("quodlet.ini");
  // A missing or unreadable file reads as empty, so the comparisons still run.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The settings file's text; the lines the tests look at are ASCII or written as Shift-JIS here.
QString IniText() {
  // Latin-1 maps each byte to one character, so ASCII keys and values match and Shift-JIS bytes
  // pass through without a decoding step.
  return QString::fromLatin1(Ini());
}

struct Run {
  // A Run is declared after its Workspace, so the Program is destroyed before the workspace
  // restores the directory.
  std::unique_ptr<Program> program = std::make_unique<Program>();
  QStringList messages;
  bool answer = true;
  bool quit = false;

  Run() {
    // Every message and question the program shows is recorded instead of displayed. The answer
    // field decides what a yes/no question returns.
    program->platform().message_handler = [this](const std::u16string& text) {
      messages << Q(text);
      return answer;
    };
    program->on_quit = [this] { quit = true; };
    program->Start(quodlet::core::ParseCommandLine(u"/silent"));
  }
  quodlet::qt::MainWindowWidget& main() { return program->main_widget(); }
  quodlet::qt::DisplayWindowWidget& display() { return program->display_widget(); }
  quodlet::qt::OptionsDialogWidget& options() { return program->options_widget(); }
  quodlet::qt::ClipManagerDialog& clip() { return program->clip_manager_widget(); }
  QStringList Results() {
    QStringList out;
    for (int i = 0; i < main().result_rows().rowCount(); ++i)
      out << main().result_rows().Text(i);
    return out;
  }
  // False when the search did not end in time.
  bool Search(const QString& text) {
    main().input()->setText(text);
    QTest::keyClick(main().input(), Qt::Key_Return);
    // The Return key starts the search; this waits up to 60 seconds for the main window to finish
    // it.
    return QTest::qWaitFor([this] { return !program->main_window().searching(); }, 60000);
  }
  void ShowEntry() {
    // Shows a sample-glossary entry directly through the presenter, without a search.
    program->app().presenter.ShowEntry(u"・TCP (protocol)", quodlet::present::EntryKind::kResult);
  }
};

// Runs `act` once on the next modal dialog of type T, while the code that opened it waits.
template <class T>
void WhenModal(std::function<void(T&)> act) {
  // The timer polls every 20 ms, because the dialog opens inside a blocking call that the test
  // makes after this function returns.
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    // Any other active modal widget is left alone and the timer keeps polling.
    if (T* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
      timer->stop();
      // deleteLater is used because the timer is deleted from inside its own slot.
      timer->deleteLater();
      act(*dialog);
      // A failed check inside `act` returns early: close the dialog so the test can end.
      if (dialog->isVisible()) QMetaObject::invokeMethod(dialog, "reject");
    }
  });
  timer->start();
}

// A click as the button takes it (the pages' layouts settle only when the event loop runs, so
// a click at a position could land beside the button).
void Click(QAbstractButton* button) {
  // QVERIFY returns only from this helper, but the failure is still recorded, so a disabled button
  // is not passed over without notice.
  QVERIFY(button->isEnabled());
  button->click();
}

void TypeInto(QLineEdit* box, const QString& text) {
  box->setFocus();
  // Selecting all and pressing Backspace empties the box through key events, so validators and
  // edit signals see typing as a user's would cause it.
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClicks(box, text);
}

// Picks a combo box entry as the keyboard does.
void Choose(QComboBox* combo, int index) {
  combo->setFocus();
  // Arrow keys move one entry at a time, as a user's keyboard choice would.
  while (combo->currentIndex() < index)
    QTest::keyClick(combo, Qt::Key_Down);
  while (combo->currentIndex() > index)
    QTest::keyClick(combo, Qt::Key_Up);
}

void SaveScreenshot(QWidget& w, const char* name) {
  // Screenshots are saved only when QUODLET_SCREENSHOTS is set.
  if (qEnvironmentVariableIsEmpty("QUODLET_SCREENSHOTS")) return;
  std::filesystem::create_directories(QUODLET_SCREENSHOT_DIR);
  w.grab().save(QString(QUODLET_SCREENSHOT_DIR) + "/" + name);
}

}  // namespace

class DialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void everyPageReachesTheFileAndTheWindows() {
    Workspace ws;
    std::filesystem::create_directory("more");
    Run run;
    run.main().mode_action(2)->trigger();  // 見出し検索
    QVERIFY(run.Search(QStringLiteral("ポート")));
    // Three results before the options change; the exact match chosen in the dialog brings it down
    // to two.
    QCOMPARE(run.Results().size(), 3);
    run.ShowEntry();
    // An entry is on display, so the later empty title box shows that applying the options cleared
    // it.
    QVERIFY(!run.display().title_box()->toPlainText().isEmpty());
    QVERIFY(run.main().settings_action()->isEnabled());

    QString face;
    WhenModal<quodlet::qt::OptionsDialogWidget>([&](quodlet::qt::OptionsDialogWidget& d) {
      QCOMPARE(d.windowTitle(), QStringLiteral("クオドレ - 各種設定"));
      QCOMPARE(d.tabs()->count(), 6);
      d.tabs()->setCurrentIndex(1);  // 表示
      Click(d.check(OptionFlag::kViewColumn));
      Choose(d.paper_sizes(), 3);    // A5
      d.tabs()->setCurrentIndex(2);  // 補助
      Choose(d.match_types(), 3);    // 完全一致
      // The letter is rejected, which leaves 1500, above the box's limit.
      TypeInto(d.history_size(), "15x00");
      QCOMPARE(d.history_size()->text(), QStringLiteral("1000"));  // capped while typing
      TypeInto(d.history_size(), "20");
      d.tabs()->setCurrentIndex(3);  // フォルダ
      // The relative folder is accepted because "more" was created in the workspace; the list
      // grows from one entry to two.
      TypeInto(d.folder_text(FolderList::kDictionary), ".\\more\\");
      Click(d.folder_add(FolderList::kDictionary));
      QCOMPARE(d.folder_list(FolderList::kDictionary)->count(), 2);
      // A folder that does not exist is not added; the message checked after the dialog closes
      // names it instead.
      TypeInto(d.folder_text(FolderList::kDictionary), "./nowhere");
      Click(d.folder_add(FolderList::kDictionary));
      QCOMPARE(d.folder_list(FolderList::kDictionary)->count(), 2);
      d.tabs()->setCurrentIndex(4);  // ビューワ
      // Choosing the second URL-open option changes the viewer box's background, which the check
      // compares against this colour.
      const QColor unused = d.url_viewer()->palette().color(QPalette::Base);
      Click(d.url_open()->button(1));
      QVERIFY(d.url_viewer()->palette().color(QPalette::Base) != unused);
      TypeInto(d.url_viewer(), "/usr/bin/browser");
      d.tabs()->setCurrentIndex(5);  // フォント他
      Click(d.check(OptionFlag::kMinTray));
      QCOMPARE(d.font_targets()->currentIndex(), 0);  // メインウインドウ 入力部
      // The face the settings hold is not installed: listed first, drawn by its substitute.
      QCOMPARE(d.font_faces()->currentText(), QStringLiteral("ＭＳ Ｐゴシック"));
      QVERIFY(d.font_used()->text().contains(QStringLiteral("Noto")));
      // Picking an installed face clears the substitute note.
      Choose(d.font_faces(), d.font_faces()->findText(QStringLiteral("Noto Sans CJK JP")));
      face = d.font_faces()->currentText();
      QVERIFY(d.font_used()->text().isEmpty());
      // Return clamps the size: below 8 becomes 8, and above 99 becomes 99.
      TypeInto(d.font_size(), "5");
      QTest::keyClick(d.font_size(), Qt::Key_Return);
      QCOMPARE(d.font_size()->text(), QStringLiteral("8"));
      TypeInto(d.font_size(), "120");
      QTest::keyClick(d.font_size(), Qt::Key_Return);
      QCOMPARE(d.font_size()->text(), QStringLiteral("99"));
      TypeInto(d.font_size(), "15");
      QTest::keyClick(d.font_size(), Qt::Key_Return);
      // The up button adds one, so 15 becomes 16.
      Click(d.font_size_up());
      QCOMPARE(d.font_size()->text(), QStringLiteral("16"));
      Click(d.check(OptionFlag::kFontBold));
      QCOMPARE(d.font_sample()->font().pointSize(), 16);
      QVERIFY(d.font_sample()->font().bold());
      d.tabs()->setCurrentIndex(2);
      SaveScreenshot(d, "options-dialog.png");
      Click(d.ok_button());
    });
    // The dialog runs modally inside trigger(), driven by the WhenModal callback set above.
    run.main().settings_action()->trigger();
    QCOMPARE(run.messages, QStringList{QStringLiteral("フォルダ「./nowhere」が見つかりません。")});

    const QString ini = IniText();
    // These are the values written from each page. A5 is paper code 11 and exact match is 3. Then
    // come the history size, the second URL-open choice as 1, the viewer path, tray minimizing,
    // the added folder, and the column view switched off.
    for (const char* line : {"PrtSize = 11", "IttiZenKo = 3", "DispHistoryNum = 20", "UrlOpen = 1",
                             "UrlViewer = /usr/bin/browser", "MinTray = 1",
                             "LexaFolder = .\\more\\", "ViewColumn = 0"}) {
      QVERIFY2(ini.contains(QLatin1String(line)), line);
    }
    // The input-box font is saved as face, size and B for bold.
    QVERIFY(Ini().contains(QByteArray("f_MaiA = ") + face.toLatin1() + ",16,B"));
    // The windows use them: the new font on the input box, the cleared display, the exact
    // match in the next search.
    QCOMPARE(run.main().input()->font().pointSize(), 16);
    QVERIFY(run.main().input()->font().bold());
    QCOMPARE(run.main().input()->font().family(), face);
    // After OK the display is cleared, and with no entry shown printing is disabled.
    QVERIFY(run.display().title_box()->toPlainText().isEmpty());
    QVERIFY(!run.main().print_action()->isEnabled());
    QVERIFY(run.Search(QStringLiteral("ポート")));
    // The exact match drops the third hit of the earlier search.
    QCOMPARE(run.Results(), (QStringList{QStringLiteral("ポート (接続口) :hard"),
                                         QStringLiteral("ポート (通信) :net")}));
    QVERIFY(!run.quit);
  }

  void cancelChangesNothing() {
    Workspace ws;
    Run run;
    const QByteArray before = Ini();
    const QFont font = run.main().input()->font();
    WhenModal<quodlet::qt::OptionsDialogWidget>([&](quodlet::qt::OptionsDialogWidget& d) {
      d.tabs()->setCurrentIndex(0);
      // These changes are made on two pages, and キャンセル discards all of them. The file bytes, the
      // input font and the boot mode stay as they were.
      Click(d.boot_modes()->button(0));
      d.tabs()->setCurrentIndex(5);
      Click(d.font_size_up());
      Click(d.check(OptionFlag::kFontItalic));
      Click(d.cancel_button());
    });
    run.main().settings_action()->trigger();
    QCOMPARE(Ini(), before);
    QCOMPARE(run.main().input()->font(), font);
    QVERIFY(run.messages.isEmpty());
    QCOMPARE(run.program->app().settings.BootMode, quodlet::core::BootMode::kVxi);
  }

  void restartIsOfferedOnlyWhenTheBootModeChanged() {
    Workspace ws;
    Run run;
    const QString question =
        QStringLiteral("モード設定が変更されました。再起動が必要です。\r\nここで終了しますか？");
    // OK with nothing changed writes the file but asks no restart question; the sample's mode is
    // written as 2.
    WhenModal<quodlet::qt::OptionsDialogWidget>(
        [&](quodlet::qt::OptionsDialogWidget& d) { Click(d.ok_button()); });
    run.main().settings_action()->trigger();
    QVERIFY(run.messages.isEmpty());
    QVERIFY(IniText().contains("BootMode = 2"));

    // Answering no keeps the program running, though the new mode is already saved.
    run.answer = false;
    WhenModal<quodlet::qt::OptionsDialogWidget>([&](quodlet::qt::OptionsDialogWidget& d) {
      Click(d.boot_modes()->button(1));
      Click(d.ok_button());
    });
    run.main().settings_action()->trigger();
    QCOMPARE(run.messages, QStringList{question});
    QVERIFY(!run.quit);
    QVERIFY(IniText().contains("BootMode = 1"));
    // The options dialog has closed once the question is answered.
    QVERIFY(!run.options().isVisible());

    // Answering yes calls on_quit.
    run.answer = true;
    WhenModal<quodlet::qt::OptionsDialogWidget>([&](quodlet::qt::OptionsDialogWidget& d) {
      Click(d.boot_modes()->button(0));
      Click(d.ok_button());
    });
    run.main().settings_action()->trigger();
    QCOMPARE(run.messages.size(), 2);
    QVERIFY(run.quit);
    QVERIFY(IniText().contains("BootMode = 0"));
  }

  void resetButtonsActAtOnce() {
    Workspace ws;
    // Grep is turned on so that the check after the font reset shows it untouched.
    ws.AddSettings("Grep = 1\r\n");
    Run run;
    quodlet::settings::Settings& s = run.program->app().settings;
    s.Font(quodlet::settings::FontId::MaiA).Size = 20;
    s.Font(quodlet::settings::FontId::DispC).Size = 21;
    // Pushes the raised sizes to the windows so that the reset below has something to undo.
    run.program->ApplyFontsAndSortToAllWindows();
    QCOMPARE(run.main().input()->font().pointSize(), 20);
    WhenModal<quodlet::qt::OptionsDialogWidget>([&](quodlet::qt::OptionsDialogWidget& d) {
      d.tabs()->setCurrentIndex(5);
      // The reset asks first and run.answer is true, so it goes ahead; the size box shows the
      // default 9 at once.
      Click(d.reset_fonts_button());
      QCOMPARE(d.font_size()->text(), QStringLiteral("9"));
      QVERIFY(d.check(OptionFlag::kGrep)->isChecked());  // fonts only
      Click(d.cancel_button());
    });
    run.main().settings_action()->trigger();
    QCOMPARE(
        run.messages,
        QStringList{QStringLiteral("全てのフォント設定を初期値に戻します。\r\nよろしいですか？")});
    // Cancel does not undo it, and the windows take the defaults.
    QCOMPARE(run.main().input()->font().pointSize(), 9);
    QCOMPARE(run.display().body_box()->font().pointSize(), 9);

    // Reset all restores every option, including grep off and the first boot-mode button. Like the
    // font reset, it takes effect before キャンセル is clicked.
    WhenModal<quodlet::qt::OptionsDialogWidget>([&](quodlet::qt::OptionsDialogWidget& d) {
      Click(d.reset_all_button());
      QVERIFY(!d.check(OptionFlag::kGrep)->isChecked());
      QVERIFY(d.boot_modes()->button(0)->isChecked());
      Click(d.cancel_button());
    });
    run.main().settings_action()->trigger();
    // Both the settings and the main window's grep action show the reset.
    QVERIFY(!s.Active().Grep);
    QVERIFY(!run.main().grep_action()->isChecked());
  }

  void clipManagerRoundTripFromTheOptions() {
    Workspace ws;
    Run run;
    WhenModal<quodlet::qt::OptionsDialogWidget>([&](quodlet::qt::OptionsDialogWidget& d) {
      d.tabs()->setCurrentIndex(1);
      Click(d.check(OptionFlag::kDouon));  // the sample shows homonyms; now it does not
      d.tabs()->setCurrentIndex(2);
      // The clip manager opens modally from inside the options dialog, so its watcher is set up
      // before the clip button is clicked.
      WhenModal<quodlet::qt::ClipManagerDialog>([&](quodlet::qt::ClipManagerDialog& c) {
        // Opened from the options, the action button reads OK; opened from the display window, it
        // reads コピー実行.
        QCOMPARE(c.action_button()->text(), QStringLiteral("OK"));
        Click(c.part(10));  // 類義語
        TypeInto(c.ref(), "| ");
        Click(c.action_button());
      });
      Click(d.clip_button());
      QVERIFY(!run.clip().isVisible());
      // The other pages come again from the live settings; the clip choice stays.
      QVERIFY(d.check(OptionFlag::kDouon)->isChecked());
      Click(d.ok_button());
    });
    run.main().settings_action()->trigger();
    const QString ini = IniText();
    QVERIFY(ini.contains("ClipRuigi = 1"));
    // The value is followed by CRLF in the file, so the space after '|' is kept.
    QVERIFY(ini.contains("ClipRef = | \r\n"));
    QVERIFY(ini.contains("Douon = 1"));
  }

  void clipManagerCopiesFromTheDisplayWindow() {
    Workspace ws;
    Run run;
    // Clipping is disabled until an entry is shown.
    QVERIFY(!run.main().clip_action()->isEnabled());
    run.ShowEntry();
    QVERIFY(run.main().clip_action()->isEnabled());
    WhenModal<quodlet::qt::ClipManagerDialog>([&](quodlet::qt::ClipManagerDialog& c) {
      QCOMPARE(c.windowTitle(), QStringLiteral("クオドレ - クリップマネージャ"));
      QCOMPARE(c.action_button()->text(), QStringLiteral("コピー実行"));
      QVERIFY(c.indent_group()->isEnabled());
      // The source-form option disables the indent choices; clicking it again enables them.
      Click(c.part(12));  // 原文の形式で出力
      QVERIFY(!c.indent_group()->isEnabled());
      Click(c.part(12));
      Click(c.part(0));  // 辞書グループ名
      // Indent button 2 gives the tab seen in the copied text.
      Click(c.indent()->button(2));
      SaveScreenshot(c, "clip-manager.png");
      Click(c.action_button());
    });
    // Ctrl+M in the body box opens the clip manager; after コピー実行 the text is on the platform
    // clipboard.
    QTest::keyClick(run.display().body_box(), Qt::Key_M, Qt::ControlModifier);
    const QString copied = Q(run.program->platform().ClipboardText());
    QVERIFY2(copied.contains(QStringLiteral("> 通信・ネットワーク\r\n")), qPrintable(copied));
    QVERIFY(copied.contains(QStringLiteral("> \t・接続を確立")));
    // The section keeps its own options.
    QVERIFY(!run.program->app().settings.Active().Clip.Gname);

    // Cancelled: nothing copied.
    run.program->platform().SetClipboardText(u"before");
    WhenModal<quodlet::qt::ClipManagerDialog>(
        [&](quodlet::qt::ClipManagerDialog& c) { Click(c.cancel_button()); });
    run.main().clip_action()->trigger();
    QCOMPARE(run.program->platform().ClipboardText(), u"before");
  }

  void printDialogStartsAtThePaperSizeAndCancelSaysNothing() {
    Workspace ws;
    // Paper code 11, which the print dialog is expected to preset as A5.
    ws.AddSettings("PrtSize = 11\r\n");
    Run run;
    QVERIFY(!run.main().print_action()->isEnabled());
    run.ShowEntry();
    QVERIFY(run.main().print_action()->isEnabled());
    // Starts at Custom so the check fails if the callback never ran.
    QPageSize::PageSizeId preset = QPageSize::Custom;
    WhenModal<QPrintDialog>([&](QPrintDialog& d) {
      preset = d.printer()->pageLayout().pageSize().id();
      d.reject();
    });
    // Ctrl+P in the body box asks the question first, which Run answers yes, and then opens the
    // print dialog.
    QTest::keyClick(run.display().body_box(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(preset, QPageSize::A5);
    // The question only: the cancelled dialog printed nothing and says nothing.
    QCOMPARE(run.messages,
             QStringList{QStringLiteral(
                 "TCP (protocol)\r\nの解説を印刷します。プリンタの準備はよろしいでしょうか？")});

    // Printed to a PDF file, as the dialog's "print to file" does.
    const QString pdf = Q(ws.path().u16string()) + "/printed.pdf";
    // Replacing the dialog handler skips the dialog and prints to a PDF file.
    run.program->platform().print_dialog_handler = [&](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return true;
    };
    run.messages.clear();
    run.main().print_action()->trigger();
    QCOMPARE(run.messages.last(), QStringLiteral("印刷が終了しました。"));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A PDF file starts with the %PDF signature.
    QVERIFY(file.readAll().startsWith("%PDF"));

    // A file that cannot be written is said so.
    run.program->platform().print_dialog_handler = [&](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      // A path under a folder that does not exist, so the printer cannot write the file.
      printer.setOutputFileName(Q(ws.path().u16string()) + "/no/such/folder/x.pdf");
      return true;
    };
    run.messages.clear();
    run.main().print_action()->trigger();
    QCOMPARE(run.messages.last(), QStringLiteral("印刷できませんでした。"));
  }

  // A question's buttons are in the program's language, whatever translations Qt has.
  void questionsAnswerInJapanese() {
    // A platform object on its own, without Program, is enough to show a question box.
    quodlet::qt::QtPlatform platform;
    QString yes, no;
    WhenModal<QMessageBox>([&](QMessageBox& box) {
      yes = box.button(QMessageBox::Yes)->text();
      no = box.button(QMessageBox::No)->text();
      // Clicking No makes MessageYesNo return false.
      box.button(QMessageBox::No)->click();
    });
    QVERIFY(!platform.MessageYesNo(u"続けますか？"));
    QCOMPARE(yes, QStringLiteral("はい(&Y)"));
    QCOMPARE(no, QStringLiteral("いいえ(&N)"));
  }

  // Each paper code prints on the size its entry in the paper list names.
  void paperCodesGiveTheSizesTheListNames() {
    struct Case {
      int code;
      QSizeF millimetres;
    };
    // Codes 9 and 10 both give 210 x 297; widths and heights are compared within half a
    // millimetre.
    const Case cases[] = {{8, {297, 420}},  {9, {210, 297}},  {10, {210, 297}},
                          {11, {148, 210}}, {12, {250, 354}}, {13, {182, 257}}};
    for (const Case& c : cases) {
      const QSizeF size = quodlet::qt::PageSizeOf(c.code).size(QPageSize::Millimeter);
      QVERIFY2(qAbs(size.width() - c.millimetres.width()) < 0.5 &&
                   qAbs(size.height() - c.millimetres.height()) < 0.5,
               qPrintable(QStringLiteral("code %1: %2 x %3 mm")
                              .arg(c.code)
                              .arg(size.width())
                              .arg(size.height())));
    }
  }

  void settingsLockedByNoOverWriteIni() {
    Workspace ws;
    // With this key set, the settings action is disabled and its tooltip names the key.
    ws.AddSettings("NoOverWriteINI = 1\r\n");
    Run run;
    QVERIFY(!run.main().settings_action()->isEnabled());
    QVERIFY(run.main().settings_action()->toolTip().contains("NoOverWriteINI"));
  }
};

// QTEST_MAIN creates the QApplication the widgets need and runs each private slot as a test.
QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
