// The program's application loaded on a glossary folder, as the benchmarks measure it.
#pragma once

#include "core/progress.h"
#include "ui/application.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace quodlet::bench {

// Makes FOLDER the working folder and loads its glossary in MODE; false when the folder cannot
// be entered. The program's own full-text indexes (vxi mode builds them at start-up) are kept
// with the glossary.
inline bool StartIn(const std::string& folder, core::BootMode mode, ui::Application& app) {
  if (chdir(folder.c_str()) != 0) return false;
  setenv("XDG_CACHE_HOME", (folder + "/fulltext-cache-program").c_str(), 1);
  core::CommandLine options;
  options.BootModeOverride = mode;
  core::NullProgress progress;
  ui::StartAndLoad(app, options, progress);
  return true;
}

}  // namespace quodlet::bench
