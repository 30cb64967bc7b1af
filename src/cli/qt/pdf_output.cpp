#include "cli/qt/pdf_output.h"

#include "core/qt/page_painter.h"
#include "core/qt/qt_text.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfWriter>

#include <cstdio>
#include <memory>

namespace quodlet::cli {
namespace {

// Qt's notes about the environment (no runtime folder, no display) are not the user's concern
// here; real errors still reach standard error.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "quodlet-cli: %s\n", message.toLocal8Bit().constData());
}

}  // namespace

std::optional<std::string> RenderPdf(const core::PrintJob& job) {
  // Fonts need a GUI application; the offscreen platform needs no display.
  std::unique_ptr<QGuiApplication> app;
  if (!QCoreApplication::instance()) {
    qInstallMessageHandler(QuietMessages);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "quodlet-cli";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QGuiApplication>(argc, argv);
    qt::InstallFontSubstitutions();
  }
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setTitle(qt::Q(job.DocumentName));
    writer.setCreator(QStringLiteral("quodlet-cli"));
    writer.setResolution(600);
    qt::SetUpPage(writer, job.PaperSize);
    if (!qt::PaintPrintJob(job, writer)) return std::nullopt;
  }
  return buffer.data().toStdString();
}

}  // namespace quodlet::cli

extern "C" bool quodlet_cli_render_pdf(const quodlet::core::PrintJob* job, std::string* out) {
  std::optional<std::string> bytes = quodlet::cli::RenderPdf(*job);
  if (!bytes) return false;
  *out = std::move(*bytes);
  return true;
}
