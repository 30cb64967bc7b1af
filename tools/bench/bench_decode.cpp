// bench-decode FOLDER: Shift-JIS decoding speed over the folder's DIC files, next to iconv
// converting the same bytes in the same run.
#include "bench_util.h"
#include "core/sjis.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  using namespace quodlet;
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench-decode FOLDER\n");
    return 2;
  }
  std::vector<std::string> files = bench::FilesWithExtension(argv[1], ".dic");
  std::string bytes;
  for (const std::string& f : files)
    bytes += bench::ReadFile(f);
  const double mb = static_cast<double>(bytes.size()) / 1e6;
  // An untimed call before any measurement, so that, as its text says, the tables are warm when
  // timing starts.
  core::SjisDecode("warm the tables");
  size_t chars = 0;
  // chars grows on every timed run, so it ends as a multiple of the decoded length; only whether
  // it is zero matters, and it sets the exit status.
  double ours = bench::MedianInProcess([&] { chars += core::SjisDecode(bytes).size(); }, 9);
  // iconv and cat are handed the file names, not the joined bytes, so their times include process
  // start-up and reading the files; cat converts nothing and marks that floor.
  std::vector<std::string> iconv = {"iconv", "-f", "CP932", "-t", "UTF-8"};
  iconv.insert(iconv.end(), files.begin(), files.end());
  std::vector<std::string> cat = {"cat"};
  cat.insert(cat.end(), files.begin(), files.end());
  bench::Summary peer = bench::MeasureCommand(iconv, 5);
  bench::Summary floor = bench::MeasureCommand(cat, 5);
  std::printf("Shift-JIS decoding of %zu DIC files, %.1f MB (medians)\n", files.size(), mb);
  // Rates are megabytes over median seconds: 50 MB decoded in 0.1 s prints 100.0 ms and 500 MB/s.
  std::printf("  %-34s %9.1f ms  %8.0f MB/s\n", "SjisDecode (in process)", ours * 1e3, mb / ours);
  std::printf("  %-34s %9.1f ms  %8.0f MB/s\n", "iconv -f CP932 -t UTF-8 (process)",
              peer.median_seconds * 1e3, mb / peer.median_seconds);
  std::printf("  %-34s %9.1f ms  %8.0f MB/s\n", "cat (process, the floor)",
              floor.median_seconds * 1e3, mb / floor.median_seconds);
  // Exits with 1 when nothing was decoded, 0 otherwise.
  return chars == 0;
}
