// Everything the running program knows, held in one place: the start-up state, the settings,
// the loaded glossary, the search state and the entry presentation. Windows and commands
// receive it by reference.
#pragma once

#include "core/app_state.h"
#include "core/platform.h"
#include "core/progress.h"
#include "dict/loader.h"
#include "dict/tables.h"
#include "present/entry_presenter.h"
#include "search/dic_scan.h"
#include "search/fulltext_index.h"
#include "settings/settings.h"

#include <memory>
#include <string>
#include <vector>

namespace quodlet::ui {

struct Application {
  explicit Application(core::Platform& p) : platform(p), presenter(glossary, settings, run) {}
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  core::Platform& platform;
  core::AppState state;
  settings::Settings settings;
  settings::RunState run;
  dict::Glossary glossary;
  std::u16string working_folder;
  std::u16string opening_text;  // the banner shown until the first search
  dict::LoadStats load_stats;
  search::DicScanCache scan_cache{0};
  // The full-text indexes of the DIC files, set up with the tables.
  std::unique_ptr<search::FulltextIndexStore> fulltext;
  present::EntryPresenter presenter;

  std::u16string SettingsPath() const { return working_folder + u"/" + state.SettingsFileName; }
};

// Start-up up to the settings: command line, working folder, then the settings file read
// with the command line's overrides.
void StartApplication(Application& app, const core::CommandLine& options,
                      const std::vector<std::u16string>& extra_setting_lines = {});

// The glossary load of start-up: side files and group list, then (after the windows are
// loaded) the boot mode's tables, reporting to `progress`.
void LocateAndListGlossary(Application& app, core::LoadProgress& progress);
void LoadGlossaryTables(Application& app, core::LoadProgress& progress);
// What a search of the DIC files needs after LocateAndListGlossary: the group list and the
// full-text indexes, without the headword tables. In the vxi mode the tables are loaded all the
// same when an index file is missing or stale, so that the files a load would rebuild are
// rebuilt as before.
void LoadForDicFileSearch(Application& app, core::LoadProgress& progress);
// The search state that follows the tables: scan cache, full-text indexes (built here in the
// vxi mode), and the heap's free pages given back.
void PrepareSearches(Application& app);

// All of start-up that has no windows: settings, then the whole glossary.
void StartAndLoad(Application& app, const core::CommandLine& options, core::LoadProgress& progress,
                  const std::vector<std::u16string>& extra_setting_lines = {});

}  // namespace quodlet::ui
