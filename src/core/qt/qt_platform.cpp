#include "core/qt/qt_platform.h"

#include "core/app_state.h"
#include "core/messages.h"
#include "core/qt/page_painter.h"
#include "core/qt/qt_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QUrl>

namespace quodlet::qt {
namespace {

// A message box that shows its text as it is (a message may name a file of the glossary, whose
// name could look like markup), with no more lines than a screen holds.
int ShowMessageBox(QMessageBox::Icon icon, const std::u16string& text,
                   QMessageBox::StandardButtons buttons) {
  constexpr int kMaxLines = 40;
  QStringList lines = Shown(text).split('\n');
  if (lines.size() > kMaxLines) {
    lines = lines.mid(0, kMaxLines);
    lines.append(QString(QChar(0x2026)));
  }
  QMessageBox box(icon, Q(core::kProgramName), lines.join('\n'), buttons,
                  QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  // In the program's language, whatever translations the system has.
  if (QAbstractButton* yes = box.button(QMessageBox::Yes)) yes->setText(Q(core::text::kYesButton));
  if (QAbstractButton* no = box.button(QMessageBox::No)) no->setText(Q(core::text::kNoButton));
  return box.exec();
}

}  // namespace

void QtPlatform::MessageOk(const std::u16string& text) {
  if (message_handler) {
    message_handler(text);
    return;
  }
  ShowMessageBox(QMessageBox::Information, text, QMessageBox::Ok);
}

bool QtPlatform::MessageYesNo(const std::u16string& text) {
  if (message_handler) return message_handler(text);
  return ShowMessageBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

std::u16string QtPlatform::ClipboardText() {
  return U16(QGuiApplication::clipboard()->text());
}

void QtPlatform::SetClipboardText(const std::u16string& text) {
  QGuiApplication::clipboard()->clear();
  QGuiApplication::clipboard()->setText(Q(text));
}

void QtPlatform::OpenUrl(const std::u16string& url) {
  if (open_handler) return open_handler(u"url", url, {}, {});
  QDesktopServices::openUrl(QUrl(Q(url)));
}

void QtPlatform::OpenFile(const std::u16string& path) {
  if (open_handler) return open_handler(u"file", path, {}, {});
  QDesktopServices::openUrl(QUrl::fromLocalFile(Q(path)));
}

bool QtPlatform::StartProgram(const std::u16string& program,
                              const std::vector<std::u16string>& arguments,
                              const std::u16string& folder) {
  if (open_handler) {
    open_handler(u"run", program, arguments, folder);
    return true;
  }
  QStringList args;
  for (const std::u16string& a : arguments)
    args << Q(a);
  // The arguments go to the program as they are: no shell reads them.
  return QProcess::startDetached(Q(program), args, Q(folder));
}

void QtPlatform::Post(std::function<void()> task) {
  QMetaObject::invokeMethod(&main_thread_, std::move(task), Qt::QueuedConnection);
}

void QtPlatform::SetBusyPointer(bool busy) {
  if (busy) {
    ++busy_depth_;
    // The windows stay usable while the program works, so the pointer says so.
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  } else if (busy_depth_ > 0) {
    --busy_depth_;
    QGuiApplication::restoreOverrideCursor();
  }
}

bool QtPlatform::Print(const core::PrintJob& job) {
  QPrinter printer(QPrinter::HighResolution);
  SetUpPage(printer, job.PaperSize);
  printer.setDocName(Q(job.DocumentName));
  if (print_dialog_handler) {
    if (!print_dialog_handler(printer)) return false;
  } else {
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted) return false;
  }
  if (PaintPrintJob(job, printer)) return true;
  // A printer that went away, or a file printed to that could not be written.
  MessageOk(std::u16string(core::text::kPrintFailed));
  return false;
}

}  // namespace quodlet::qt
