// Everything the running program knows, held in one place: the start-up state, the settings,
// the loaded glossary. Windows and commands receive it by reference.
#pragma once

#include "core/app_state.h"
#include "core/platform.h"
#include "core/progress.h"
#include "dict/loader.h"
#include "dict/tables.h"
#include "settings/settings.h"

#include <string>
#include <vector>

namespace quodlet::ui {

struct Application {
  core::AppState state;
  settings::Settings settings;
  dict::Glossary glossary;
  std::u16string working_folder;
  std::u16string opening_text;  // the banner shown until the first search
  dict::LoadStats load_stats;

  std::u16string SettingsPath() const { return working_folder + u"/" + state.SettingsFileName; }
};

// Start-up up to the settings: command line, working folder, then the settings file read
// with the command line's overrides.
void StartApplication(Application& app, const core::CommandLine& options,
                      const std::vector<std::u16string>& extra_setting_lines = {});

// The glossary load of start-up: side files, group list, and the boot mode's tables, reporting
// to `progress` (phases 2 and up; the caller runs phase 1 for its windows in between).
void LocateAndListGlossary(Application& app, core::LoadProgress& progress,
                           core::Platform& platform);
void LoadGlossaryTables(Application& app, core::LoadProgress& progress, core::Platform& platform);

}  // namespace quodlet::ui
