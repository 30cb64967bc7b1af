// The commands of quodlet-cli. Each gets the started application and its own arguments and
// returns the exit code: 0 done, 1 nothing found or bad input, 2 wrong usage.
#pragma once

#include "console_platform.h"
#include "ui/application.h"

#include <string>
#include <vector>

namespace quodlet::cli {

struct CommandContext {
  ui::Application& app;
  ConsolePlatform& platform;
  std::vector<std::string> args;
};

// Whether the search command with these arguments reads the DIC files alone, so that the
// headword tables need not be loaded for it.
bool SearchReadsOnlyDicFiles(const ui::Application& app, const std::vector<std::string>& args);

int InfoCommand(CommandContext& ctx);
int SearchCommand(CommandContext& ctx);
int ShowCommand(CommandContext& ctx);
int CopyCommand(CommandContext& ctx);
int DirCommand(CommandContext& ctx);
int DataCommand(CommandContext& ctx);
int ManualCommand(CommandContext& ctx);
int PrintCommand(CommandContext& ctx);
int RelatedCommand(CommandContext& ctx);
int HistoryCommand(CommandContext& ctx);
int LinksCommand(CommandContext& ctx);

// Prints a usage error and returns 2.
int UsageError(const std::string& message);

}  // namespace quodlet::cli
