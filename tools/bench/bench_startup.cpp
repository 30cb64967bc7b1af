// bench-startup QUODLET SAMPLE_FOLDER GLOSSARY_FOLDER: the desktop program from its start to
// its windows being up, on Qt's offscreen platform, for the sample glossary and a large one in
// vxi mode with its index files already built. Each run is a new process.
#include "bench_util.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  using namespace quodlet;
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench-startup QUODLET SAMPLE_FOLDER GLOSSARY_FOLDER\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::string program = std::filesystem::absolute(argv[1]).string();
  std::printf("Start-up to the windows shown (offscreen, medians of 7 whole processes)\n");
  for (int i = 2; i <= 3; ++i) {
    const std::string folder = std::filesystem::absolute(argv[i]).string();
    std::vector<std::string> command = {program, "--exit-after-start", "/silent", "/vxi"};
    bench::MeasureCommand(command, 1, folder);  // builds the index files
    bench::Summary s = bench::MeasureCommand(command, 7, folder);
    std::printf("  %-40s %8.1f ms  %7.1f MB peak\n", folder.c_str(), s.median_seconds * 1e3,
                static_cast<double>(s.median_peak_kb) / 1024.0);
  }
  return 0;
}
