#include "ui/application.h"

#include "core/file_system.h"
#include "core/memory.h"

#include <thread>

namespace quodlet::ui {
namespace {

dict::LoaderEnvironment Environment(Application& app, core::LoadProgress& progress) {
  return dict::LoaderEnvironment{app.settings.LexaFolders, app.settings.VxiFolder,
                                 app.state.Options.RemakeVxi, app.state.PendingProblems, progress};
}

}  // namespace

void StartApplication(Application& app, const core::CommandLine& options,
                      const std::vector<std::u16string>& extra_setting_lines) {
  core::ReturnLargeBlocksOnFree();
  app.state.Options = options;
  app.working_folder = core::CurrentDirectory();
  // A settings file whose writer was killed leaves its temporary file; it goes now.
  core::RemoveStaleTemporaryFiles(app.working_folder + u"/");
  settings::LoadSettingsFrom(app.settings, app.run, app.SettingsPath(), app.state.Options,
                             app.working_folder, extra_setting_lines);
  app.presenter.ResetViewLog();
}

void StartAndLoad(Application& app, const core::CommandLine& options, core::LoadProgress& progress,
                  const std::vector<std::u16string>& extra_setting_lines) {
  StartApplication(app, options, extra_setting_lines);
  LocateAndListGlossary(app, progress);
  LoadGlossaryTables(app, progress);
}

void LocateAndListGlossary(Application& app, core::LoadProgress& progress) {
  dict::GlossaryLoader loader(app.glossary, Environment(app, progress));
  loader.LocateSideFiles();
  loader.LoadGlossaryList();
  app.opening_text = loader.OpeningText();
}

void LoadGlossaryTables(Application& app, core::LoadProgress& progress) {
  {
    // The loader's buffers go with it, before the heap is trimmed below.
    dict::GlossaryLoader loader(app.glossary, Environment(app, progress));
    loader.LoadTables(app.settings.BootMode);
    app.load_stats = loader.stats();
  }
  PrepareSearches(app);
}

void LoadForDicFileSearch(Application& app, core::LoadProgress& progress) {
  bool tables_needed = app.settings.BootMode == core::BootMode::kVxi;
  if (tables_needed) {
    dict::GlossaryLoader loader(app.glossary, Environment(app, progress));
    tables_needed = !loader.VxiFilesCurrent();
  }
  if (tables_needed) {
    LoadGlossaryTables(app, progress);
  } else {
    PrepareSearches(app);
  }
}

void PrepareSearches(Application& app) {
  app.presenter.set_index_mode(app.settings.BootMode == core::BootMode::kIndex);
  app.scan_cache.set_budget(search::DefaultScanCacheBudget(app.glossary.DicBytesTotal));
  app.fulltext = std::make_unique<search::FulltextIndexStore>(app.settings.VxiFolder);
  // The vxi mode keeps the full-text indexes in step with its index files; in the other modes
  // they are made by the first search that needs them.
  if (app.settings.BootMode == core::BootMode::kVxi) {
    std::vector<std::u16string> dics;
    for (const dict::DictGroup& group : app.glossary.Groups) {
      for (const dict::DictFile& d : group.Dicts)
        dics.push_back(d.DicPath);
    }
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    // Asked to remake the indexes: the old ones go first, so all are built again on every core.
    if (app.state.Options.RemakeVxi) {
      for (const std::u16string& d : dics)
        app.fulltext->Discard(d);
    }
    app.fulltext->Prepare(dics, threads);
  }
  // Loading leaves freed buffers in the heap; they go back to the system.
  core::ReturnFreeMemory();
}

}  // namespace quodlet::ui
