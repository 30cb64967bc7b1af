// quodlet: the desktop program. Arguments are the start-up options (/start=word, /index,
// /search, /vxi, /remakevxi, /section=name, /minimize, /silent, /refresh, /clearhistory);
// --help and --version print and exit.
#include "core/app_state.h"
#include "core/command_line.h"
#include "core/utf.h"
#include "ui/qt/program.h"

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr char kUsage[] =
    "usage: quodlet [/start=WORD] [/index|/search|/vxi] [/remakevxi] [/section=NAME]\n"
    "               [/minimize] [/silent] [/refresh] [/clearhistory]\n"
    "\n"
    "Shows the glossary found through quodlet.ini in the current folder.\n"
    "  /start=WORD     search WORD (headwords) once started\n"
    "  /index /search /vxi\n"
    "                  load in index, search or vxi mode for this run\n"
    "  /remakevxi      build the vxi index files anew\n"
    "  /section=NAME   use the settings section NAME\n"
    "  /minimize       start minimised\n"
    "  /silent         no start-up window\n"
    "  /clearhistory   start with an empty display history\n"
    "  --version       print the version\n"
    "  --exit-after-start\n"
    "                  end as soon as the windows are up, printing how long that took\n"
    "                  (for benchmarks)\n";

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
  QApplication application(argc, argv);
  QApplication::setApplicationName("quodlet");
  QApplication::setQuitOnLastWindowClosed(false);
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
