// quodlet-cli: the glossary's search and display without windows, for scripts and tests.
//
//   quodlet-cli [--boot index|search|vxi|0|1|2] [--section NAME] [--remakevxi]
//               [--set 'KEY = VALUE']... COMMAND ...
//
// Settings come from quodlet.ini in the current folder (never written), then each --set line.
#include "commands.h"
#include "console_platform.h"
#include "core/utf.h"
#include "ui/application.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// This is printed for --help and -h. It must stay in step with the options that main reads and
// with the kCommands table.
constexpr char kUsage[] =
    "usage: quodlet-cli [--boot index|search|vxi|0|1|2] [--section NAME] [--remakevxi]\n"
    "                   [--set 'KEY = VALUE']... COMMAND ...\n"
    "\n"
    "Reads quodlet.ini in the current folder as quodlet does (it is never written), then each\n"
    "--set line. Output is UTF-8.\n"
    "\n"
    "commands:\n"
    "  info                      the loaded glossary as JSON\n"
    "  search [--mode N] [--match N] [--grep] [--mini] [--raw] TEXT\n"
    "                            the result list after a search (mode 0-11, match type 0-3);\n"
    "                            --raw: the hits as found, unsorted and unshortened\n"
    "  show ITEM                 opens ITEM (\"ATM :通信\", or an entry key with its mark) and\n"
    "                            prints the display state as JSON\n"
    "  copy ITEM [--gname] [--plug]\n"
    "                            the text that \"説明をコピー\" puts on the clipboard\n"
    "  dir PATH                  the directory list of PATH (\"/通信\"), as the main window shows "
    "it\n"
    "  data [--select KEY...]    the dictionary data window's content as JSON; with --select\n"
    "                            also the totals of the rows with these keys (\"k001002\")\n"
    "  manual [N]                the information window's excerpt titles, one per line; with N\n"
    "                            the excerpt at list position N (from 0), CR LF kept\n"
    "  print ITEM --pdf FILE     opens ITEM and prints its page, laid out as \"印刷(&P)\" prints "
    "it,\n"
    "                            into the PDF file FILE\n"
    "  related ITEM [--sorted|--unsorted]\n"
    "                            the related-words window's list for ITEM (default: SortKanren)\n"
    "  history [--sorted|--unsorted]\n"
    "                            the history window's list of the stored history (default:\n"
    "                            SortHistory)\n"
    "  links ITEM                the URL/plug-in tree of ITEM, one node a line: KEY, TAB, parent\n"
    "                            KEY, TAB, text\n"
    "  links ITEM --open KEY [--tool]\n"
    "                            what opening node KEY with its association (or the viewer)\n"
    "                            would do, as JSON, without doing it; exit 1 when refused\n"
    "\n"
    "exit status: 0 done, 1 nothing found or bad input, 2 wrong usage\n";

using Command = int (*)(quodlet::cli::CommandContext&);

// Pairs a command word with the function that runs it. main matches the word exactly, case
// included.
struct CommandEntry {
  const char* name;
  Command run;
};

// The names must be different, because main's lookup does not stop early and keeps the last match.
const CommandEntry kCommands[] = {
    {"info", quodlet::cli::InfoCommand},       {"search", quodlet::cli::SearchCommand},
    {"show", quodlet::cli::ShowCommand},       {"copy", quodlet::cli::CopyCommand},
    {"dir", quodlet::cli::DirCommand},         {"data", quodlet::cli::DataCommand},
    {"manual", quodlet::cli::ManualCommand},   {"print", quodlet::cli::PrintCommand},
    {"related", quodlet::cli::RelatedCommand}, {"history", quodlet::cli::HistoryCommand},
    {"links", quodlet::cli::LinksCommand},
};

}  // namespace

int main(int argc, char** argv) {
  using namespace quodlet;
  core::CommandLine options;
  std::vector<std::u16string> set_lines;
  int i = 1;
  // Options are read only up to the first argument that does not start with "--". That argument is
  // the command, and everything after it belongs to the command, even arguments starting with
  // "--". --help or -h before the command prints the usage and ends with 0.
  for (; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg.rfind("--", 0) != 0) break;
    // value takes the next argument whatever it looks like, or gives null when there is none. For
    // example, "--section --boot" makes "--boot" the section name.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--boot") {
      const char* v = value();
      // A missing value becomes "" and therefore reaches the --boot usage error.
      std::string mode = v ? v : "";
      if (mode == "index" || mode == "0")
        options.BootModeOverride = core::BootMode::kIndex;
      else if (mode == "search" || mode == "1")
        options.BootModeOverride = core::BootMode::kSearch;
      else if (mode == "vxi" || mode == "2")
        options.BootModeOverride = core::BootMode::kVxi;
      else
        return cli::UsageError("--boot takes index, search, vxi, 0, 1 or 2");
    } else if (arg == "--section") {
      const char* v = value();
      if (!v) return cli::UsageError("--section needs a name");
      options.StartSection = core::Utf8ToUtf16(v);
    } else if (arg == "--remakevxi") {
      options.RemakeVxi = true;
    } else if (arg == "--set") {
      const char* v = value();
      if (!v) return cli::UsageError("--set needs 'KEY = VALUE'");
      set_lines.push_back(core::Utf8ToUtf16(v));
    } else {
      return cli::UsageError("unknown option " + arg);
    }
  }
  // The command's name is checked before anything is loaded, so a missing or unknown command costs
  // no loading.
  if (i >= argc) return cli::UsageError("no command given");
  const std::string name = argv[i++];
  const CommandEntry* command = nullptr;
  for (const CommandEntry& c : kCommands) {
    if (name == c.name) command = &c;
  }
  if (!command) return cli::UsageError("unknown command " + name);

  cli::ConsolePlatform platform;
  ui::Application app(platform);
  // Problems reported by the presenter reach standard error through this observer, which uses the
  // same console platform as the commands.
  cli::ConsoleObserver observer(platform);
  app.presenter.set_observer(&observer);
  core::NullProgress progress;
  std::vector<std::string> args(argv + i, argv + argc);
  // The order matters. The settings are started with the --set lines first, then the glossary is
  // located and listed, and only then are its contents loaded.
  ui::StartApplication(app, options, set_lines);
  ui::LocateAndListGlossary(app, progress);
  // A search that reads only the DIC files skips loading the headword tables. Because
  // SearchReadsOnlyDicFiles parses the same arguments as the command, wrong arguments take the
  // full load and the command then reports them.
  if (command->run == cli::SearchCommand && cli::SearchReadsOnlyDicFiles(app, args)) {
    ui::LoadForDicFileSearch(app, progress);
  } else {
    ui::LoadGlossaryTables(app, progress);
  }

  cli::CommandContext ctx{app, platform, std::move(args)};
  // The command's status becomes the program's exit status.
  return command->run(ctx);
}
