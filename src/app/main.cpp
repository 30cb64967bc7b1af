// quodlet: the desktop program. Arguments are the start-up options (/start=word, /index,
// /search, /vxi, /remakevxi, /section=name, /minimize, /silent, /refresh, /clearhistory);
// --help and --version print and exit. Without a display it says so in one line and exits 1.
#include "core/app_state.h"
#include "core/command_line.h"
#include "core/utf.h"
#include "ui/qt/program.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char kUsage[] =
    "usage: quodlet [/start=WORD] [/index|/search|/vxi] [/remakevxi] [/section=NAME]\n"
    "               [/minimize] [/silent] [/refresh] [/clearhistory]\n"
    "       quodlet --help | --version\n"
    "\n"
    "Shows the glossary that quodlet.ini in the current folder names (LexaFolder; the current\n"
    "folder itself when there is no quodlet.ini). Options are separated by single blanks and\n"
    "read in lower case, values included; the last of a repeated option wins.\n"
    "\n"
    "  /start=WORD     once started, search the headwords for WORD (lower-cased)\n"
    "  /index          load from the glossary's own TAG index files for this run\n"
    "  /search         load by reading every dictionary file for this run\n"
    "  /vxi            load through quodlet's own index files (.vxi), building them when\n"
    "                  missing or out of date, for this run\n"
    "                  (the mode used is written to quodlet.ini as BootMode at exit)\n"
    "  /remakevxi      build the .vxi index files anew even when they are up to date\n"
    "  /section=NAME   use the settings section [NAME] of quodlet.ini instead of [default]\n"
    "  /minimize       start with the main window minimised\n"
    "  /silent         no start-up picture while the glossary loads\n"
    "  /refresh        accepted for old shortcuts: quodlet.ini is read at every start\n"
    "                  anyway, so it changes nothing\n"
    "  /clearhistory   start with an empty display history\n"
    "  --help, -h      print this help\n"
    "  --version       print the version\n"
    "  --exit-after-start\n"
    "                  end as soon as the windows are up, printing how long that took\n"
    "                  (for benchmarks)\n"
    "\n"
    "quodlet needs a desktop display (X11 or Wayland). On Wayland the compositor chooses\n"
    "where windows go; QT_QPA_PLATFORM=xcb runs quodlet through XWayland, which keeps the\n"
    "saved window positions. Without a display, quodlet-cli searches and shows entries.\n";

// The one line said when no display can be opened: what is missing, and what works without.
std::string NoDisplayLine() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  const QByteArray x11 = qgetenv("DISPLAY");
  const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
  std::string what;
  if (x11.isEmpty() && wayland.isEmpty()) {
    what = "no display to show windows on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  } else {
    what = "cannot open the display";
    if (!x11.isEmpty()) what += " DISPLAY=" + x11.toStdString();
    if (!wayland.isEmpty()) what += " WAYLAND_DISPLAY=" + wayland.toStdString();
  }
  if (!platform.isEmpty()) what += " for QT_QPA_PLATFORM=" + platform.toStdString();
  return "quodlet: " + what + "; quodlet-cli works without a display";
}

// While the window system starts, Qt's messages are held: a display that cannot be opened
// ends in a fatal message, and the program then says so in one line and ends with status 1
// instead of aborting under a pile of plug-in diagnostics.
struct HeldMessage {
  QtMsgType type;
  QByteArray category;
  QString text;
};
std::vector<HeldMessage> g_held_messages;

void HoldStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", NoDisplayLine().c_str());
    std::fflush(stderr);
    std::_Exit(1);
  }
  g_held_messages.push_back({type, QByteArray(context.category), text});
}

}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  bool exit_after_start = false;
  std::vector<char*> args(argv, argv + argc);
  for (auto it = args.begin() + 1; it != args.end();) {
    if (std::strcmp(*it, "--exit-after-start") == 0) {
      exit_after_start = true;
      it = args.erase(it);
    } else {
      ++it;
    }
  }
  argc = static_cast<int>(args.size());
  argv = args.data();
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("quodlet %s\n",
                  quodlet::core::Utf16ToUtf8(quodlet::core::BuildAppVersion()).c_str());
      return 0;
    }
  }
  const QtMessageHandler previous_handler = qInstallMessageHandler(HoldStartupMessage);
  QApplication application(argc, argv);
  qInstallMessageHandler(previous_handler);
  for (const HeldMessage& m : g_held_messages) {
    const QMessageLogContext context(nullptr, 0, nullptr, m.category.constData());
    if (previous_handler) {
      previous_handler(m.type, context, m.text);
    } else {
      std::fprintf(stderr, "%s\n", qPrintable(m.text));
    }
  }
  g_held_messages.clear();
  QApplication::setApplicationName("quodlet");
  QApplication::setQuitOnLastWindowClosed(false);
  // Qt's own dialogs and menus (printing, choosing a folder, an input box's edit menu) speak
  // the program's language wherever the system has Qt's Japanese translations.
  QTranslator qt_japanese;
  if (qt_japanese.load(QStringLiteral("qtbase_ja"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qt_japanese);
  }
  quodlet::qt::Program program;
  program.Start(quodlet::core::ParseCommandLine(quodlet::core::JoinArguments(argc, argv)));
  if (exit_after_start) {
    QTimer::singleShot(0, [started] {
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
              .count();
      std::printf("windows up after %.1f ms\n", ms);
      QCoreApplication::exit(0);
    });
  }
  return QApplication::exec();
}
