// bench-render FOLDER: opening entries, as choosing result items does: 10,000 random entries of
// the glossary in FOLDER, first with nothing rendered yet (cold), then again (warm), in the
// search and index boot modes. Reports the median and the 99th percentile per entry.
#include "bench_util.h"
#include "ui/application.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <unistd.h>

namespace {

using namespace quodlet;

void Report(const char* name, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  std::printf("  %-28s median %.3f ms, 99th percentile %.3f ms per entry\n", name,
              times[times.size() / 2] * 1e3, times[times.size() * 99 / 100] * 1e3);
}

void Run(const char* mode_name, core::BootMode mode) {
  bench::SilentPlatform platform;
  ui::Application app(platform);
  core::CommandLine options;
  options.BootModeOverride = mode;
  core::NullProgress progress;
  ui::StartAndLoad(app, options, progress);
  const dict::Glossary& g = app.glossary;
  std::mt19937 rng(7);
  std::vector<std::u16string> items;
  for (int i = 0; i < 10000; ++i) {
    dict::EntryNo e = 1 + rng() % g.EntryCount();
    items.push_back(u"・" + std::u16string(g.Title(e)) + u" :" +
                    g.Group(g.entry(e).GroupNo).Folder);
  }
  for (const char* pass : {"cold", "warm"}) {
    std::vector<double> times;
    for (const std::u16string& item : items) {
      auto start = std::chrono::steady_clock::now();
      app.presenter.ShowEntry(item, present::EntryKind::kResult, 0);
      times.push_back(
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    Report((std::string(mode_name) + ", " + pass).c_str(), times);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: bench-render FOLDER\n");
    return 2;
  }
  std::printf("Opening 10,000 random entries of %s\n", argv[1]);
  Run("search mode", core::BootMode::kSearch);
  Run("index mode", core::BootMode::kIndex);
  return 0;
}
