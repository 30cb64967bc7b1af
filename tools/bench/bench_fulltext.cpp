// bench-fulltext FOLDER [QUODLET_CLI]: the full-text indexes of the glossary in FOLDER: building
// them next to one full scan, their size next to the DIC bytes, and mode-5 searches of twenty
// words from rare to very common through them, next to the scan and, whole processes, to
// ripgrep on the DIC files and grep on a UTF-8 copy; the resident size after those searches;
// and, given quodlet-cli, whole-process searches in vxi mode next to ripgrep.
#include "bench_app.h"
#include "bench_util.h"
#include "core/sjis.h"
#include "core/utf.h"
#include "search/fulltext_search.h"
#include "search/search.h"
#include "ui/application.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stop_token>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using namespace quodlet;

// Headword hits and scan hits go into one total and progress text is dropped; each search makes a
// new sink, so every count starts at zero.
struct CountingSink : search::SearchSink {
  void AddHeadwordHit(dict::EntryNo) override { ++hits; }
  void AddScanHit(std::u16string, uint32_t) override { ++hits; }
  void SetProgress(const std::u16string&) override {}
  long hits = 0;
};

// A line of /proc/self/status in KiB: "VmRSS", "RssAnon", "RssFile".
long StatusKb(const std::string& field) {
  // The line is matched by its "FIELD:" prefix and stol skips the blanks and stops at " kB", so
  // "VmRSS:   123456 kB" gives 123456; a missing field or an unreadable file gives 0.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  }
  return 0;
}
long ResidentKb() {
  return StatusKb("VmRSS");
}

bool HaveProgram(const char* name) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string all = path;
  // PATH is split at each colon, and the bound b <= size lets the entry after the last colon be
  // tried: "/usr/bin:/bin" checks /usr/bin/NAME, then /bin/NAME.
  for (size_t b = 0; b <= all.size();) {
    size_t e = all.find(':', b);
    if (e == std::string::npos) e = all.size();
    if (access((all.substr(b, e - b) + "/" + name).c_str(), X_OK) == 0) return true;
    b = e + 1;
  }
  return false;
}

// From rare to very common in the generated glossaries.
const char* const kWords[] = {"ヴォルテクス",    "ヌネノ",     "ATM",          "情報通信",
                              "example.org/123", "ゴギグ",     "演算装置",     "プン",
                              "信号の伝送",      "管理を保つ", "データを送る", "規格を示す",
                              "データ",          "名・サ変",   "example",      "要求",
                              "計算機",          "を記録する", "を制御する。", "を扱う。"};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: bench-fulltext FOLDER [QUODLET_CLI]\n");
    return 2;
  }
  // Both paths are made absolute before StartIn changes the working folder, which would otherwise
  // change what a relative argument names.
  const std::string folder = std::filesystem::absolute(argv[1]).string();
  const std::string cli = argc == 3 ? std::filesystem::absolute(argv[2]).string() : "";
  bench::SilentPlatform platform;
  ui::Application app(platform);
  if (!bench::StartIn(folder, core::BootMode::kVxi, app)) return 1;
  const dict::Glossary& g = app.glossary;
  std::vector<std::u16string> dics;
  // Group numbers run from 1 to GroupCount inclusive.
  for (uint32_t gno = 1; gno <= g.GroupCount(); ++gno) {
    for (const dict::DictFile& d : g.Group(gno).Dicts)
      dics.push_back(d.DicPath);
  }
  const double dic_bytes = static_cast<double>(g.DicBytesTotal);
  std::printf("Full-text index on %s: %u entries, %.1f MB of DIC files, %zu files\n",
              folder.c_str(), g.EntryCount(), dic_bytes / 1e6, dics.size());

  // The program's mode-5 scan without indexes, on `threads` threads (0: every core).
  auto scan = [&](const std::u16string& text, bool narrow, unsigned threads = 0) {
    CountingSink sink;
    search::SearchDispatch(search::SearchRequest{text, core::SearchMode::kFullText, {}},
                           search::SearchContext{g, sink, {}, nullptr, narrow, nullptr, threads});
    return sink.hits;
  };
  const std::string cache = folder + "/fulltext-cache";
  // The cache folder is emptied first, so every index is built within this run.
  std::filesystem::remove_all(cache);
  search::FulltextIndexStore store({}, cache);
  // The program's mode-5 search with the indexes.
  auto indexed = [&](const std::u16string& text) {
    CountingSink sink;
    search::SearchDispatch(search::SearchRequest{text, core::SearchMode::kFullText, {}},
                           search::SearchContext{g, sink, {}, nullptr, true, &store});
    return sink.hits;
  };

  // Building, next to one scan reading every entry of every file.
  const std::u16string probe = core::Utf8ToUtf16("データ");
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  // The baseline for the build ratios: no narrowing, so every entry is read, on one thread and
  // then on every core.
  const double full_scan = bench::MedianInProcess([&] { scan(probe, false, 1); }, 3);
  const double full_scan_parallel = bench::MedianInProcess([&] { scan(probe, false, cores); }, 3);
  const double build = bench::MedianInProcess(
      [&] {
        // Each of the three timed runs rebuilds every file's index in turn.
        for (const std::u16string& d : dics)
          store.Rebuild(d);
      },
      3);
  const double build_parallel = bench::MedianInProcess(
      [&] {
        // Each run empties the cache and uses a fresh store, so all three build from nothing; the
        // last run leaves a full set of index files in the cache folder for the size sum below and
        // for later searches.
        std::filesystem::remove_all(cache);
        search::FulltextIndexStore fresh({}, cache);
        fresh.Prepare(dics, cores);
      },
      3);
  // Esc a third of the way into building every index: how long until the build gives up.
  double stop_wait = 0;
  {
    // A separate scratch folder keeps the stopped, partial build away from the measured indexes;
    // it is removed afterwards.
    const std::string scratch = cache + "-stopped";
    std::filesystem::remove_all(scratch);
    search::FulltextIndexStore fresh({}, scratch);
    std::stop_source stop;
    std::thread builder([&] { fresh.Prepare(dics, cores, stop.get_token()); });
    // Sleeps a third of the parallel build's median, e.g. 300 ms for a 900 ms build, then times
    // from the stop request until the builder thread returns.
    std::this_thread::sleep_for(std::chrono::duration<double>(build_parallel / 3));
    const auto asked = std::chrono::steady_clock::now();
    stop.request_stop();
    builder.join();
    stop_wait = std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
    std::filesystem::remove_all(scratch);
  }
  uint64_t index_bytes = 0;
  for (const std::u16string& d : dics)
    index_bytes += std::filesystem::file_size(store.IndexPathOf(d));
  std::printf("  one full scan (mode 5, every entry read), one thread  %8.1f ms\n",
              full_scan * 1e3);
  std::printf(
      "  build of every index, one thread                      %8.1f ms   %.2fx that scan\n",
      build * 1e3, build / full_scan);
  std::printf("  one full scan, %u threads                              %8.1f ms\n", cores,
              full_scan_parallel * 1e3);
  std::printf(
      "  build of every index, %u threads                       %8.1f ms   %.2fx that scan\n",
      cores, build_parallel * 1e3, build_parallel / full_scan_parallel);
  std::printf("  Esc a third of the way into that build: stopped %.1f ms later\n", stop_wait * 1e3);
  std::printf("  index size             %8.1f MB   DIC files              %8.1f MB   ratio %.2fx\n",
              static_cast<double>(index_bytes) / 1e6, dic_bytes / 1e6,
              static_cast<double>(index_bytes) / dic_bytes);

  // A UTF-8 copy of the DIC files for grep.
  const std::string utf8_folder = folder + "/utf8-copy";
  std::filesystem::create_directories(utf8_folder);
  std::vector<std::string> sjis_files, utf8_files;
  for (const std::u16string& d : dics) {
    const std::string native = core::ToNativePath(d);
    sjis_files.push_back(native);
    const std::string copy = utf8_folder + "/" + std::filesystem::path(native).filename().string();
    // A copy already present is kept, so later runs skip the conversion.
    if (!std::filesystem::exists(copy)) {
      std::ofstream(copy, std::ios::binary)
          << core::Utf16ToUtf8(core::SjisDecode(bench::ReadFile(native)));
    }
    utf8_files.push_back(copy);
  }
  const bool have_rg = HaveProgram("rg");
  // Without ripgrep its times stay 0 and the idx/rg column prints 0.000.
  if (!have_rg) std::printf("  (ripgrep is not installed: its column is left empty)\n");

  std::printf("  mode-5 searches, medians of 5 (peers: medians of 3 whole processes)\n");
  std::printf("  %-16s %8s %10s %10s %10s %10s %8s\n", "word", "hits", "index ms", "scan ms",
              "rg ms", "grep ms", "idx/rg");
  struct Row {
    double index, scan;
  };
  std::vector<Row> rows;
  bool all_agree = true;
  for (const char* word : kWords) {
    const std::u16string text = core::Utf8ToUtf16(word);
    // This untimed call opens the indexes, so the timed medians below exclude that cost; its count
    // is also checked against the scan's.
    long index_hits = indexed(text);  // opens the indexes on the first word
    const long scan_hits = scan(text, true);
    all_agree = all_agree && index_hits == scan_hits;
    // index_hits is overwritten in the timed runs, so the printed count comes from the last of
    // them.
    const double t_index = bench::MedianInProcess([&] { index_hits = indexed(text); }, 5);
    const double t_scan = bench::MedianInProcess([&] { scan(text, true); }, 3);
    double t_rg = 0;
    if (have_rg) {
      // -E sjis makes ripgrep search the Shift-JIS bytes as they are; -c counts matching lines per
      // file, so these runs are timed only and their counts are not compared with hits.
      std::vector<std::string> rg = {"rg", "-c", "-F", "-i", "-E", "sjis", word};
      rg.insert(rg.end(), sjis_files.begin(), sjis_files.end());
      t_rg = bench::MeasureCommand(rg, 3).median_seconds;
    }
    // grep runs on the UTF-8 copies with the same fixed-string count.
    std::vector<std::string> grep = {"grep", "-c", "-F", word};
    grep.insert(grep.end(), utf8_files.begin(), utf8_files.end());
    const double t_grep = bench::MeasureCommand(grep, 3).median_seconds;
    rows.push_back({t_index, t_scan});
    std::printf("  %-16s %8ld %10.2f %10.1f %10.1f %10.1f %8.3f%s\n", word, index_hits,
                t_index * 1e3, t_scan * 1e3, t_rg * 1e3, t_grep * 1e3,
                have_rg ? t_index / t_rg : 0.0, index_hits == scan_hits ? "" : "  DIFFERS");
  }
  std::vector<double> times;
  for (const Row& r : rows)
    times.push_back(r.index);
  std::sort(times.begin(), times.end());
  // With twenty words, index size/2 is 10, the upper of the two middle times; back() after sorting
  // is the worst.
  std::printf("  indexed: median %.2f ms, worst %.2f ms over %zu words; hits %s the scan's\n",
              times[times.size() / 2] * 1e3, times.back() * 1e3, times.size(),
              all_agree ? "equal" : "DIFFER FROM");
  // KiB times 1024 over a million gives MB: 204800 KiB prints 209.7 MB; the two ResidentKb reads
  // are separate and may differ slightly.
  std::printf(
      "  resident after the searches: %.1f MB (%.2fx the DIC bytes; heap and tables %.1f MB, "
      "mapped files and libraries %.1f MB)\n",
      static_cast<double>(ResidentKb()) * 1024.0 / 1e6,
      static_cast<double>(ResidentKb()) * 1024.0 / dic_bytes,
      static_cast<double>(StatusKb("RssAnon")) * 1024.0 / 1e6,
      static_cast<double>(StatusKb("RssFile")) * 1024.0 / 1e6);

  // Whole processes: quodlet-cli in vxi mode, its indexes already built, next to ripgrep.
  if (!cli.empty()) {
    std::printf("  whole processes, medians of 5: quodlet-cli --boot vxi search --mode 5 WORD\n");
    for (const char* word : {"ヴォルテクス", "情報通信", "データ", "計算機"}) {
      const std::vector<std::string> run = {cli, "--boot", "vxi", "search", "--mode", "5", word};
      // One untimed run first, so index building is left out of the five timed ones.
      bench::MeasureCommand(run, 1, folder);  // builds what is missing
      const double t_cli = bench::MeasureCommand(run, 5, folder).median_seconds;
      double t_rg = 0;
      if (have_rg) {
        std::vector<std::string> rg = {"rg", "-c", "-F", "-i", "-E", "sjis", word};
        rg.insert(rg.end(), sjis_files.begin(), sjis_files.end());
        t_rg = bench::MeasureCommand(rg, 5).median_seconds;
      }
      std::printf("  %-16s quodlet-cli %8.1f ms   rg %8.1f ms   ratio %.2fx\n", word, t_cli * 1e3,
                  t_rg * 1e3, have_rg ? t_cli / t_rg : 0.0);
    }
  }
  // Exits with 1 when any word's indexed and scanned hit counts differ.
  return all_agree ? 0 : 1;
}
