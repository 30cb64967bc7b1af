// Loading the glossary into the tables at start-up, in one of three boot modes:
//   0 index: the groups' index.tag files, then the DIC files once more for directory lines;
//   1 search: a scan of every DIC file;
//   2 vxi: the program's own index files, rebuilt from a DIC file only when it has changed.
// Missing files are reported as problems, shown together once the windows are up.
#pragma once

#include "core/boot_mode.h"
#include "core/file_system.h"
#include "core/problem.h"
#include "core/progress.h"
#include "dict/tables.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quodlet::dict {

struct LoaderEnvironment {
  std::vector<std::u16string>& lexa_folders;  // may grow by the *.wlf rule
  const std::u16string& vxi_folder;           // empty: index files beside their sources
  bool& remake_vxi;
  core::Problems& problems;
  core::LoadProgress& progress;
};

// What a load did, for tests and benchmarks.
struct LoadStats {
  int dic_files_scanned = 0;  // DIC files read for their headwords
  int vxi_files_written = 0;  // per-DIC-file index files (re)built
  bool dir_vxi_written = false;
};

class GlossaryLoader {
 public:
  GlossaryLoader(Glossary& g, LoaderEnvironment env) : g_(g), env_(env) {}

  // The whole load after the windows: side files, group list and the boot mode's tables.
  void LoadAll(core::BootMode boot_mode);

  void LocateSideFiles();
  void LoadGlossaryList();
  // The boot mode's loading steps, each announced as the next splash phase from 2 on.
  void LoadTables(core::BootMode boot_mode);

  void LoadDirList(bool derive_and_sort);
  void LoadTagIndexes();
  void AttachDirsFromDic();
  void ScanAllDicFiles();
  // Appends the headwords of one DIC file; returns their number, or nothing when the file
  // could not be read to its end (it is then reported).
  std::optional<uint32_t> ScanDicFile(uint16_t group, uint16_t dic);

  void LoadDirVxi();
  void LoadDicVxi();
  void MergeVxiOrders();
  // Whether the vxi mode's index files are there, of this format and stamped with their sources
  // as they are now, judged by their first lines as a load judges them before the rest.
  bool VxiFilesCurrent();

  // The banner text shown until the first search: name, CR LF, edition.
  std::u16string OpeningText() const;

  const LoadStats& stats() const { return stats_; }

 private:
  void Report(core::ProblemKind kind, std::u16string path = {});
  // A file that exists but could not be read to its end: named once per load.
  void ReportUnreadable(const std::u16string& name);
  std::u16string FindInFolders(std::u16string_view name) const;
  // Names every index file of this load before any is read or written: dir.vxi, and one per
  // DIC file from its own name, in its own folder or the index folder; never the name of a
  // file the glossary is read from, nor one given to another index. Stale temporary files of
  // those folders go.
  void PlanIndexNames();
  std::u16string DirVxiPath() const { return dir_index_path_; }
  // Empty when no name could be given: the file is then read on every start.
  std::u16string DicVxiPath(uint16_t group, uint16_t dic) const;
  bool ReadDicVxi(uint16_t group, uint16_t dic);
  void WriteDicVxi(const DictFile& d, uint16_t group, uint16_t dic);
  void GatherNode(std::vector<NodeNo>& nodes, std::u16string_view path) const;
  // Reads a DIC file past its header and calls `headword(title, nodes, body_pos)` for each
  // headword line: its title with the blank rule applied, the directory nodes of the "/" lines
  // since the previous headword, and the byte position after the line. False when the file
  // cannot be opened or reading it failed before its end.
  bool ReadHeadwords(const std::u16string& path,
                     const std::function<void(const std::u16string&, const std::vector<NodeNo>&,
                                              uint32_t)>& headword) const;

  Glossary& g_;
  LoaderEnvironment env_;
  LoadStats stats_;
  mutable core::FileFinder files_;
  std::u16string dir_index_path_;
  std::vector<std::vector<std::u16string>> dic_index_paths_;  // [group - 1][dic - 1]
};

// Index mode: finds where an entry's headword line is from its index.tag line. Nothing when it
// was found; otherwise why not: its line does not lead to a headword line (the entry is then
// marked broken), or its DIC file cannot be read (tried again at the next opening).
std::optional<core::Problem> ResolveTagEntry(Glossary& g, EntryNo e);

}  // namespace quodlet::dict
