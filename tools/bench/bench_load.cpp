// bench-load FOLDER: start-up loading of the glossary in FOLDER in each boot mode, each run in
// a fresh process: wall time and peak resident memory, next to cat and iconv reading the same
// DIC files.
#include "bench_util.h"
#include "ui/application.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// Runs in a child forked by MeasureChild, so the chdir and everything loaded end with that child.
// If chdir fails, the run is still timed with nothing loaded.
void Load(const std::string& folder, quodlet::core::BootMode mode, bool remake) {
  using namespace quodlet;
  if (chdir(folder.c_str()) != 0) return;
  bench::SilentPlatform platform;
  ui::Application app(platform);
  core::CommandLine options;
  options.BootModeOverride = mode;
  // Only the "building" row sets RemakeVxi; main runs the "warm" row after it.
  options.RemakeVxi = remake;
  core::NullProgress progress;
  ui::StartAndLoad(app, options, progress);
  // Reports an empty load on stderr, but the run still counts in the median.
  if (app.glossary.EntryCount() == 0) std::fprintf(stderr, "nothing loaded\n");
}

void Row(const char* name, const quodlet::bench::Summary& s) {
  std::printf("  %-30s %9.1f ms  %8.1f MB peak\n", name, s.median_seconds * 1e3,
              static_cast<double>(s.median_peak_kb) / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quodlet;
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench-load FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  const int runs = 5;
  // Found recursively and sorted, so cat and iconv read the same files in the same order.
  std::vector<std::string> files = bench::FilesWithExtension(folder, ".dic");
  std::vector<std::string> cat = {"cat"};
  cat.insert(cat.end(), files.begin(), files.end());
  // Converts the files from CP932 to UTF-8; its output goes to /dev/null.
  std::vector<std::string> iconv = {"iconv", "-f", "CP932", "-t", "UTF-8"};
  iconv.insert(iconv.end(), files.begin(), files.end());

  std::printf("Loading %s (medians of %d runs, each in a new process)\n", folder.c_str(), runs);
  Row("cat of the DIC files", bench::MeasureCommand(cat, runs));
  Row("iconv of the DIC files", bench::MeasureCommand(iconv, runs));
  // Each lambda takes folder by reference; it runs in the child, which has its own copy of main's
  // memory.
  Row("index mode (0)",
      bench::MeasureChild([&] { Load(folder, core::BootMode::kIndex, false); }, runs));
  Row("search mode (1)",
      bench::MeasureChild([&] { Load(folder, core::BootMode::kSearch, false); }, runs));
  Row("vxi mode (2), building",
      bench::MeasureChild([&] { Load(folder, core::BootMode::kVxi, true); }, runs));
  Row("vxi mode (2), warm",
      bench::MeasureChild([&] { Load(folder, core::BootMode::kVxi, false); }, runs));
  return 0;
}
